/*
 * Looks for a plugin's file in a fixed list of folders, then loads it and resolves its entry
 * function, setting the reason only on failure.
 */
#include "core/values/plugin_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace quorvane::core
{

QString FindPluginFile(const QString& name)
{
    const QString file = name + QStringLiteral(".so");
    QStringList folders;
    // applicationDirPath needs an application object; before there is one, only the build folder
    // is searched, if it was compiled in.
    if (QCoreApplication::instance()) {
        const QString here = QCoreApplication::applicationDirPath();
        folders << here + QStringLiteral("/plugins") << here + QStringLiteral("/../plugins")
                << here + QStringLiteral("/../lib/quorvane");
    }
#ifdef QUORVANE_PLUGIN_BUILD_DIR
    folders << QStringLiteral(QUORVANE_PLUGIN_BUILD_DIR);
#endif
    // The first file found wins, so a plugin beside the program hides one of the same name in a
    // later folder.
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder).filePath(file));
        if (candidate.isFile())
            return candidate.canonicalFilePath();
    }
    return QString();
}

PluginFunction PluginEntry(const QString& name, const char* entry, QString& reason)
{
    const QString file = FindPluginFile(name);
    if (file.isEmpty()) {
        reason = QStringLiteral("the plugin %1 is not installed").arg(name);
        return nullptr;
    }
    // A QLibrary leaves the library loaded when it goes: its functions stay callable.
    QLibrary library(file);
    if (!library.load()) {
        reason = library.errorString();
        return nullptr;
    }
    // The generic pointer must be cast back to the entry's real signature before it is called, as
    // PluginTable does.
    const PluginFunction f = library.resolve(entry);
    if (!f)
        reason = library.errorString();
    return f;
}

} // namespace quorvane::core
