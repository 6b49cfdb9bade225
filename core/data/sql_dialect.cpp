#include "core/data/sql_dialect.h"

#include "core/data/transaction_guard.h"
#include "core/data/upgrade_context.h"

#include <QDateTime>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <sqlite3.h>

namespace quorvane::core::sql_dialect
{

namespace
{

QString textOf(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

int compareFolded(void*, int n1, const void* s1, int n2, const void* s2)
{
    const QString a = QString::fromUtf8(static_cast<const char*>(s1), n1).toCaseFolded();
    const QString b = QString::fromUtf8(static_cast<const char*>(s2), n2).toCaseFolded();
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void nowFunction(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void serverNameFunction(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, QSysInfo::machineHostName().toUpper());
}

void upperFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, textOf(argv[0]).toUpper());
}

void lowerFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, textOf(argv[0]).toLower());
}

// LIKE with % and _ (and an optional escape character), letters compared case-folded.
bool likeMatch(const QString& pattern, qsizetype pi, const QString& text, qsizetype ti,
               QChar escape)
{
    while (pi < pattern.size()) {
        const QChar p = pattern[pi];
        if (!escape.isNull() && p == escape && pi + 1 < pattern.size()) {
            if (ti >= text.size() || text[ti] != pattern[pi + 1])
                return false;
            pi += 2;
            ++ti;
            continue;
        }
        if (p == QLatin1Char('%')) {
            while (pi < pattern.size() && pattern[pi] == QLatin1Char('%'))
                ++pi;
            if (pi == pattern.size())
                return true;
            for (qsizetype k = ti; k <= text.size(); ++k) {
                if (likeMatch(pattern, pi, text, k, escape))
                    return true;
            }
            return false;
        }
        if (ti >= text.size())
            return false;
        if (p != QLatin1Char('_') && p != text[ti])
            return false;
        ++pi;
        ++ti;
    }
    return ti == text.size();
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString pattern = textOf(argv[0]).toCaseFolded();
    const QString text = textOf(argv[1]).toCaseFolded();
    QChar escape;
    if (argc == 3) {
        const QString e = textOf(argv[2]);
        if (e.size() == 1)
            escape = e[0];
    }
    sqlite3_result_int(ctx, likeMatch(pattern, 0, text, 0, escape) ? 1 : 0);
}

QString quotedIdent(const QString& name)
{
    return name; // declared names are plain identifiers, used unquoted on purpose
}

QString createTableSql(Engine engine, const TableDecl& t)
{
    QStringList cols;
    for (const ColumnDecl& c : t.columns) {
        QString def = quotedIdent(c.name) + QLatin1Char(' ') + columnType(engine, c);
        if (c.type != ColumnType::Identity && !c.defaultValue.isEmpty())
            def += QStringLiteral(" DEFAULT ") + c.defaultValue;
        if (c.type != ColumnType::Identity && c.notNull)
            def += QStringLiteral(" NOT NULL");
        cols.append(def);
    }
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
        .arg(t.name, cols.join(QStringLiteral(", ")));
}

QString createIndexSql(const TableDecl& t, const IndexDecl& i)
{
    QString s = QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                    .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), i.name, t.name,
                         i.columns.join(QStringLiteral(", ")));
    if (!i.where.isEmpty())
        s += QStringLiteral(" WHERE ") + i.where;
    return s;
}

bool run(QSqlDatabase& db, const QString& sql, QString& error)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        error = q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']');
        return false;
    }
    return true;
}

bool bindAndRun(const SqlStatement& s, QSqlQuery& q, QString& error)
{
    q.setForwardOnly(true);
    bool ok = q.prepare(s.text);
    for (int i = 0; ok && i < s.params.size(); ++i)
        q.bindValue(i, s.params[i].toVariant());
    ok = ok && q.exec();
    if (!ok)
        error = q.lastError().text() + QStringLiteral(" [") + s.text + QLatin1Char(']');
    return ok;
}

// What a step's routine sees: the upgrade's own connection, inside its transaction.
class StepContext : public UpgradeContext
{
public:
    StepContext(QSqlDatabase& db, bool pg, QString& error) : db_(db), pg_(pg), error_(error) {}

