#include "core/data/database_probe.h"

#include "core/data/connection_string.h"
#include "core/data/pg_connection.h"
#include "core/data/sql_dialect.h"
#include "core/data/sqlite_connection.h"

namespace quorvane::core
{

namespace
{
QString errorText(const EngineError& e)
{
    const QString text = e.message.trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}
} // namespace

DatabaseProbe::DatabaseProbe(const QString& connectionString) : connectionString_(connectionString)
{
    const ConnectionString cs = ConnectionString::parse(connectionString);
    sqlite_ =
        cs.driver.compare(QLatin1String("QSQLITE"), Qt::CaseInsensitive) == 0 || !cs.file.isEmpty();
    EngineError error;
    // Opened straight on the engine classes: the probe checks behind the data road, so the data
    // road's own rules on where a file may lie do not bind it.
    if (sqlite_) {
        conn_ = SqliteConnection::open(cs.file.isEmpty() ? cs.database : cs.file,
                                       cs.timeoutMs > 0 ? cs.timeoutMs : 5000, error);
    } else {
        conn_ = PgConnection::open(PgConnection::Settings::from(cs), error);
    }
    if (!conn_)
        lastError_ = errorText(error);
}

DatabaseProbe::~DatabaseProbe() = default;

bool DatabaseProbe::isOpen() const
{
    return conn_ && !conn_->isBroken();
}

namespace
{
// Whether the probe's connection can take a statement; false with the error text.
bool usable(EngineConnection* c, QString& error)
{
    if (!c || c->isBroken()) {
        error = QStringLiteral("the probe's database is not open");
        return false;
    }
    c->startCall();
    return true;
}
} // namespace

bool DatabaseProbe::exec(const QString& sql, const QList<FieldValue>& values)
{
    if (!usable(conn_.get(), lastError_))
        return false;
    // Without values the text runs as it stands: PostgreSQL cannot prepare every statement
    // (CREATE DATABASE, for one).
    const bool ok =
        values.isEmpty() ? conn_->execText(sql) : conn_->exec(SqlStatement(sql, values));
    if (!ok) {
        lastError_ = errorText(conn_->error());
        return false;
    }
    lastError_.clear();
    return true;
}

Recordset DatabaseProbe::rows(const QString& sql, const QList<FieldValue>& values)
{
    if (!usable(conn_.get(), lastError_))
        return Recordset();
    Recordset rs;
    if (!conn_->query(SqlStatement(sql, values), rs)) {
        lastError_ = errorText(conn_->error());
        return Recordset();
    }
    lastError_.clear();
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
    if (!usable(conn_.get(), lastError_))
        return false;
    lastError_ = sql_dialect::ensureSchema(*conn_);
    return lastError_.isEmpty();
}

} // namespace quorvane::core
