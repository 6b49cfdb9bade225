// The write-ahead log of an SQLite file is copied back into the file by the file's own thread,
// soon after the commit that grew it, and that thread ends with the file's last connection.
#include "core/data/sqlite_checkpointer.h"
#include "core/data/sqlite_connection.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

using namespace quorvane::core;

namespace
{

constexpr int kRows = 400; // of 16 KiB each: some 1,700 pages of log in one commit

class Checkpointer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Team.sqlite"));
    }

    std::unique_ptr<SqliteConnection> open()
    {
        EngineError error;
        auto c = SqliteConnection::open(path, 2000, error);
        EXPECT_TRUE(c) << error.message.toStdString();
        if (c)
            c->startCall();
        return c;
    }

    // One commit that takes the log well past the size at which it is copied.
    static void writeMuch(SqliteConnection& c, int rows = kRows)
    {
        ASSERT_TRUE(c.execText(QStringLiteral("CREATE TABLE IF NOT EXISTS Blobs (Body BLOB)")));
        ASSERT_TRUE(c.execText(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1) INSERT INTO Blobs SELECT randomblob(16384) FROM n")
                .arg(rows)));
    }

    // The log's size in pages, as a connection of the test's own sees it.
    int logPages()
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK);
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        int log = -1;
        int copied = -1;
        // Nothing left to copy unless the file's checkpointer left it: this one only reports.
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
        sqlite3_close_v2(db);
        return log;
    }

    long long rows()
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        long long n = -1;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM Blobs", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
        return n;
    }

    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(Checkpointer, CopiesTheLogSoonAfterTheCommitThatGrewIt)
{
    auto c = open();
    ASSERT_TRUE(c && c->checkpointer());
    const QString file = QString::fromUtf8(sqlite3_db_filename(c->handle(), "main"));
    EXPECT_FALSE(SqliteCheckpointer::runsFor(file)) << "no thread before a log needs copying";
    writeMuch(*c);
    EXPECT_TRUE(SqliteCheckpointer::runsFor(file));
    ASSERT_TRUE(c->checkpointer()->waitForCopies(20000));
    const SqliteCheckpointer::Done done = c->checkpointer()->done();
    EXPECT_GE(done.copies, 1u);
    EXPECT_GE(done.logPages, SqliteCheckpointer::kWalPages);
    EXPECT_EQ(done.copiedPages, done.logPages) << "the whole log is in the file";
    // The next commit starts the log over from its first page.
    ASSERT_TRUE(c->execText(QStringLiteral("INSERT INTO Blobs VALUES (x'00')")));
    EXPECT_LT(logPages(), 10);
    EXPECT_EQ(rows(), kRows + 1);
}

TEST_F(Checkpointer, WritesFollowingEachOtherCloselyKeepTheLogWithinItsLimit)
{
    auto c = open();
    ASSERT_TRUE(c);
    constexpr int kCommitRows = 800; // some 3,300 pages of log each
    constexpr int kCommits = 14;     // past the limit, however the copies fall
    for (int i = 0; i < kCommits; ++i)
        writeMuch(*c, kCommitRows);
    const qint64 pageBytes = 4096;
    const qint64 commitBytes = qint64(kCommitRows) * 17000;
    EXPECT_LE(QFileInfo(path + QStringLiteral("-wal")).size(),
              qint64(SqliteCheckpointer::kWalLimitPages) * pageBytes + 2 * commitBytes);
    c.reset();
    EXPECT_EQ(rows(), qint64(kCommits) * kCommitRows);
}

