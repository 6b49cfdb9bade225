// What a commit on the data file promises against a power cut: once a batch's commit has
// returned, every byte of it written to the write-ahead log has been synced to the disk (the log
// is what a reopened file is rebuilt from). A file layer of the test's own below SQLite counts
// the log's writes and syncs; it stands for the disk, whose cache a power cut empties.
#include "core/data/sqlite_connection.h"
#include "core/data/transaction_guard.h"

#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace quorvane::core;

namespace
{

// Bytes written to a log since its last sync, for every log the process has open.
std::atomic<long long> unsyncedLogBytes{0};
std::atomic<int> logSyncs{0};

struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
    bool log;
};

sqlite3_vfs* realVfs = nullptr;

sqlite3_file* real(sqlite3_file* f)
{
    return reinterpret_cast<ShimFile*>(f)->real;
}

int shimClose(sqlite3_file* f)
{
    const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    sqlite3_free(real(f));
    return rc;
}
int shimRead(sqlite3_file* f, void* b, int n, sqlite3_int64 at)
{
    return real(f)->pMethods->xRead(real(f), b, n, at);
}
int shimWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 at)
{
    if (reinterpret_cast<ShimFile*>(f)->log)
        unsyncedLogBytes += n;
    return real(f)->pMethods->xWrite(real(f), b, n, at);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    return real(f)->pMethods->xTruncate(real(f), size);
}
int shimSync(sqlite3_file* f, int flags)
{
    const int rc = real(f)->pMethods->xSync(real(f), flags);
    if (rc == SQLITE_OK && reinterpret_cast<ShimFile*>(f)->log) {
        unsyncedLogBytes = 0;
        ++logSyncs;
    }
    return rc;
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}
int shimLock(sqlite3_file* f, int l)
{
    return real(f)->pMethods->xLock(real(f), l);
}
int shimUnlock(sqlite3_file* f, int l)
{
    return real(f)->pMethods->xUnlock(real(f), l);
}
int shimCheckReserved(sqlite3_file* f, int* out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int shimSectorSize(sqlite3_file* f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int shimDevice(sqlite3_file* f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int shimShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** p)
{
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, p);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f)
{
    real(f)->pMethods->xShmBarrier(real(f));
}
int shimShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int shimFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** p)
{
    return real(f)->pMethods->xFetch(real(f), at, n, p);
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p)
{
    return real(f)->pMethods->xUnfetch(real(f), at, p);
}

const sqlite3_io_methods kShimMethods = {
    3,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReserved,
    shimFileControl,
    shimSectorSize,
    shimDevice,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    shimFetch,
    shimUnfetch,
};

int shimOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* shim = reinterpret_cast<ShimFile*>(f);
    shim->base.pMethods = nullptr;
    shim->real = static_cast<sqlite3_file*>(sqlite3_malloc(realVfs->szOsFile));
    if (!shim->real)
        return SQLITE_NOMEM;
    std::memset(shim->real, 0, size_t(realVfs->szOsFile));
    shim->log = (flags & SQLITE_OPEN_WAL) != 0;
    const int rc = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(shim->real);
        return rc;
    }
    shim->base.pMethods = &kShimMethods;
    (void)vfs;
    return SQLITE_OK;
}

// The default file layer, every call passed on; opening is the shim's own.
sqlite3_vfs* shimVfs()
{
    static sqlite3_vfs vfs = [] {
        realVfs = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v = *realVfs;
        v.szOsFile = int(sizeof(ShimFile));
        v.zName = "quorvane-sync-count";
        v.pAppData = nullptr;
        v.xOpen = shimOpen;
        return v;
    }();
    return &vfs;
}

class CommitSync : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_vfs_register(shimVfs(), 1), SQLITE_OK);
        EngineError error;
        conn = SqliteConnection::open(dir.filePath(QStringLiteral("Team.sqlite")), 2000, error);
        ASSERT_TRUE(conn) << error.message.toStdString();
        ASSERT_TRUE(conn->execText(QStringLiteral(
            "CREATE TABLE Lines (ID INTEGER PRIMARY KEY, Team TEXT, Number TEXT, Amount REAL)")));
        ASSERT_TRUE(
            conn->execText(QStringLiteral("CREATE INDEX IX_Lines ON Lines (Team, Number)")));
    }
    void TearDown() override
    {
        conn.reset();
        sqlite3_vfs_unregister(shimVfs());
    }

    bool commitBatch(int rows, int first)
    {
        SqlBatch batch;
        for (int i = first; i < first + rows; ++i)
            batch.append(SqlStatement(
                QStringLiteral("INSERT INTO Lines (Team, Number, Amount) VALUES (?, ?, ?)"),
                {QStringLiteral("TEAM"), QStringLiteral("N%1").arg(i, 10, 10, QChar('0')),
                 1.25 * i}));
        conn->startCall();
        TransactionGuard t(*conn);
        int last = 0;
        int failedAt = -1;
        return t.active() && t.commitAfter(batch, last, failedAt);
    }

    QTemporaryDir dir;
    std::unique_ptr<SqliteConnection> conn;
};

} // namespace

// Batches small and large, one after another (the large ones take the log past the size at
// which it is copied back into the file, while an earlier copy may still run): when each commit
// returns, nothing of the log is left unsynced.
TEST_F(CommitSync, EveryCommittedBatchIsOnTheDiskWhenItsCommitReturns)
{
    int first = 0;
    for (const int rows : {1, 10, 10000, 1, 10000, 10000, 3}) {
        const int syncs = logSyncs;
        ASSERT_TRUE(commitBatch(rows, first)) << conn->error().message.toStdString();
        first += rows;
        EXPECT_EQ(unsyncedLogBytes.load(), 0) << "after a batch of " << rows;
        EXPECT_GT(logSyncs.load(), syncs) << "after a batch of " << rows;
    }
}
