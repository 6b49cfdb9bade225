#pragma once

#include <QString>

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

} // namespace quorvane::core
