#include "core/data/sql_dialect.h"

#include "core/data/transaction_guard.h"
#include "core/data/upgrade_context.h"

#include "core/data/sqlite_unicode.h"

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <initializer_list>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace quorvane::core::sql_dialect
{

namespace
{

// How long a session waits for another one laying the same database out.
constexpr auto kSchemaTurnWait = std::chrono::minutes(3);

QString quotedIdent(const QString& name)
{
    return name; // declared names are plain identifiers, used unquoted on purpose
}

bool run(EngineConnection& db, const QString& sql, QString& error)
{
    if (!db.execText(sql)) {
        error = db.error().message + QStringLiteral(" [") + sql + QLatin1Char(']');
        return false;
    }
    return true;
}

// What a step's routine sees: the upgrade's own connection, inside its transaction.
class StepContext : public UpgradeContext
{
public:
    StepContext(EngineConnection& db, const Schema& schema, QString& error)
        : db_(db), schema_(schema), error_(error)
    {
    }

    bool exec(const SqlStatement& statement) override
    {
        if (db_.exec(statement))
            return true;
        error_ = db_.error().message + QStringLiteral(" [") + statement.text + QLatin1Char(']');
        return false;
    }

    std::optional<Recordset> query(const SqlStatement& statement) override
    {
        Recordset rs;
        if (!db_.query(statement, rs)) {
            error_ = db_.error().message + QStringLiteral(" [") + statement.text + QLatin1Char(']');
            return std::nullopt;
        }
        return rs;
    }

    bool hasColumn(const QString& table, const QString& column) override
    {
        return db_.columnsOf(table).contains(column, Qt::CaseInsensitive);
    }

    Engine engine() const override { return db_.engine(); }
    const Schema& schema() const override { return schema_; }
    void report(const QString& finding) override { findings_.append(finding); }
    // What the steps reported since the last take.
    QStringList takeFindings() { return std::exchange(findings_, {}); }

private:
    EngineConnection& db_;
    const Schema& schema_;
    QString& error_;
    QStringList findings_;
};

// Whether the server's trigram operators can serve a word index: pg_trgm installed in the
// database, or installed now where the server has it and the role may (a trusted extension from
// PostgreSQL 13 for a role that may create in the database). A refusal is undone alone, inside
// the layout's transaction, and the word indexes are then left out.
class TrigramSupport
{
public:
    bool available(EngineConnection& db)
    {
        if (!known_) {
            known_ = true;
            available_ = find(db);
        }
        return available_;
    }

private:
    static bool count(EngineConnection& db, const char* sql)
    {
        Recordset rs;
        return db.query(SqlStatement(QString::fromLatin1(sql)), rs) && !rs.isEmpty() &&
               rs.value(0, 0).toInteger() > 0;
    }
    static bool find(EngineConnection& db)
    {
        if (count(db, "SELECT COUNT(*) FROM pg_extension WHERE extname = 'pg_trgm'"))
            return true;
        if (!count(db, "SELECT COUNT(*) FROM pg_available_extensions WHERE name = 'pg_trgm'") ||
            !db.execText(QStringLiteral("SAVEPOINT quor_trigrams")))
            return false;
        if (db.execText(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm")))
            return db.execText(QStringLiteral("RELEASE SAVEPOINT quor_trigrams"));
        db.execText(QStringLiteral("ROLLBACK TO SAVEPOINT quor_trigrams"));
        return false;
    }

    bool known_ = false;
    bool available_ = false;
};

// The steps an older database has run.
std::optional<QSet<int>> stepsDone(StepContext& context)
{
    const std::optional<Recordset> rs =
        context.query(SqlStatement(QStringLiteral("SELECT Number FROM SchemaSteps")));
    if (!rs)
        return std::nullopt;
    QSet<int> done;
    for (int r = 0; r < rs->rowCount(); ++r)
        done.insert(int(rs->value(r, 0).toInteger()));
    return done;
}

// The parts of the steps not run yet that go before the declared indexes; their findings are
// kept in `findings` by step, for the step's record.
bool runBeforeIndexes(EngineConnection& db, const Schema& schema, QMap<int, QStringList>& findings,
                      QString& error)
{
    StepContext context(db, schema, error);
    std::optional<QSet<int>> done;
    for (const UpgradeStep& step : schema.steps()) {
        if (!step.beforeIndexes)
            continue;
        if (!done && !(done = stepsDone(context)))
            return false;
        if (done->contains(step.number))
            continue;
        if (!step.beforeIndexes(context)) {
            if (error.isEmpty())
                error = QStringLiteral("Upgrade step %1 failed: %2")
                            .arg(step.number)
                            .arg(step.description);
            return false;
        }
        findings[step.number] = context.takeFindings();
    }
    return true;
}

// Runs, in number order, the steps the database has not run yet, and records each one. A new
// database records them all without running them.
bool runSteps(EngineConnection& db, const Schema& schema, bool fresh,
              QMap<int, QStringList> findings, QString& error)
{
    const QList<UpgradeStep> steps = schema.steps();
    if (steps.isEmpty())
        return true;
    StepContext context(db, schema, error);
    const std::optional<QSet<int>> read = stepsDone(context);
    if (!read)
        return false;
    const QSet<int>& done = *read;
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
        QStringList found = findings.value(step.number) + context.takeFindings();
        const QString description = found.isEmpty() ? step.description
                                                    : step.description + QStringLiteral(": ") +
                                                          found.join(QStringLiteral("; "));
        if (!context.exec(SqlStatement(
                QStringLiteral(
                    "INSERT INTO SchemaSteps (Number, Description, DoneDate) VALUES (?, ?, ?)"),
                {FieldValue(step.number), FieldValue(description),
                 FieldValue(QDateTime::currentDateTime().toString(
                     QStringLiteral("yyyy-MM-dd HH:mm:ss")))})))
            return false;
    }
    return true;
}

} // namespace

QString createIndexSql(Engine engine, const TableDecl& t, const IndexDecl& i)
{
    if (i.trigram) {
        if (engine != Engine::Postgres)
            return QString();
        return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 USING gin (quor_key(%3) "
                              "gin_trgm_ops)")
            .arg(i.name, t.name, i.columns.value(0));
    }
    QStringList columns = i.columns;
    if (engine == Engine::Postgres) {
        for (QString& c : columns) {
            // Keys are only compared for equality: on PostgreSQL their index compares bytes
            // rather than the database's collation, a good deal faster on every step down the
            // index. A key that names its collation is also read in its order.
            if (c.startsWith(QLatin1String("quor_key(")) && !c.contains(QLatin1String(" COLLATE ")))
                c += QStringLiteral(" text_pattern_ops");
            // Every ORDER BY sorts Null first ascending and last descending, as SQLite does: an
            // index kept in that order hands the rows over in it, read forwards or backwards,
            // where one of PostgreSQL's own order would leave a sort of the whole result. A
            // column without nulls is ordered as written, as the road leaves its keys.
            const ColumnDecl* declared = t.column(c);
            if (!declared || declared->type != ColumnType::Identity)
                c += QStringLiteral(" NULLS FIRST");
        }
    }
    if (engine != Engine::Postgres && i.includedOnSqlite)
        columns += i.included;
    QString s = QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                    .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), i.name, t.name,
                         columns.join(QStringLiteral(", ")));
    if (engine == Engine::Postgres && !i.included.isEmpty())
        s += QStringLiteral(" INCLUDE (%1)").arg(i.included.join(QStringLiteral(", ")));
    if (!i.where.isEmpty())
        s += QStringLiteral(" WHERE ") + i.where;
    return s;
}