// Readers whose reads overlap keep the log from starting over; once they let it, the log is
// emptied without waiting for another write, and a write after that starts it small.
TEST_F(Checkpointer, ALogThatOverlappingReadersKeptIsEmptiedWhenTheyAllowIt)
{
    auto c = open();
    ASSERT_TRUE(c);
    writeMuch(*c, 10);
    std::atomic<bool> reading{true};
    // Two readers taking turns, each holding its read while the other begins.
    std::thread readers([&] {
        sqlite3* db[2] = {};
        for (sqlite3*& d : db)
            sqlite3_open_v2(QFile::encodeName(path).constData(), &d, SQLITE_OPEN_READONLY, nullptr);
        for (int turn = 0; reading; ++turn) {
            sqlite3* d = db[turn % 2];
            sqlite3_exec(d, "BEGIN; SELECT count(*) FROM Blobs", nullptr, nullptr, nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            sqlite3_exec(db[(turn + 1) % 2], "COMMIT", nullptr, nullptr, nullptr);
        }
        for (sqlite3* d : db) {
            sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close_v2(d);
        }
    });
    for (int i = 0; i < 6; ++i) {
        writeMuch(*c);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const QString wal = path + QStringLiteral("-wal");
    reading = false;
    readers.join();
    // No write follows: the file's thread empties the log by itself (in a moment, given here
    // several times over).
    QElapsedTimer t;
    t.start();
    while (QFileInfo(wal).size() > 0 && t.elapsed() < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(QFileInfo(wal).size(), 0);
    ASSERT_TRUE(c->execText(QStringLiteral("INSERT INTO Blobs VALUES (x'00')")));
    EXPECT_LT(QFileInfo(wal).size(), qint64(16) * 4096);
    EXPECT_EQ(rows(), 6 * kRows + 11);
}

// A reader that stays in a log past its limit: the copy's waits for it, which hold the writers,
// come seldom, so that small commits go on most of the time, and none is lost.
TEST_F(Checkpointer, AReaderThatStaysInTheLogAtItsLimitDoesNotHoldTheWritersMostOfTheTime)
{
    auto c = open();
    ASSERT_TRUE(c);
    writeMuch(*c, 10);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &reader, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM Blobs", nullptr, nullptr, nullptr),
              SQLITE_OK);
    constexpr int kCommitRows = 800; // some 3,300 pages of log each
    int commits = 0;
    while (logPages() < SqliteCheckpointer::kWalLimitPages + 10 && commits < 20) {
        writeMuch(*c, kCommitRows);
        ++commits;
    }
    ASSERT_GE(logPages(), SqliteCheckpointer::kWalLimitPages);
    // Small commits for a while, each timed: what they spent waiting is what the copy held.
    constexpr qint64 kWindowMs = 12000;
    QElapsedTimer window;
    window.start();
    qint64 inCommits = 0;
    int small = 0;
    while (window.elapsed() < kWindowMs) {
        QElapsedTimer one;
        one.start();
        ASSERT_TRUE(c->execText(QStringLiteral("INSERT INTO Blobs VALUES (x'00')")));
        inCommits += one.elapsed();
        ++small;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const qint64 total = window.elapsed();
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(reader);
    // Held all but the pauses between waits, the writers would spend nearly all of it waiting.
    EXPECT_LT(inCommits * 2, total)
        << inCommits << " ms of " << total << " ms in " << small << " commits";
    c.reset();
    EXPECT_EQ(rows(), 10 + qint64(commits) * kCommitRows + small);
}

TEST_F(Checkpointer, EndsWithTheLastConnectionOfTheFile)
{
    auto first = open();
    auto second = open();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->checkpointer(), second->checkpointer()) << "one per file";
    const QString file = QString::fromUtf8(sqlite3_db_filename(first->handle(), "main"));
    writeMuch(*first);
    writeMuch(*second);
    first.reset();
    EXPECT_TRUE(SqliteCheckpointer::runsFor(file));
    second.reset();
    EXPECT_FALSE(SqliteCheckpointer::runsFor(file));
    // The last close copied the whole log and removed it, as without the thread.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
    EXPECT_EQ(rows(), 2 * kRows);
    ASSERT_TRUE(QFile::remove(path));
    // A file made again under the same name gets a checkpointer of its own.
    auto again = open();
    ASSERT_TRUE(again && again->checkpointer());
    writeMuch(*again);
    EXPECT_TRUE(again->checkpointer()->waitForCopies(20000));
    again.reset();
    EXPECT_EQ(rows(), kRows);
}

TEST_F(Checkpointer, AProgramEndingWithItsConnectionOpenLosesNoCommit)
{
    EXPECT_EXIT(
        {
            auto c = open();
            if (!c)
                std::_Exit(2);
            writeMuch(*c);
            writeMuch(*c);
            // Left open: the thread is stopped as the program ends, the log stays beside the file.
            c.release();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(rows(), 2 * kRows);
}
