#include "core/data/local_database_maintenance.h"

#include "core/data/sqlite_unicode.h"
#include "core/values/password_protection.h"
#include "core/values/secret_text.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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

// A new file that only its owner can read and write, holding `content`.
bool createPrivateFile(const QString& path, const QByteArray& content = QByteArray())
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    bool ok = true;
    for (qsizetype done = 0; ok && done < content.size();) {
        const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
        ok = n > 0;
        done += ok ? n : 0;
    }
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    return ok;
}

// The password's stored form: "pbkdf2-sha256:<rounds>:<salt>:<hash>", salt and hash in
// hexadecimal. The rounds are stored so that a later version may raise them.
constexpr int kAdminRounds = 310000;
constexpr int kAdminSaltBytes = 16;
constexpr int kAdminHashBytes = 32;
constexpr qint64 kAdminFileMaxBytes = 1024;
const QByteArray kAdminScheme = QByteArrayLiteral("pbkdf2-sha256");

struct StoredAdminPassword {
    int rounds = 0;
    QByteArray salt;
    QByteArray hash;
};

QByteArray derive(QStringView password, const QByteArray& salt, int rounds)
{
    // Every character counts, a NUL or the ten-thousandth one too. HMAC pads a short key with
    // zero bytes, so "a" and "a" followed by a NUL would give one hash: a closing byte 1 keeps
    // every password apart.
    QByteArray bytes = SecretUtf8(password, "\x01");
    QByteArray hash = DerivePbkdf2Sha256(bytes, salt, rounds, kAdminHashBytes);
    WipeBytes(bytes);
    return hash;
}

// Reads the stored form; false with the reason when the file is there but unusable.
bool readAdminFile(const QString& file, StoredAdminPassword& out, QString& error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kAdminFileMaxBytes) {
        error = QStringLiteral("The administrator password file cannot be read.");
        return false;
    }
    const QList<QByteArray> parts = f.read(kAdminFileMaxBytes).trimmed().split(':');
    bool ok = parts.size() == 4 && parts[0] == kAdminScheme;
    if (ok) {
        out.rounds = parts[1].toInt(&ok);
        out.salt = QByteArray::fromHex(parts[2]);
        out.hash = QByteArray::fromHex(parts[3]);
        ok = ok && out.rounds >= 1000 && out.rounds <= 10000000 &&
             out.salt.size() >= kAdminSaltBytes && out.hash.size() == kAdminHashBytes;
    }
    if (!ok)
        error = QStringLiteral("The administrator password file is damaged.");
    return ok;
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

QString LocalAdminPasswordFile(const QString& dataFile)
{
    const QFileInfo data(dataFile);
    return data.absolutePath() + QLatin1Char('/') + data.completeBaseName() +
           QStringLiteral(".admin");
}

QString SetLocalAdminPassword(const QString& hashFile, QStringView password)
{
    if (password.isEmpty())
        return QStringLiteral("The password cannot be empty.");
    QByteArray salt(kAdminSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray hash = derive(password, salt, kAdminRounds);
    if (hash.size() != kAdminHashBytes)
        return QStringLiteral("The password cannot be protected on this computer.");
    const QByteArray content = kAdminScheme + ':' + QByteArray::number(kAdminRounds) + ':' +
                               salt.toHex() + ':' + hash.toHex() + '\n';
    const QString partial = hashFile + QLatin1Char('.') +
                            QUuid::createUuid().toString(QUuid::WithoutBraces) +
                            QStringLiteral(".part");
    if (!createPrivateFile(partial, content)) {
        QFile::remove(partial);
        return QStringLiteral("The administrator password file cannot be written.");
    }
    if (std::rename(QFile::encodeName(partial).constData(),
                    QFile::encodeName(hashFile).constData()) != 0) {
        QFile::remove(partial);
        return QStringLiteral("The administrator password file cannot be replaced.");
    }
    return QString();
}

LocalAdminCheck CheckLocalAdminPassword(const QString& hashFile, QStringView password,
                                        QStringView initialPassword)
{
    LocalAdminCheck out;
    if (!QFileInfo::exists(hashFile)) {
        // The first password: the deployment's, or the first one typed.
        const QStringView first = initialPassword.isEmpty() ? password : initialPassword;
        if (first.isEmpty())
            return out;
        out.error = SetLocalAdminPassword(hashFile, first);
        if (!out.error.isEmpty()) {
            out.result = LocalAdminCheck::Failed;
            return out;
        }
        out.firstSet = true;
    }
    StoredAdminPassword stored;
    if (!readAdminFile(hashFile, stored, out.error)) {
        out.result = LocalAdminCheck::Failed;
        return out;
    }
    if (password.isEmpty())
        return out;
    out.result = SameSecretBytes(derive(password, stored.salt, stored.rounds), stored.hash)
                     ? LocalAdminCheck::Accepted
                     : LocalAdminCheck::Refused;
    return out;
}

} // namespace quorvane::core
