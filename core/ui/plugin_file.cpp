/*
 * Tries a short list of folders in order and returns the first one's .so file that exists.
 */
#include "core/ui/plugin_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace quorvane::core
{

QString FindPluginFile(const QString& name)
{
    const QString file = name + QStringLiteral(".so");
    QStringList folders;
    // The program's folder is known only once the application object exists; without it these
    // three places are left out.
    if (QCoreApplication::instance()) {
        const QString here = QCoreApplication::applicationDirPath();
        folders << here + QStringLiteral("/plugins") << here + QStringLiteral("/../plugins")
                << here + QStringLiteral("/../lib/quorvane");
    }
#ifdef QUORVANE_PLUGIN_BUILD_DIR
    folders << QStringLiteral(QUORVANE_PLUGIN_BUILD_DIR);
#endif
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder).filePath(file));
        // The canonical path has its ".." parts and symbolic links resolved.
        if (candidate.isFile())
            return candidate.canonicalFilePath();
    }
    return QString();
}

} // namespace quorvane::core
