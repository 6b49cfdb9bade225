#pragma once

#include "core/data/engine_connection.h"
#include "core/data/sqlite_checkpointer.h"

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace quorvane::core
{

// A connection to an SQLite file through SQLite's own C API.
class SqliteConnection : public EngineConnection
{
public:
    // Opens (creating it when missing, readable by its owner only, in a folder made the same
    // way) the data file at path. busyWaitMs bounds the wait on a locked file for one call,
    // statementLimitMs the time one call (from startCall), or one statement outside a call, may
    // run before it is interrupted.
    static std::unique_ptr<SqliteConnection> open(const QString& path, int busyWaitMs,
                                                  EngineError& error,
                                                  int statementLimitMs = kStatementLimitMs);
    static constexpr int kStatementLimitMs = 60000;
    // Creates the data file and the folders leading to it when missing, readable by their
    // owner only from the first byte; false with error when that is not possible.
    static bool createOwnerOnly(const QString& path, EngineError& error);
    ~SqliteConnection() override;
    // The journal, its sync level and the memory map every connection of the road uses (the
    // benchmarks set their raw references up with it too).
    static void setUp(sqlite3* db);

    Engine engine() const override { return Engine::Sqlite; }
    bool exec(const SqlStatement& statement, int* rows = nullptr) override;
    bool query(const SqlStatement& statement, Recordset& out) override;
    bool execText(const QString& sql) override;
    QStringList columnsOf(const QString& table) override;
    bool isBroken() override { return db_ == nullptr; }
    void startCall() override;
    // Rolls back what the call left open; false (the connection is then closed) when the call
    // left temporary tables, views or triggers, which would stand before the file's own.
    bool startResetSession() override;

    sqlite3* handle() const { return db_; }
    // The checkpointer of the connection's file; null when the connection copies its log itself.
    SqliteCheckpointer* checkpointer() const { return checkpointer_.get(); }

private:
    SqliteConnection(sqlite3* db, int busyWaitMs, int statementLimitMs);
    static int busyHandler(void* self, int count);
    static int progress(void* self);
    static int authorize(void* self, int action, const char* a, const char* b, const char* c,
                         const char* d);
    void startStatement();
    static int walHook(void* self, sqlite3* db, const char* name, int pages);
    // A kept statement, with the size of its last result: the next one is likely alike, so the
    // recordset takes its room at once instead of growing into it.
    struct Kept {
        sqlite3_stmt* statement = nullptr;
        Recordset::Room room;
    };
    Kept* prepared(const SqlStatement& statement);
    bool bind(sqlite3_stmt* st, const SqlStatement& statement);
    void fail(int code);
    void forget(const QString& text);

    sqlite3* db_ = nullptr;
    int busyWaitMs_;
    int statementLimitMs_;
    std::chrono::steady_clock::time_point deadline_{};
    std::chrono::steady_clock::time_point statementDeadline_ =
        std::chrono::steady_clock::time_point::max();
    // Within a call its statements share one deadline; a batch's statements do not each start
    // the time again while the call holds the file's write lock.
    bool inCall_ = false;
    std::chrono::steady_clock::time_point callDeadline_{};
    // Set while a statement of a call is prepared: such a statement may read settings but not
    // change them, nor attach other files, since the connection serves other calls after it.
    bool preparingCallStatement_ = false;
    std::unordered_map<QString, Kept> statements_;
    std::string scratch_;
    std::shared_ptr<SqliteCheckpointer> checkpointer_;
};

} // namespace quorvane::core
