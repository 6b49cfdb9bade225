#include "contacts/documents/document_archive.h"

#include "contacts/documents/document_texts.h"
#include "shared_windows/user_output_folder.h"

#include <QFile>
#include <QFileInfo>
#include <limits>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <vector>

namespace quorvane::contacts
{

namespace
{

constexpr qint64 kChunk = 64 * 1024;
const QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

enum class Copy { Done, ReadFailed, WriteFailed, OverBudget };

// Copies to the end of `from`, at most `budget` bytes.
Copy copyStream(QIODevice& from, QIODevice& to, qint64& budget)
{
    std::vector<char> buffer(kChunk);
    for (;;) {
        const qint64 n = from.read(buffer.data(), kChunk);
        if (n < 0)
            return Copy::ReadFailed;
        if (n == 0)
            return Copy::Done;
        if (n > budget)
            return Copy::OverBudget;
        budget -= n;
        if (to.write(buffer.data(), n) != n)
            return Copy::WriteFailed;
    }
}

} // namespace

QString DocumentArchiveDescription(ArchiveCode code)
{
    return DocumentTexts::archiveDescription(int(code));
}

QString FlatEntryName(const QString& storedName)
{
    QString name = storedName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return shared_windows::SafePathComponent(name);
}

ArchiveCode ZipOneFile(const QString& archivePath, const QString& sourcePath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return ArchiveCode::SourceUnreadable;
    QFile::remove(archivePath);
    {
        // The archive's first byte is already its owner's alone.
        QFile create(archivePath);
        if (!create.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile))
            return ArchiveCode::ArchiveNotCreated;
    }
    QuaZip zip(archivePath);
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        return ArchiveCode::ArchiveNotCreated;
    QuaZipFile entry(&zip);
    const QString name = FlatEntryName(QFileInfo(sourcePath).fileName());
    QuaZipNewInfo info(name, sourcePath);
    info.setPermissions(kOwnerFile);
    if (!entry.open(QIODevice::WriteOnly, info))
        return ArchiveCode::ArchiveNotCreated;
    qint64 budget = std::numeric_limits<qint64>::max();
    const Copy copied = copyStream(source, entry, budget);
    entry.close();
    const bool closed = entry.getZipError() == 0;
    zip.close();
    if (copied == Copy::ReadFailed)
        return ArchiveCode::SourceUnreadable;
    if (copied != Copy::Done)
        return ArchiveCode::ArchiveNotCreated;
    if (!closed || zip.getZipError() != 0)
        return ArchiveCode::ArchiveNotCreated;
    return ArchiveCode::Ok;
}

ArchiveCode ListArchive(const QString& archivePath, QStringList& names, const ArchiveLimits& limits)
{
    names.clear();
    QuaZip zip(archivePath);
    if (!zip.open(QuaZip::mdUnzip))
        return ArchiveCode::ArchiveUnreadable;
    if (zip.getEntriesCount() > limits.maxEntries)
        return ArchiveCode::TooManyEntries;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile())
        names.append(zip.getCurrentFileName());
    if (zip.getZipError() != 0)
        return ArchiveCode::ArchiveUnreadable;
    return ArchiveCode::Ok;
}

ArchiveCode UnzipFlat(const QString& archivePath, const QString& folder, QStringList& written,
                      const ArchiveLimits& limits)
{
    written.clear();
    QuaZip zip(archivePath);
    if (!zip.open(QuaZip::mdUnzip))
        return ArchiveCode::ArchiveUnreadable;
    if (zip.getEntriesCount() > limits.maxEntries)
        return ArchiveCode::TooManyEntries;
    QString base = folder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    qint64 budget = limits.maxBytes;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return ArchiveCode::ArchiveUnreadable;
        const QString name = FlatEntryName(info.name);
        if (name.isEmpty())
            continue;
        if (qint64(info.uncompressedSize) > budget)
            return ArchiveCode::TooLarge;
        QuaZipFile in(&zip);
        if (!in.open(QIODevice::ReadOnly))
            return ArchiveCode::ArchiveUnreadable;
        const QString path = base + name;
        QFile::remove(path);
        QFile out(path);
        // NewOnly: never through a link left in the folder.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile))
            return ArchiveCode::EntryNotWritten;
        const Copy copied = copyStream(in, out, budget);
        const bool flushed = out.flush();
        out.close();
        in.close();
        if (copied != Copy::Done || !flushed || in.getZipError() != 0) {
            QFile::remove(path);
            if (copied == Copy::OverBudget)
                return ArchiveCode::TooLarge;
            if (copied == Copy::WriteFailed || !flushed)
                return ArchiveCode::EntryNotWritten;
            return ArchiveCode::ArchiveUnreadable;
        }
        written.append(path);
    }
    if (zip.getZipError() != 0)
        return ArchiveCode::ArchiveUnreadable;
    return ArchiveCode::Ok;
}

} // namespace quorvane::contacts
