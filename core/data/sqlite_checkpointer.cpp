#include "core/data/sqlite_checkpointer.h"

#include <QFile>
#include <chrono>
#include <sqlite3.h>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorvane::core
{

namespace
{
// The checkpointers of the program, by file, with the number of connections sharing each.
struct Registry {
    struct Entry {
        std::shared_ptr<SqliteCheckpointer> checkpointer;
        int users = 0;
    };
    std::mutex mutex;
    std::unordered_map<QString, Entry> files;
    bool ending = false;
};

// Never destroyed: connections still open while the program's statics are destroyed still find it.
Registry& registry()
{
    static Registry* r = new Registry;
    return *r;
}

// At the end of the program every thread still running is stopped before the statics it could
// use are gone; connections left open copy their log themselves from then on.
struct StopAtExit {
    ~StopAtExit()
    {
        std::vector<std::shared_ptr<SqliteCheckpointer>> running;
        {
            Registry& r = registry();
            std::lock_guard lock(r.mutex);
            r.ending = true;
            for (auto& [path, entry] : r.files)
                running.push_back(std::move(entry.checkpointer));
            r.files.clear();
        }
        for (auto& c : running)
            c->stop();
    }
} stopAtExit;
} // namespace

std::shared_ptr<SqliteCheckpointer> SqliteCheckpointer::attach(const QString& path)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (r.ending || path.isEmpty())
        return nullptr;
    Registry::Entry& entry = r.files[path];
    if (!entry.checkpointer)
        entry.checkpointer = std::make_shared<SqliteCheckpointer>(path);
    ++entry.users;
    return entry.checkpointer;
}

void SqliteCheckpointer::detach(std::shared_ptr<SqliteCheckpointer>& checkpointer)
{
    if (!checkpointer)
        return;
    std::shared_ptr<SqliteCheckpointer> last;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        auto it = r.files.find(checkpointer->path_);
        if (it != r.files.end() && it->second.checkpointer == checkpointer &&
            --it->second.users == 0) {
            last = std::move(it->second.checkpointer);
            r.files.erase(it);
        }
    }
    // Stopped outside the registry's lock: other files' connections open and close meanwhile.
    if (last)
        last->stop();
    checkpointer.reset();
}

bool SqliteCheckpointer::runsFor(const QString& path)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.files.find(path);
    return it != r.files.end() && it->second.checkpointer->done().running;
}

SqliteCheckpointer::SqliteCheckpointer(QString path) : path_(std::move(path)) {}

SqliteCheckpointer::~SqliteCheckpointer()
{
    stop();
}

bool SqliteCheckpointer::request(bool& busy)
{
    std::lock_guard lock(mutex_);
    if (stopped_ || unusable_)
        return false;
    busy = copying_ || served_ < asked_;
    ++asked_;
    if (!started_) {
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            unusable_ = true;
            served_ = asked_;
            return false;
        }
        started_ = true;
        done_.running = true;
    } else {
        wake_.notify_one();
    }
    return true;
}

void SqliteCheckpointer::stop()
{
    std::thread thread;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        thread = std::move(thread_);
        wake_.notify_one();
    }
    if (thread.joinable())
        thread.join();
}

SqliteCheckpointer::Done SqliteCheckpointer::done() const
{
    std::lock_guard lock(mutex_);
    return done_;
}

bool SqliteCheckpointer::waitForCopies(int timeoutMs)
{
    std::unique_lock lock(mutex_);
    const std::uint64_t target = asked_;
    return copied_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return served_ >= target || !done_.running;
    }) && served_ >= target;
}

void SqliteCheckpointer::run()
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path_).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The syncs of the copy are those of the connections that write; one read finds the log.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL; SELECT count(*) FROM sqlite_schema",
                          nullptr, nullptr, nullptr);
    std::unique_lock lock(mutex_);
    if (rc != SQLITE_OK) {
        // The connections copy their log themselves, as SQLite does by default.
        unusable_ = true;
        served_ = asked_;
    }
    // Whether the log is still to be copied whole and emptied, which readers held back.
    bool pending = false;
    // No wait at the limit before then: the last one found a reader that stayed.
    auto nextLimitWait = std::chrono::steady_clock::time_point{};
    while (!unusable_) {
        const auto asked = [&] { return stopped_ || served_ < asked_; };
        if (pending)
            wake_.wait_for(lock, std::chrono::milliseconds(kRetryMs), asked);
        else
            wake_.wait(lock, asked);
        if (stopped_)
            break;
        const std::uint64_t serving = asked_;
        copying_ = true;
        lock.unlock();
        int logPages = -1;
        int copiedPages = -1;
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copiedPages);
        // Readers that overlap without end keep the log from starting over: it only grows. Once
        // all of it is in the file it is emptied, at once when no reader still reads from it
        // (readers that begin now read the file alone); past its limit the copy waits a moment
        // for the readers still in it, whose calls end at their limit, holding writers meanwhile.
        // A reader that outlasts that wait is not waited for again until a pause has gone by:
        // meanwhile the log is only emptied when it can be at once.
        bool emptied = false;
        const auto now = std::chrono::steady_clock::now();
        const bool atLimit = logPages >= kWalLimitPages;
        const bool waits = atLimit && now >= nextLimitWait;
        if (logPages > 0 && (copiedPages == logPages || atLimit)) {
            if (waits)
                sqlite3_busy_timeout(db, kLimitWaitMs);
            emptied = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                                nullptr) == SQLITE_OK;
            if (waits) {
                sqlite3_busy_timeout(db, 0);
                if (!emptied)
                    nextLimitWait = std::chrono::steady_clock::now() +
                                    std::chrono::milliseconds(kLimitWaitPauseMs);
            }
        }
        if (emptied)
            nextLimitWait = {};
        pending = logPages > 0 && !emptied;
        lock.lock();
        done_.emptied += emptied ? 1 : 0;
        copying_ = false;
        served_ = serving;
        ++done_.copies;
        done_.logPages = logPages;
        done_.copiedPages = copiedPages;
        copied_.notify_all();
    }
    lock.unlock();
    sqlite3_close_v2(db);
    lock.lock();
    done_.running = false;
    served_ = asked_;
    copied_.notify_all();
}

} // namespace quorvane::core
