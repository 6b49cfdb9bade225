#include "core/data/database_probe.h"

#include "core/data/engine_connection.h"
#include "core/data/sql_data_server.h"

#include "core/data/connection_string.h"
#include "core/data/sql_dialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace quorvane::core
{

namespace
{
QString errorText(const QSqlError& e)
{
    const QString text = e.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}
} // namespace

DatabaseProbe::DatabaseProbe(const QString& connectionString)
    : name_(QStringLiteral("probe-%1").arg(QUuid::createUuid().toString(QUuid::Id128))),
      connectionString_(connectionString)
{
    const ConnectionString cs = ConnectionString::parse(connectionString);
    sqlite_ =
        cs.driver.compare(QLatin1String("QSQLITE"), Qt::CaseInsensitive) == 0 || !cs.file.isEmpty();
    QSqlDatabase db = QSqlDatabase::addDatabase(
        sqlite_ ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name_);
    if (sqlite_) {
        db.setDatabaseName(cs.file.isEmpty() ? cs.database : cs.file);
        if (cs.timeoutMs > 0)
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(cs.timeoutMs));
    } else {
        db.setHostName(cs.host.isEmpty() ? cs.server.toLower() : cs.host);
        if (cs.port > 0)
            db.setPort(cs.port);
        // PostgreSQL folds unquoted database names, as the data access does.
        db.setDatabaseName(cs.database.toLower());
        db.setUserName(cs.user);
        db.setPassword(cs.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=quorvane-probe"));
    }
    // Numbers come back as the data road's recordsets give them.
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!db.open())
        lastError_ = errorText(db.lastError());
    // The data file's text columns use the program's collation and functions.
    else if (sqlite_ && !sql_dialect::prepareSqliteConnection(db))
        lastError_ = QStringLiteral("the SQLite driver gives no access to its handle");
}

DatabaseProbe::~DatabaseProbe()
{
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

bool DatabaseProbe::isOpen() const
{
    return QSqlDatabase::database(name_, false).isOpen();
}

namespace
{
// Prepares and runs one statement on the named connection; false with the error text.
bool run(const QString& name, QSqlQuery& q, const QString& sql, const QList<FieldValue>& values,
         QString& error)
{
    const QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.isOpen()) {
        error = QStringLiteral("the probe's database is not open");
        return false;
    }
    q = QSqlQuery(db);
    q.setForwardOnly(true);
    // Without values the text runs as it stands: PostgreSQL cannot prepare every statement
    // (CREATE DATABASE, for one).
    bool ok;
    if (values.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (int i = 0; ok && i < values.size(); ++i)
            q.bindValue(i, values[i].toVariant());
        ok = ok && q.exec();
    }
    if (!ok) {
        error = errorText(q.lastError());
        return false;
    }
    error.clear();
    return true;
}
} // namespace

bool DatabaseProbe::exec(const QString& sql, const QList<FieldValue>& values)
{
    QSqlQuery q;
    return run(name_, q, sql, values, lastError_);
}

Recordset DatabaseProbe::rows(const QString& sql, const QList<FieldValue>& values)
{
    QSqlQuery q;
    if (!run(name_, q, sql, values, lastError_))
        return Recordset();
    const QSqlRecord rec = q.record();
    QStringList columns;
    for (int i = 0; i < rec.count(); ++i)
        columns.append(rec.fieldName(i));
    Recordset rs(columns);
    while (q.next()) {
        for (int i = 0; i < rec.count(); ++i)
            rs.appendValue(FieldValue::fromVariant(q.value(i)));
    }
    if (q.lastError().isValid()) {
        lastError_ = errorText(q.lastError());
        return Recordset();
    }
    return rs;
}

FieldValue DatabaseProbe::value(const QString& sql, const QList<FieldValue>& values)
{
    const Recordset rs = rows(sql, values);
    if (!lastError_.isEmpty())
        return FieldValue();
    return rs.isEmpty() ? FieldValue::null() : rs.value(0, 0);
}

qint64 DatabaseProbe::count(const QString& table, const QString& where,
                            const QList<FieldValue>& values)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    const FieldValue n = value(sql, values);
    return lastError_.isEmpty() ? n.toInteger() : -1;
}

bool DatabaseProbe::ensureSchema()
{
    // Laid out through the engine classes, exactly as the data road does it.
    EngineError error;
    const std::unique_ptr<EngineConnection> c =
        SqlDataServer(SqlDataServer::Options{}).openConnection(connectionString_, error);
    if (!c) {
        lastError_ = error.message;
        return false;
    }
    lastError_ = sql_dialect::ensureSchema(*c);
    return lastError_.isEmpty();
}

QSqlDatabase DatabaseProbe::connection() const
{
    return QSqlDatabase::database(name_, false);
}

} // namespace quorvane::core
