#include "core/data/local_database_maintenance.h"

#include "core/data/sqlite_unicode.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace quorvane::core
{

namespace
{
// How long a step waits for another connection's lock before it gives up, in milliseconds.
constexpr int kBusyTimeoutMs = 10000;

struct Connection {
    sqlite3* db = nullptr;
    ~Connection()
    {
        if (db)
            sqlite3_close_v2(db);
    }
    QString error() const
    {
        return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    }
};

QString open(Connection& c, const QString& file, int flags)
{
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &c.db, flags, nullptr);
    if (rc != SQLITE_OK)
        return c.error();
    // A shrink rebuilds the indexes, some of them on the program's collation and key function.
    if (!sqlite_unicode::registerFunctions(c.db))
        return c.error();
    sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
    return QString();
}

// An empty file that only its owner can read and write.
bool createPrivateFile(const QString& path)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}
} // namespace

QString BackupSqliteDatabase(const QString& dataFile, const QString& backupFile)
{
    if (!QFileInfo::exists(dataFile))
        return QStringLiteral("The database file does not exist.");
    const QFileInfo target(backupFile);
    const QString partial = target.absolutePath() + QLatin1Char('/') + target.fileName() +
                            QLatin1Char('.') + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                            QStringLiteral(".part");
    if (!createPrivateFile(partial))
        return QStringLiteral("The backup file cannot be created.");

    QString error;
    {
        Connection source;
        Connection copy;
        error = open(source, dataFile, SQLITE_OPEN_READONLY);
        if (error.isEmpty())
            error = open(copy, partial, SQLITE_OPEN_READWRITE);
        if (error.isEmpty()) {
            sqlite3_backup* backup = sqlite3_backup_init(copy.db, "main", source.db, "main");
            if (!backup) {
                error = copy.error();
            } else {
                // Whole file in one step; a lock held elsewhere is waited for by the timeout.
                const int rc = sqlite3_backup_step(backup, -1);
                sqlite3_backup_finish(backup);
                if (rc != SQLITE_DONE)
                    error = QString::fromUtf8(sqlite3_errstr(rc));
            }
        }
    }
    if (error.isEmpty()) {
        // rename() replaces the former backup in one step.
        if (std::rename(QFile::encodeName(partial).constData(),
                        QFile::encodeName(backupFile).constData()) != 0)
            error = QStringLiteral("The backup file cannot be replaced.");
    }
    if (!error.isEmpty())
        QFile::remove(partial);
    return error;
}

QString ShrinkSqliteDatabase(const QString& dataFile)
{
    if (!QFileInfo::exists(dataFile))
        return QStringLiteral("The database file does not exist.");
    Connection c;
    QString error = open(c, dataFile, SQLITE_OPEN_READWRITE);
    if (!error.isEmpty())
        return error;
    char* message = nullptr;
    if (sqlite3_exec(c.db, "VACUUM", nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? QString::fromUtf8(message) : c.error();
        sqlite3_free(message);
    }
    return error;
}

} // namespace quorvane::core
