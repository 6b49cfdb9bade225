#pragma once

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace quorvane::core
{

// Copies an SQLite file's write-ahead log back into the file on a thread and a connection of its
// own, one per file for the whole program, so that the commit that grew the log past
// kWalPages returns without waiting for the copy and its two syncs. The copy is a passive one:
// it never waits for, nor holds up, a reader or a writer; once the whole log is in the file, the
// log is emptied (its file cut to nothing) as soon as no reader still reads from it. The
// connections that write run with synchronous=FULL: each commit has synced the log before it
// returns, so the copy is never what makes a commit durable, and a power cut takes no committed
// transaction.
//
// The thread starts at the first request and stops (its connection closed) when the last
// connection of the file detaches, or when the program ends.
class SqliteCheckpointer
{
public:
    // The size of the log, in pages, from which a commit asks for a copy (SQLite's own default).
    static constexpr int kWalPages = 1000;
    // The log only starts over from its first page when a write begins after a copy of all of
    // it, which writes that follow each other closely never do: a commit that takes it to this
    // size waits for its copy, as the commit always did, so that the next write starts it over.
    static constexpr int kWalLimitPages = 32 * kWalPages;
    // A log that readers kept from being copied whole and emptied is tried again this often,
    // also once the writes have stopped, until it is empty.
    static constexpr int kRetryMs = 250;
    // The longest a copy at the log's limit waits for the readers still in it, holding writers
    // meanwhile; after a wait that a reader outlasted, the next such wait comes only this much
    // later, so that a reader that stays in the log does not hold the writers most of the time.
    static constexpr int kLimitWaitMs = 2000;
    static constexpr int kLimitWaitPauseMs = 5 * kLimitWaitMs;

    // The checkpointer of the file at path (the name SQLite gives the open file), shared by all
    // its connections; null once the program has begun ending.
    static std::shared_ptr<SqliteCheckpointer> attach(const QString& path);
    // Gives a connection's share back; the last one stops the thread, and waits for a copy under
    // way to end, before it returns.
    static void detach(std::shared_ptr<SqliteCheckpointer>& checkpointer);

    // Asks for a copy once the current one, if any, has ended; false when no thread can make it
    // (stopped, or its connection could not be opened): the caller then copies itself. busy
    // tells whether a copy was under way, so that the asked one starts only when it ends.
    bool request(bool& busy);

    // What the thread has done, for the tests.
    struct Done {
        bool running = false;
        std::uint64_t copies = 0;
        // The log's size and the part copied, in pages, as the last copy left them.
        int logPages = -1;
        int copiedPages = -1;
        // How often the log was emptied, its file cut to nothing.
        std::uint64_t emptied = 0;
    };
    Done done() const;
    // Whether a thread runs for the file at path.
    static bool runsFor(const QString& path);
    // Waits until a copy asked for before the call has ended, at most timeoutMs; false on timeout.
    bool waitForCopies(int timeoutMs);

    explicit SqliteCheckpointer(QString path);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

    // Stops the thread and closes its connection; requests then return false.
    void stop();

private:
    void run();

    const QString path_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable copied_;
    std::thread thread_;
    bool started_ = false;
    bool stopped_ = false;
    bool unusable_ = false;
    bool copying_ = false;
    std::uint64_t asked_ = 0;
    std::uint64_t served_ = 0;
    Done done_;
};

} // namespace quorvane::core
