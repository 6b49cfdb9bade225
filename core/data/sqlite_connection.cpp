#include "core/data/sqlite_connection.h"

#include "core/data/sqlite_unicode.h"
#include "core/data/utf8_text.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quorvane::core
{

namespace
{
constexpr size_t kStatementCacheSize = 64;
// How long a commit that took the log to its limit waits for its copy at most, in milliseconds.
constexpr int kLimitWaitMs = 60000;
// Engine steps between two looks at the clock: a few microseconds of work.
constexpr int kProgressSteps = 4000;

QString fromUtf8(const char* s)
{
    return s ? QString::fromUtf8(s) : QString();
}
} // namespace

bool SqliteConnection::createOwnerOnly(const QString& path, EngineError& error)
{
    const QString folder = QFileInfo(path).absolutePath();
    // Each missing folder is made owner-only; folders that exist are left as they are.
    QStringList missing;
    for (QFileInfo f(folder); !f.exists() && !f.isRoot(); f = QFileInfo(f.absolutePath()))
        missing.prepend(f.absoluteFilePath());
    for (const QString& dir : missing) {
        if (::mkdir(QFile::encodeName(dir).constData(), 0700) != 0 && errno != EEXIST) {
            error.code = QStringLiteral("14");
            error.message = QStringLiteral("unable to create the folder %1: %2")
                                .arg(dir, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
    }
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    else if (errno != EEXIST) {
        error.code = QStringLiteral("14");
        error.message = QStringLiteral("unable to open database file");
        return false;
    }
    return true;
}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QString& path, int busyWaitMs,
                                                         EngineError& error, int statementLimitMs)
{
    if (!createOwnerOnly(path, error))
        return nullptr;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error.code = QString::number(db ? sqlite3_errcode(db) : rc);
        error.message = db ? fromUtf8(sqlite3_errmsg(db)) : fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return nullptr;
    }
    if (!sqlite_unicode::registerFunctions(db)) {
        error.code = QString::number(sqlite3_errcode(db));
        error.message = QStringLiteral("The text functions could not be registered: ") +
                        fromUtf8(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<SqliteConnection> c(new SqliteConnection(db, busyWaitMs, statementLimitMs));
    c->deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyWaitMs);
    setUp(db);
    // The log is copied back into the file by the file's checkpointer rather than by the commit
    // that grew it; walHook asks for it at the same size as SQLite's own automatic copy.
    c->checkpointer_ = SqliteCheckpointer::attach(fromUtf8(sqlite3_db_filename(db, "main")));
    if (c->checkpointer_)
        sqlite3_wal_hook(db, &SqliteConnection::walHook, c.get());
    c->error_ = EngineError();
    return c;
}

void SqliteConnection::setUp(sqlite3* db)
{
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // Each commit syncs the log before it returns: a committed call survives a power cut. (At
    // NORMAL the log was synced only when it was copied back, so every commit since the last
    // copy could be lost.) One sync a commit is little beside a batch.
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // Pages are read through a mapping of the file's first GiB rather than copied in one read
    // call each: a large listing reads pages spread over the whole file. Writes still go through
    // the journal and its syncs as before.
    sqlite3_exec(db, "PRAGMA mmap_size=1073741824", nullptr, nullptr, nullptr);
}

SqliteConnection::SqliteConnection(sqlite3* db, int busyWaitMs, int statementLimitMs)
    : db_(db), busyWaitMs_(busyWaitMs), statementLimitMs_(statementLimitMs)
{
    sqlite3_busy_handler(db_, &SqliteConnection::busyHandler, this);
    sqlite3_progress_handler(db_, kProgressSteps, &SqliteConnection::progress, this);
    sqlite3_set_authorizer(db_, &SqliteConnection::authorize, this);
}

SqliteConnection::~SqliteConnection()
{
    for (auto& [text, kept] : statements_)
        sqlite3_finalize(kept.statement);
    // The file's last connection stops the checkpointer first, so that its own close still
    // copies the whole log and removes it, as before.
    SqliteCheckpointer::detach(checkpointer_);
    sqlite3_close_v2(db_);
}

void SqliteConnection::startCall()
{
    const auto now = std::chrono::steady_clock::now();
    deadline_ = now + std::chrono::milliseconds(busyWaitMs_);
    inCall_ = true;
    callDeadline_ = now + std::chrono::milliseconds(statementLimitMs_);
}

void SqliteConnection::startStatement()
{
    statementDeadline_ =
        inCall_ ? callDeadline_
                : std::chrono::steady_clock::now() + std::chrono::milliseconds(statementLimitMs_);
}

bool SqliteConnection::startResetSession()
{
    inCall_ = false;
    if (!db_)
        return false;
    if (!sqlite3_get_autocommit(db_) && !execText(QStringLiteral("ROLLBACK")))
        return false;
    // A temporary table of a file's table's name stands before it for every later statement,
    // and a temporary trigger acts on the file's tables: a connection holding any is not kept.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT 1 FROM temp.sqlite_schema LIMIT 1", -1, &st, nullptr) !=
        SQLITE_OK)
        return false;
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// A statement past its limit (an endless recursive query, say) is interrupted, as PostgreSQL's
// statement time limit ends one there.
int SqliteConnection::progress(void* self)
{
    auto* c = static_cast<SqliteConnection*>(self);
    return std::chrono::steady_clock::now() > c->statementDeadline_ ? 1 : 0;
}

int SqliteConnection::authorize(void* self, int action, const char*, const char* value, const char*,
                                const char*)
{
    if (!static_cast<SqliteConnection*>(self)->preparingCallStatement_)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_PRAGMA:
        return value ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return SQLITE_DENY;
    default:
        return SQLITE_OK;
    }
}

// One wait for the whole call, however many statements meet the lock: a locked file costs a
// call its wait once, not once per statement.
int SqliteConnection::busyHandler(void* self, int)
{
    auto* c = static_cast<SqliteConnection*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (now >= c->deadline_)
        return 0;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(c->deadline_ - now);
    std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(5)));
    return 1;
}