    bool exec(const SqlStatement& statement) override
    {
        QSqlQuery q(db_);
        return bindAndRun(statement, q, error_);
    }

    std::optional<Recordset> query(const SqlStatement& statement) override
    {
        QSqlQuery q(db_);
        if (!bindAndRun(statement, q, error_))
            return std::nullopt;
        const QSqlRecord rec = q.record();
        QStringList columns;
        for (int i = 0; i < rec.count(); ++i)
            columns.append(rec.fieldName(i));
        Recordset rs(columns);
        while (q.next()) {
            for (int i = 0; i < rec.count(); ++i)
                rs.appendValue(FieldValue::fromVariant(q.value(i)));
        }
        return rs;
    }

    bool hasColumn(const QString& table, const QString& column) override
    {
        const QSqlRecord r = db_.record(pg_ ? table.toLower() : table);
        return r.indexOf(column) >= 0 || r.indexOf(column.toLower()) >= 0;
    }

private:
    QSqlDatabase& db_;
    const bool pg_;
    QString& error_;
};

// Runs, in number order, the steps the database has not run yet, and records each one. A new
// database records them all without running them.
bool runSteps(QSqlDatabase& db, bool pg, const Schema& schema, bool fresh, QString& error)
{
    const QList<UpgradeStep> steps = schema.steps();
    if (steps.isEmpty())
        return true;
    QSet<int> done;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT Number FROM SchemaSteps"))) {
            error = q.lastError().text();
            return false;
        }
        while (q.next())
            done.insert(q.value(0).toInt());
    }
    StepContext context(db, pg, error);
    for (const UpgradeStep& step : steps) {
        if (done.contains(step.number))
            continue;
        if (!fresh) {
            for (const SqlStatement& s : step.statements) {
                if (!context.exec(s))
                    return false;
            }
            if (step.routine && !step.routine(context)) {
                if (error.isEmpty())
                    error = QStringLiteral("Upgrade step %1 failed: %2")
                                .arg(step.number)
                                .arg(step.description);
                return false;
            }
        }
        if (!context.exec(SqlStatement(
                QStringLiteral(
                    "INSERT INTO SchemaSteps (Number, Description, DoneDate) VALUES (?, ?, ?)"),
                {FieldValue(step.number), FieldValue(step.description),
                 FieldValue(QDateTime::currentDateTime().toString(
                     QStringLiteral("yyyy-MM-dd HH:mm:ss")))})))
            return false;
    }
    return true;
}

} // namespace

