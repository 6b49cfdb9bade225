#pragma once

#include <QString>
#include <QStringList>

namespace quorvane::contacts
{

// The outcome of one archive operation: 0 is success, any other code has a description in the
// session's language (DocumentArchiveDescription).
enum class ArchiveCode {
    Ok = 0,
    SourceUnreadable = 1,
    ArchiveNotCreated = 2,
    ArchiveUnreadable = 3,
    TooManyEntries = 4,
    TooLarge = 5,
    EntryNotWritten = 6,
};
QString DocumentArchiveDescription(ArchiveCode code);

// What an archive may hold before it is refused unread.
struct ArchiveLimits {
    int maxEntries = 1000;
    qint64 maxBytes = qint64(4) << 30;
};

// Zips one file into a new archive under its bare name (made safe), streaming; the archive is
// created for its owner only.
ArchiveCode ZipOneFile(const QString& archivePath, const QString& sourcePath);

// The entries' names as stored, in archive order.
ArchiveCode ListArchive(const QString& archivePath, QStringList& names,
                        const ArchiveLimits& limits = {});

// Writes every entry directly into the folder under its last name component (made safe), so
// that "../x", "/etc/x" and "a/x" all become "x" there; a file of that name is replaced. Files
// are created readable and writable by their owner only, never executable. `written` receives
// the paths created, in archive order. Streams, and stops at the limits (entries, bytes
// actually written).
ArchiveCode UnzipFlat(const QString& archivePath, const QString& folder, QStringList& written,
                      const ArchiveLimits& limits = {});

// The name an entry is written under by UnzipFlat; empty for a folder entry.
QString FlatEntryName(const QString& storedName);

} // namespace quorvane::contacts