QString createTableSql(Engine engine, const TableDecl& t)
{
    QStringList cols;
    for (const ColumnDecl& c : t.columns) {
        QString def = quotedIdent(c.name) + QLatin1Char(' ') + columnType(engine, c);
        if (c.type != ColumnType::Identity && !c.defaultValue.isEmpty())
            def += QStringLiteral(" DEFAULT ") + c.defaultValue;
        if (c.type != ColumnType::Identity && (c.notNull || t.primaryKey.contains(c.name)))
            def += QStringLiteral(" NOT NULL");
        cols.append(def);
    }
    if (!t.primaryKey.isEmpty())
        cols.append(
            QStringLiteral("PRIMARY KEY (%1)").arg(t.primaryKey.join(QStringLiteral(", "))));
    QString s = QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                    .arg(t.name, cols.join(QStringLiteral(", ")));
    if (!t.primaryKey.isEmpty() && engine == Engine::Sqlite)
        s += QStringLiteral(" WITHOUT ROWID");
    if (t.fillFactor > 0 && engine == Engine::Postgres)
        s += QStringLiteral(" WITH (fillfactor = %1)").arg(t.fillFactor);
    return s;
}

bool rebuildIdentityIndexes(UpgradeContext& context)
{
    if (context.engine() != Engine::Postgres)
        return true;
    for (const TableDecl& t : context.schema().tables()) {
        for (const IndexDecl& i : t.indexes) {
            const auto identity = [&t](const QString& c) {
                const ColumnDecl* declared = t.column(c);
                return declared && declared->type == ColumnType::Identity;
            };
            const bool keyed = std::any_of(i.columns.begin(), i.columns.end(), identity) ||
                               std::any_of(i.included.begin(), i.included.end(), identity);
            if (keyed &&
                (!context.exec(SqlStatement(QStringLiteral("DROP INDEX IF EXISTS ") + i.name)) ||
                 !context.exec(SqlStatement(createIndexSql(Engine::Postgres, t, i)))))
                return false;
        }
    }
    return true;
}