bool prepareSqliteConnection(QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    auto* h = *static_cast<sqlite3* const*>(handle.data());
    if (!h)
        return false;
    const int flags = SQLITE_UTF8;
    bool ok = sqlite3_create_collation_v2(h, "QCI", SQLITE_UTF8, nullptr, compareFolded, nullptr) ==
              SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(h, "quor_now", 0, flags, nullptr, nowFunction, nullptr,
                                          nullptr, nullptr) == SQLITE_OK;
    ok = ok &&
         sqlite3_create_function_v2(h, "quor_server_name", 0, flags | SQLITE_DETERMINISTIC, nullptr,
                                    serverNameFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(h, "upper", 1, flags | SQLITE_DETERMINISTIC, nullptr,
                                          upperFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(h, "lower", 1, flags | SQLITE_DETERMINISTIC, nullptr,
                                          lowerFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(h, "like", 2, flags | SQLITE_DETERMINISTIC, nullptr,
                                          likeFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(h, "like", 3, flags | SQLITE_DETERMINISTIC, nullptr,
                                          likeFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
    return ok;
}

QString columnType(Engine engine, const ColumnDecl& c)
{
    const bool pg = engine == Engine::Postgres;
    switch (c.type) {
    case ColumnType::Identity:
        return pg ? QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                  : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case ColumnType::Integer:
        return pg ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER");
    case ColumnType::Real:
        return pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
    case ColumnType::Money:
        return pg ? QStringLiteral("NUMERIC(19,2)") : QStringLiteral("NUMERIC");
    case ColumnType::Rate:
        return pg ? QStringLiteral("NUMERIC(19,4)") : QStringLiteral("NUMERIC");
    case ColumnType::Text:
        return pg ? QStringLiteral("CITEXT") : QStringLiteral("TEXT COLLATE QCI");
    case ColumnType::Date:
    case ColumnType::DateTime:
        return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

QString ensureSchema(Engine engine, QSqlDatabase& db)
{
    return ensureSchema(engine, db, Schema::instance());
}

QString ensureSchema(Engine engine, QSqlDatabase& db, const Schema& schema)
{
    const QString fingerprint = schema.fingerprint();
    const int layout = schema.layout();
    const bool pg = engine == Engine::Postgres;

    // A database that already matches the declarations needs one read only.
    {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT Version, Fingerprint FROM SchemaVersion")) && q.next() &&
            q.value(0).toInt() >= layout && q.value(1).toString() == fingerprint)
            return QString();
    }

    QString error;
    TransactionGuard transaction(db, engine);
    if (!transaction.active())
        return transaction.error().text();
    // Sessions that open a new database at the same moment take turns.
    if (pg && (!run(db, QStringLiteral("SELECT pg_advisory_xact_lock(7345120)"), error) ||
               !run(db, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"), error)))
        return error;

    // A database without a recorded layout is new: it is made in the declared form, so the
    // steps that bring older databases there are recorded without running.
    bool fresh = true;
    {
        QSqlQuery q(db);
        fresh = !(db.tables().contains(QStringLiteral("schemaversion"), Qt::CaseInsensitive) &&
                  q.exec(QStringLiteral("SELECT COUNT(*) FROM SchemaVersion")) && q.next() &&
                  q.value(0).toInt() > 0);
    }

    if (!run(db,
             QStringLiteral(
                 "CREATE TABLE IF NOT EXISTS SchemaVersion (Version INTEGER, Fingerprint TEXT)"),
             error) ||
        !run(db,
             QStringLiteral("CREATE TABLE IF NOT EXISTS SchemaSteps (Number INTEGER PRIMARY KEY, "
                            "Description TEXT, DoneDate TEXT)"),
             error))
        return error;
    if (pg) {
        const char* functions[] = {
            "CREATE OR REPLACE FUNCTION quor_now() RETURNS text LANGUAGE sql STABLE AS "
            "$$ SELECT to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS') $$",
            "CREATE OR REPLACE FUNCTION quor_server_name() RETURNS text LANGUAGE sql STABLE AS "
            "$$ SELECT upper(COALESCE(NULLIF(current_setting('quorvane.server_name', true), ''), "
            "host(inet_server_addr()), 'localhost')) $$",
        };
        for (const char* f : functions) {
            if (!run(db, QString::fromLatin1(f), error))
                return error;
        }
    }

    for (const TableDecl& t : schema.tables()) {
        // PostgreSQL folds the unquoted names it was given to lower case, and Qt's driver
        // looks the table up by the name as given.
        const QSqlRecord existing = db.record(pg ? t.name.toLower() : t.name);
        if (existing.isEmpty()) {
            if (!run(db, createTableSql(engine, t), error))
                return error;
        } else {
            for (const ColumnDecl& c : t.columns) {
                if (existing.indexOf(c.name) >= 0 || existing.indexOf(c.name.toLower()) >= 0)
                    continue;
                QString add = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                  .arg(t.name, c.name, columnType(engine, c));
                if (!c.defaultValue.isEmpty())
                    add += QStringLiteral(" DEFAULT ") + c.defaultValue;
                if (!run(db, add, error))
                    return error;
            }
        }
        for (const IndexDecl& i : t.indexes) {
            if (!run(db, createIndexSql(t, i), error))
                return error;
        }
    }

    if (!runSteps(db, pg, schema, fresh, error))
        return error;

    if (!run(db, QStringLiteral("DELETE FROM SchemaVersion"), error))
        return error;
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO SchemaVersion (Version, Fingerprint) VALUES (?, ?)"));
    ins.addBindValue(layout);
    ins.addBindValue(fingerprint);
    if (!ins.exec())
        return ins.lastError().text();
    if (!transaction.commit())
        return transaction.error().text();
    return QString();
}

} // namespace quorvane::core::sql_dialect
