#pragma once

#include <QString>
#include <QStringView>

namespace quorvane::core
{

// Maintenance of this computer's own SQLite data file, outside the data road's transactions
// (VACUUM cannot run inside one). Each returns the empty text on success, else the engine's
// error text.

// A full copy through SQLite's online backup, taken while the file stays in use. The copy is
// written beside the target, readable by its owner only from its first byte, and replaces
// the target only once complete, so a failed backup leaves the former one in place.
QString BackupSqliteDatabase(const QString& dataFile, const QString& backupFile);
// Gives the free pages of the file back to the system (VACUUM).
QString ShrinkSqliteDatabase(const QString& dataFile);

// The local administrator password of this computer's data file, which stands in for the
// engine administrator that SQLite does not have. It is kept only as a slow salted hash
// (PBKDF2-HMAC-SHA-256) in a file of its own beside the data file, readable by its owner only.
// Passwords are compared whole (a NUL or a very long text included) and in constant time.

// The file that holds the data file's administrator password hash.
QString LocalAdminPasswordFile(const QString& dataFile);

struct LocalAdminCheck {
    enum Result { Accepted, Refused, Failed } result = Refused;
    // Failed: what went wrong (the password file cannot be read or written).
    QString error;
    // Accepted: this check laid the password down, from `initialPassword` or, where that is
    // empty, from the typed password itself.
    bool firstSet = false;
};
// Checks a typed password. While no password is set, the first one is `initialPassword` (the
// deployment's setting), or the typed one where that is empty; it is stored before the check.
// An empty password is always refused.
// The password is read where it lies; the only copy made of it (its bytes for the hash) is
// overwritten before the call returns.
LocalAdminCheck CheckLocalAdminPassword(const QString& hashFile, QStringView password,
                                        QStringView initialPassword);
// Replaces the password (the empty text on success, else what went wrong). An empty password
// is refused. The file is replaced in one step, never left half written.
QString SetLocalAdminPassword(const QString& hashFile, QStringView password);

} // namespace quorvane::core
