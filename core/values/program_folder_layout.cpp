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
    written.sort();
    return written;
}

} // namespace quorvane::core