QString tenDigitsTest(Engine engine, const QString& column)
{
    return engine == Engine::Postgres
               ? QStringLiteral("SUBSTR(%1, 2, 10)::text ~ '^[0-9]{10}$'").arg(column)
               : QStringLiteral("SUBSTR(%1, 2, 10) NOT GLOB '*[^0-9]*'").arg(column);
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

QString ensureSchema(EngineConnection& db)
{
    return ensureSchema(db, Schema::instance());
}

QString ensureSchema(EngineConnection& db, const Schema& schema)
{
    const QString fingerprint = schema.fingerprint();
    const int layout = schema.layout();
    const Engine engine = db.engine();
    const bool pg = engine == Engine::Postgres;

    // A database that already matches the declarations needs one read only.
    const auto matches = [&] {
        Recordset rs;
        return !db.columnsOf(QStringLiteral("SchemaVersion")).isEmpty() &&
               db.query(SqlStatement(QStringLiteral("SELECT Version, Fingerprint FROM "
                                                    "SchemaVersion")),
                        rs) &&
               !rs.isEmpty() && rs.value(0, 0).toInteger() >= layout &&
               rs.value(0, 1).toText() == fingerprint;
    };
    if (matches())
        return QString();

    QString error;
    TransactionGuard transaction(db);
    if (!transaction.active())
        return transaction.error().text();
    if (pg) {
        // Sessions that open a new database at the same moment take turns. Laying a database
        // out can take a loaded server longer than a call waits for a lock or runs a
        // statement, so the turn is asked for again and again, within a bound of its own; the
        // sessions behind the first then find the database laid out.
        const auto until = std::chrono::steady_clock::now() + kSchemaTurnWait;
        for (;;) {
            Recordset rs;
            if (!db.query(SqlStatement(QStringLiteral("SELECT CASE WHEN "
                                                      "pg_try_advisory_xact_lock(7345120) THEN 1 "
                                                      "ELSE 0 END")),
                          rs))
                return db.error().message;
            if (!rs.isEmpty() && rs.value(0, 0).toInteger() == 1)
                break;
            if (std::chrono::steady_clock::now() >= until)
                return QStringLiteral("Another session was still laying the database out.");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (matches())
            return transaction.commit() ? QString() : transaction.error().text();
        if (!run(db, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"), error))
            return error;
    }

    // A database without a recorded layout is new: it is made in the declared form, so the
    // steps that bring older databases there are recorded without running.
    bool fresh = true;
    {
        Recordset rs;
        fresh =
            !(!db.columnsOf(QStringLiteral("SchemaVersion")).isEmpty() &&
              db.query(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM SchemaVersion")), rs) &&
              !rs.isEmpty() && rs.value(0, 0).toInteger() > 0);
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
            // A text's case-insensitive key, as the data file's quor_key() gives it: lower() in a
            // function simple enough to be inlined, so that an index on it serves a comparison
            // of keys and a sort by key runs on plain texts rather than case-insensitive ones.
            "CREATE OR REPLACE FUNCTION quor_key(text) RETURNS text LANGUAGE sql IMMUTABLE STRICT "
            "PARALLEL SAFE AS $$ SELECT lower($1) $$",
            // Keys sort by their bytes, as the data file's collation of that name sorts them.
            "CREATE COLLATION IF NOT EXISTS quor_bytes (provider = libc, locale = 'C')",
            "CREATE OR REPLACE FUNCTION quor_server_name() RETURNS text LANGUAGE sql STABLE AS "
            "$$ SELECT upper(COALESCE(NULLIF(current_setting('quorvane.server_name', true), ''), "
            "host(inet_server_addr()), 'localhost')) $$",
        };
        for (const char* f : functions) {
            if (!run(db, QString::fromLatin1(f), error))
                return error;
        }
    }

    // Every table and column first, then what older rows need before the keys, then the
    // indexes.
    TrigramSupport trigrams;
    for (const TableDecl& t : schema.tables()) {
        // PostgreSQL folds the unquoted names it was given to lower case, and Qt's driver
        // looks the table up by the name as given.
        const QStringList existing = db.columnsOf(t.name);
        if (existing.isEmpty()) {
            if (!run(db, createTableSql(engine, t), error))
                return error;
        } else {
            for (const ColumnDecl& c : t.columns) {
                if (existing.contains(c.name, Qt::CaseInsensitive))
                    continue;
                QString add = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                  .arg(t.name, c.name, columnType(engine, c));
                if (!c.defaultValue.isEmpty())
                    add += QStringLiteral(" DEFAULT ") + c.defaultValue;
                if (!run(db, add, error))
                    return error;
            }
        }
    }
    QMap<int, QStringList> findings;
    if (!fresh && !runBeforeIndexes(db, schema, findings, error))
        return error;
    for (const TableDecl& t : schema.tables()) {
        for (const IndexDecl& i : t.indexes) {
            if (i.trigram && !(pg && trigrams.available(db)))
                continue;
            if (!run(db, createIndexSql(engine, t, i), error))
                return error;
        }
    }
    for (const TableDecl& t : schema.tables()) {
        for (const QString& trigger : pg ? t.postgresExtras : t.sqliteExtras) {
            if (!run(db, trigger, error))
                return error;
        }
    }

    if (!runSteps(db, schema, fresh, findings, error))
        return error;

    if (!run(db, QStringLiteral("DELETE FROM SchemaVersion"), error))
        return error;
    if (!db.exec(SqlStatement(
            QStringLiteral("INSERT INTO SchemaVersion (Version, Fingerprint) VALUES (?, ?)"),
            {FieldValue(layout), FieldValue(fingerprint)})))
        return db.error().message;
    if (!transaction.commit())
        return transaction.error().text();
    return QString();
}

namespace
{
bool wordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' ||
           static_cast<unsigned char>(c) >= 0x80;
}

std::string upper(std::string w)
{
    for (char& c : w)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return w;
}

// One ORDER BY being read: the depth of parentheses it stands at, where its query begins and
// where it stands in the text, and what its current key said so far.
struct OrderScope {
    int depth = 0;
    size_t queryStart = 0;
    size_t orderAt = 0;
    bool descending = false;
    bool namesNulls = false;
    bool keyStarted = false;
    // The key's one word (a column, maybe qualified), while it is nothing more.
    std::string keyName = {};
    bool plain = true;
};

bool oneOf(const std::string& word, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (word == w)
            return true;
    return false;
}

bool endsOrder(const std::string& word)
{
    // Only words that cannot name a column: "Groups" is a table here.
    return oneOf(word, {"LIMIT", "OFFSET", "FETCH", "FOR", "UNION", "EXCEPT", "INTERSECT"});
}

// A word, a quoted text or name, or one other character of a statement, at its depth of
// parentheses (a parenthesis at the depth outside it).
struct Token {
    enum Kind { Word, Quoted, Mark } kind;
    std::string text; // words in capitals
    int depth;
};

std::vector<Token> tokens(const std::string& sql, size_t from, size_t to)
{
    std::vector<Token> out;
    int depth = 0;
    for (size_t i = from; i < to; ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            const size_t end = sql.find(c, i + 1);
            const size_t stop = end == std::string::npos || end >= to ? to : end + 1;
            out.push_back({Token::Quoted, sql.substr(i, stop - i), depth});
            i = stop - 1;
        } else if ((c == '-' && i + 1 < to && sql[i + 1] == '-') ||
                   (c == '/' && i + 1 < to && sql[i + 1] == '*')) {
            const bool line = c == '-';
            const size_t end = line ? sql.find('\n', i) : sql.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? to : std::min(to, line ? end : end + 2);
            i = stop - 1;
        } else if (wordChar(c)) {
            size_t j = i;
            while (j < to && wordChar(sql[j]))
                ++j;
            out.push_back({Token::Word, upper(sql.substr(i, j - i)), depth});
            i = j - 1;
        } else if (c == '(') {
            out.push_back({Token::Mark, "(", depth++});
        } else if (c == ')') {
            out.push_back({Token::Mark, ")", depth > 0 ? --depth : 0});
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            out.push_back({Token::Mark, std::string(1, c), depth});
        }
    }
    return out;
}

// A table or derived table of a query's FROM clause.
struct Source {
    QString table; // empty for a derived table
    std::string alias;
    bool nullable = false; // on the outer side of a join
};

// The sources of the query whose tokens these are (depth 0 its own), or nothing when its FROM
// clause holds what this reading does not follow.
std::optional<std::vector<Source>> sources(const std::vector<Token>& t, size_t from)
{
    std::vector<Source> out;
    bool expectSource = true;
    bool outer = false;
    for (size_t i = from + 1; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.depth != 0)
            continue;
        if (k.kind == Token::Word &&
            oneOf(k.text, {"WHERE", "GROUP", "HAVING", "WINDOW", "ORDER", "LIMIT", "OFFSET"}))
            break;
        if (!expectSource) {
            if (k.kind == Token::Mark && k.text == ",")
                expectSource = true;
            else if (k.kind == Token::Word && k.text == "LEFT")
                outer = true;
            else if (k.kind == Token::Word && k.text == "JOIN")
                expectSource = true;
            continue;
        }
        Source s;
        if (k.kind == Token::Mark && k.text == "(") {
            while (i + 1 < t.size() && !(t[i + 1].depth == 0 && t[i + 1].text == ")"))
                ++i;
            ++i;
        } else if (k.kind == Token::Word) {
            s.table = QString::fromStdString(k.text);
            s.alias = k.text;
        } else {
            return std::nullopt;
        }
        if (i + 1 < t.size() && t[i + 1].kind == Token::Word && t[i + 1].text == "AS")
            ++i;
        if (i + 1 < t.size() && t[i + 1].kind == Token::Word &&
            !oneOf(t[i + 1].text, {"WHERE", "GROUP", "HAVING", "WINDOW", "ORDER", "LIMIT", "OFFSET",
                                   "JOIN", "INNER", "LEFT", "CROSS", "ON", "USING"}))
            s.alias = t[++i].text;
        s.nullable = outer;
        outer = false;
        expectSource = false;
        out.push_back(std::move(s));
    }
    return out;
}

// Whether the key of an ORDER BY (one word: a column, maybe qualified) names a column that
// never holds a null in the query that stands in sql from queryStart to the ORDER BY.
// Whatever this reading cannot follow leaves the key's nulls placed.
bool namesNeverNullColumn(const std::string& sql, size_t queryStart, size_t orderAt,
                          const std::string& key, const Schema& declared)
{
    std::vector<Token> t = tokens(sql, queryStart, orderAt);
    // A plan asked for is the plan of the query it names.
    if (!t.empty() && t[0].kind == Token::Word && t[0].text == "EXPLAIN") {
        size_t select = 1;
        while (select < t.size() && !(t[select].depth == 0 && t[select].text == "SELECT"))
            ++select;
        t.erase(t.begin(), t.begin() + long(std::min(select, t.size())));
    }
    if (t.empty() || t[0].kind != Token::Word || t[0].text != "SELECT")
        return false;
    size_t from = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].depth != 0 || t[i].kind != Token::Word)
            continue;
        // Rows these add may hold nulls in any column.
        if (oneOf(t[i].text, {"UNION", "EXCEPT", "INTERSECT", "RIGHT", "FULL", "NATURAL", "ROLLUP",
                              "CUBE", "GROUPING", "LATERAL"}))
            return false;
        if (t[i].text == "FROM" && from == 0)
            from = i;
    }
    if (from == 0)
        return false;
    const std::optional<std::vector<Source>> from_ = sources(t, from);
    if (!from_)
        return false;
    const auto nulls = [&declared](const Source& s, const std::string& column) {
        return s.table.isEmpty() ? Schema::Nulls::UnknownTable
                                 : declared.nulls(s.table, QString::fromStdString(column));
    };
    const auto qualified = [&](const std::string& alias, const std::string& column) {
        const Source* found = nullptr;
        for (const Source& s : *from_) {
            if (s.alias != alias)
                continue;
            if (found)
                return false;
            found = &s;
        }
        return found && !found->nullable && nulls(*found, column) == Schema::Nulls::Never;
    };
    const auto bare = [&](const std::string& column) {
        bool named = false;
        for (const Source& s : *from_) {
            const Schema::Nulls n = nulls(s, column);
            if (n == Schema::Nulls::NoColumn)
                continue;
            if (n != Schema::Nulls::Never || s.nullable)
                return false;
            named = true;
        }
        return named;
    };

    const std::string name = upper(key);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        return name.find('.') == dot && qualified(name.substr(0, dot), name.substr(dot + 1));
    // A bare name is first an output column of the select list, then a column of a source.
    for (size_t i = 1; i < from; ++i) {
        const Token& k = t[i];
        if (k.depth != 0)
            continue;
        if (k.kind == Token::Quoted && k.text.size() >= 2 &&
            upper(k.text.substr(1, k.text.size() - 2)) == name)
            return false;
        if (k.kind != Token::Word)
            continue;
        const size_t d = k.text.rfind('.');
        if ((d == std::string::npos ? k.text : k.text.substr(d + 1)) != name)
            continue;
        // Only a column standing alone as an item keeps its column's nulls: an alias may name
        // anything.
        const Token& before = t[i - 1];
        const Token& after = t[i + 1];
        const bool alone =
            (i == 1 || (before.kind == Token::Mark && before.text == ",") ||
             (before.kind == Token::Word && oneOf(before.text, {"DISTINCT", "ALL"}))) &&
            (i + 1 == from || (after.kind == Token::Mark && after.text == ","));
        if (!alone || (d != std::string::npos && !qualified(k.text.substr(0, d), name)))
            return false;
        if (d != std::string::npos)
            return true;
    }
    return bare(name);
}
} // namespace

