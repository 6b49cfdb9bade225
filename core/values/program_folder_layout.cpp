/*
 * Fills the program folder from a source tree and works out where a path really leads.
 * ResolvedPath lets the system resolve the part that exists and appends the rest by name, giving
 * an empty text when the result would be uncertain. LiesInsideFolder compares two such results and
 * takes an empty one as not inside.
 */
#include "core/values/program_folder_layout.h"

#include "core/values/deployment_settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace quorvane::core
{

QStringList LayOutProgramFolder(const QString& sourceRoot)
{
    QStringList written;
    const QDir source(sourceRoot);
    if (!source.exists())
        return written;
    const QString target = ProgramFolder();
    QDirIterator it(sourceRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString relative = source.relativeFilePath(from);
        // Joined without a separator, so ProgramFolder() has to end with one.
        const QString to = target + relative;
        if (QFileInfo::exists(to))
            continue;
        if (!QDir().mkpath(QFileInfo(to).absolutePath()))
            continue;
        if (!QFile::copy(from, to))
            continue;
        // Copies out of the built-in resources come read-only.
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                      QFile::ReadOther);
        written.append(relative);
    }
    // QDirIterator promises no order; sorting makes the result repeatable.
    written.sort();
    return written;
}

QString ProgramDataFolder()
{
    return ProgramPath(QStringLiteral("MSDE2000/Data"));
}

QString ResolvedPath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    // Not cleaned first: "link/.." means where the system goes, not what the text suggests.
    const QString absolute = QDir::isAbsolutePath(path)
                                 ? QDir::fromNativeSeparators(path)
                                 : QDir::currentPath() + QLatin1Char('/') + path;
    const QStringList parts = absolute.split(QLatin1Char('/'));
    // The longest start of the path that exists, resolved by the system itself.
    int existing = int(parts.size());
    QString head;
    // Drops one part at a time from the end. If only "/data" exists of "/data/new/x.txt", the
    // search stops at two parts ("" and "data"), and "new" and "x.txt" are appended below.
    for (; existing > 0; --existing) {
        const QString candidate = parts.mid(0, existing).join(QLatin1Char('/'));
        // The leading slash splits into an empty first part, so an empty candidate stands for the
        // root.
        const QFileInfo f(candidate.isEmpty() ? QStringLiteral("/") : candidate);
        if (f.exists()) {
            head = f.canonicalFilePath();
            break;
        }
    }
    if (head.isEmpty())
        return QString();
    // What follows does not exist: no link can hide there, but a dangling one can.
    for (int i = existing; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return QString();
        const QString next =
            (head.endsWith(QLatin1Char('/')) ? head : head + QLatin1Char('/')) + part;
        // exists() follows links and is false for a dangling one, so such a link ends up here;
        // isSymLink looks at the link itself.
        if (QFileInfo(next).isSymLink())
            return QString();
        head = next;
    }
    return head;
}

bool LiesInsideFolder(const QString& path, const QString& folder)
{
    const QString p = ResolvedPath(path);
    QString f = ResolvedPath(folder);
    if (p.isEmpty() || f.isEmpty())
        return false;
    // The closing slash keeps "/data/app2/x" from counting as inside "/data/app". It also means
    // that a folder is not inside itself.
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return p.startsWith(f);
}

} // namespace quorvane::core