// Called after each commit with the log's size in pages. Past the size at which SQLite would copy
// the log itself, the checkpointer is asked to; when it cannot, the commit copies it as before.
// The commit has already synced the log (synchronous=FULL), so nothing waits for the copy but a
// commit that took the log to its limit.
int SqliteConnection::walHook(void* self, sqlite3* db, const char* name, int pages)
{
    if (pages < SqliteCheckpointer::kWalPages)
        return SQLITE_OK;
    auto* c = static_cast<SqliteConnection*>(self);
    bool busy = false;
    if (std::strcmp(name, "main") != 0 || !c->checkpointer_ || !c->checkpointer_->request(busy))
        sqlite3_wal_checkpoint(db, name);
    else if (pages >= SqliteCheckpointer::kWalLimitPages)
        c->checkpointer_->waitForCopies(kLimitWaitMs);
    return SQLITE_OK;
}

void SqliteConnection::fail(int code)
{
    error_.code = QString::number(code);
    error_.message = fromUtf8(sqlite3_errmsg(db_));
    if (code == SQLITE_INTERRUPT && std::chrono::steady_clock::now() > statementDeadline_)
        error_.message = QStringLiteral("The call was stopped at its time limit of %1 ms.")
                             .arg(statementLimitMs_);
    else if (code == SQLITE_AUTH)
        error_.message = QStringLiteral("A statement may not change the connection's settings "
                                        "nor attach another file (%1).")
                             .arg(error_.message);
    error_.connectionLost = false;
}

void SqliteConnection::forget(const QString& text)
{
    auto it = statements_.find(text);
    if (it == statements_.end())
        return;
    sqlite3_finalize(it->second.statement);
    statements_.erase(it);
}

SqliteConnection::Kept* SqliteConnection::prepared(const SqlStatement& s)
{
    auto it = statements_.find(s.text);
    if (it != statements_.end())
        return &it->second;
    const std::string sql = Utf8Text::encode(s.text);
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    preparingCallStatement_ = true;
    const int rc =
        sqlite3_prepare_v3(db_, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail);
    preparingCallStatement_ = false;
    if (rc != SQLITE_OK) {
        fail(sqlite3_errcode(db_));
        return nullptr;
    }
    if (!st) {
        error_.code = QStringLiteral("21");
        error_.message = QStringLiteral("The statement is empty");
        return nullptr;
    }
    for (const char* t = tail; t && *t; ++t) {
        if (!std::isspace(static_cast<unsigned char>(*t)) && *t != ';') {
            sqlite3_finalize(st);
            error_.code = QStringLiteral("21");
            error_.message = QStringLiteral("Unable to execute multiple statements at a time");
            return nullptr;
        }
    }
    if (statements_.size() >= kStatementCacheSize) {
        for (auto& [text, old] : statements_)
            sqlite3_finalize(old.statement);
        statements_.clear();
    }
    return &statements_.emplace(s.text, Kept{st, {}}).first->second;
}