std::string withSqliteNullOrder(const std::string& sql, const Schema* declared)
{
    std::string out;
    out.reserve(sql.size() + 32);
    std::vector<OrderScope> scopes;
    int depth = 0;
    // Where the text inside each open parenthesis begins (the statement's own start first).
    std::vector<size_t> opens{0};
    std::string previousWord;
    size_t previousWordAt = 0;
    // A common table's names are not followed here.
    bool withTables = false;
    const auto closeKey = [&] {
        OrderScope& s = scopes.back();
        if (s.keyStarted && !s.namesNulls &&
            !(declared && !withTables && s.plain &&
              namesNeverNullColumn(sql, s.queryStart, s.orderAt, s.keyName, *declared))) {
            // The words go right after the key, before the blanks that follow it.
            size_t end = out.size();
            while (end > 0 && std::isspace(static_cast<unsigned char>(out[end - 1])))
                --end;
            out.insert(end, s.descending ? " NULLS LAST" : " NULLS FIRST");
        }
        s = OrderScope{s.depth, s.queryStart, s.orderAt};
    };
    const auto notPlain = [&scopes] {
        scopes.back().keyStarted = true;
        scopes.back().plain = false;
    };
    const size_t len = sql.size();
    for (size_t i = 0; i < len; ++i) {
        const char c = sql[i];
        const bool inOrder = !scopes.empty() && scopes.back().depth == depth;
        if (c == '\'' || c == '"') {
            const size_t end = sql.find(c, i + 1);
            const size_t stop = end == std::string::npos ? len : end + 1;
            out.append(sql, i, stop - i);
            if (inOrder)
                notPlain();
            i = stop - 1;
            previousWord.clear();
        } else if ((c == '-' && i + 1 < len && sql[i + 1] == '-') ||
                   (c == '/' && i + 1 < len && sql[i + 1] == '*')) {
            const bool line = c == '-';
            const size_t end = line ? sql.find('\n', i) : sql.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? len : (line ? end : end + 2);
            out.append(sql, i, stop - i);
            i = stop - 1;
        } else if (c == '(') {
            if (inOrder)
                notPlain();
            ++depth;
            opens.push_back(i + 1);
            out.push_back(c);
            previousWord.clear();
        } else if (c == ')' || c == ';') {
            while (!scopes.empty() && scopes.back().depth >= (c == ')' ? depth : 0)) {
                closeKey();
                scopes.pop_back();
            }
            if (c == ')' && depth > 0) {
                --depth;
                opens.pop_back();
            } else if (c == ';' && depth == 0) {
                opens.back() = i + 1;
            }
            out.push_back(c);
            previousWord.clear();
        } else if (c == ',' && inOrder) {
            closeKey();
            out.push_back(c);
            previousWord.clear();
        } else if (wordChar(c)) {
            size_t j = i;
            while (j < len && wordChar(sql[j]))
                ++j;
            const std::string word = upper(sql.substr(i, j - i));
            if (inOrder && endsOrder(word)) {
                closeKey();
                scopes.pop_back();
            }
            out.append(sql, i, j - i);
            if (!scopes.empty() && scopes.back().depth == depth) {
                OrderScope& s = scopes.back();
                if (word == "DESC")
                    s.descending = true;
                else if (word == "NULLS")
                    s.namesNulls = true;
                else if (word != "ASC" && !(s.namesNulls && (word == "FIRST" || word == "LAST"))) {
                    if (s.keyStarted)
                        s.plain = false;
                    else
                        s.keyName = sql.substr(i, j - i);
                    s.keyStarted = true;
                }
            }
            if (word == "WITH")
                withTables = true;
            if (word == "BY" && previousWord == "ORDER")
                scopes.push_back(OrderScope{depth, opens.back(), previousWordAt});
            previousWord = word;
            previousWordAt = i;
            i = j - 1;
        } else {
            if (inOrder && !std::isspace(static_cast<unsigned char>(c)))
                notPlain();
            out.push_back(c);
        }
    }
    while (!scopes.empty()) {
        closeKey();
        scopes.pop_back();
    }
    return out;
}

} // namespace quorvane::core::sql_dialect
