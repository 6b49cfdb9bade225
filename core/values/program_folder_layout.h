#pragma once

#include <QString>
#include <QStringList>

namespace quorvane::core
{

// Where the program's own files come from: the resources built into the program (the start
// pages, the sounds, the local help pages and the templates of resources/).
inline constexpr char kBuiltInResources[] = ":/quorvane";

// Lays out in the program folder every file of the source tree that is missing there, keeping
// the relative paths; files already present (a deployment's own pages, a user's changes) are
// left as they are. Returns the relative paths of the files written. Failures are skipped.
QStringList LayOutProgramFolder(const QString& sourceRoot = QString::fromLatin1(kBuiltInResources));

// The folder of the program's own data files (the local database) below the program folder.
QString ProgramDataFolder();

// The path with its symbolic links, "." and ".." resolved as the system would follow them, for
// a file that may not exist yet (its folders neither); empty when that cannot be said (a
// dangling link, ".." below a folder that does not exist).
QString ResolvedPath(const QString& path);

// Whether path, resolved, lies inside folder, resolved.
bool LiesInsideFolder(const QString& path, const QString& folder);

} // namespace quorvane::core