bool SqliteConnection::bind(sqlite3_stmt* st, const SqlStatement& s)
{
    if (sqlite3_bind_parameter_count(st) != s.params.size()) {
        error_.code = QStringLiteral("-3");
        error_.message = QStringLiteral("Parameter count mismatch");
        return false;
    }
    for (int i = 0; i < s.params.size(); ++i) {
        const FieldValue& v = s.params[i];
        int rc = SQLITE_OK;
        switch (v.kind()) {
        case FieldValue::Kind::Empty:
        case FieldValue::Kind::Null:
            rc = sqlite3_bind_null(st, i + 1);
            break;
        case FieldValue::Kind::Integer:
        case FieldValue::Kind::Boolean:
            rc = sqlite3_bind_int64(st, i + 1, v.integer());
            break;
        case FieldValue::Kind::Real:
            rc = sqlite3_bind_double(st, i + 1, v.real());
            break;
        case FieldValue::Kind::Text:
        case FieldValue::Kind::DateTime: {
            scratch_.clear();
            Utf8Text::append(scratch_, v.isText() ? v.text() : v.toText());
            rc = sqlite3_bind_text64(st, i + 1, scratch_.data(), scratch_.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        }
        if (rc != SQLITE_OK) {
            fail(rc);
            return false;
        }
    }
    return true;
}

bool SqliteConnection::exec(const SqlStatement& s, int* rows)
{
    startStatement();
    Kept* kept = prepared(s);
    if (!kept)
        return false;
    sqlite3_stmt* st = kept->statement;
    if (!bind(st, s)) {
        sqlite3_reset(st);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        fail(sqlite3_errcode(db_));
        sqlite3_reset(st);
        forget(s.text);
        return false;
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rows)
        *rows = sqlite3_changes(db_);
    return true;
}

bool SqliteConnection::query(const SqlStatement& s, Recordset& out)
{
    startStatement();
    Kept* kept = prepared(s);
    if (!kept)
        return false;
    sqlite3_stmt* st = kept->statement;
    if (!bind(st, s)) {
        sqlite3_reset(st);
        return false;
    }
    const int n = sqlite3_column_count(st);
    QStringList columns;
    columns.reserve(n);
    for (int i = 0; i < n; ++i)
        columns.append(fromUtf8(sqlite3_column_name(st, i)));
    Recordset rs(std::move(columns));
    rs.reserve(kept->room);
    startRows();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (answerTooLarge(rs)) {
            failAnswerTooLarge();
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            return false;
        }
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                rs.appendInteger(sqlite3_column_int64(st, i));
                break;
            case SQLITE_FLOAT:
                rs.appendReal(sqlite3_column_double(st, i));
                break;
            case SQLITE_NULL:
                rs.appendNull();
                break;
            default: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                rs.appendUtf8(p, size_t(sqlite3_column_bytes(st, i)));
                break;
            }
            }
        }
        rowRead(rs);
    }
    if (rc != SQLITE_DONE) {
        fail(sqlite3_errcode(db_));
        sqlite3_reset(st);
        forget(s.text);
        return false;
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // A result much smaller than the room taken gives the rest back (it is cheap to move).
    if (rs.valueCount() * 2 < kept->room.values)
        rs.shrinkToFit();
    kept->room = rs.room();
    out = std::move(rs);
    return true;
}

bool SqliteConnection::execText(const QString& sql)
{
    // The program's own texts (transaction control, schema work) run without a limit.
    statementDeadline_ = std::chrono::steady_clock::time_point::max();
    const std::string text = Utf8Text::encode(sql);
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error_.code = QString::number(sqlite3_errcode(db_));
        error_.message = message ? QString::fromUtf8(message) : fromUtf8(sqlite3_errmsg(db_));
        sqlite3_free(message);
        return false;
    }
    return true;
}

QStringList SqliteConnection::columnsOf(const QString& table)
{
    Recordset rs;
    QStringList names;
    if (!query(SqlStatement(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}), rs))
        return names;
    for (int r = 0; r < rs.rowCount(); ++r)
        names.append(rs.value(r, 0).toText());
    return names;
}

} // namespace quorvane::core
