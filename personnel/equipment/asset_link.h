#pragma once

#include <QString>
#include <QUrl>
#include <array>

namespace quorvane::personnel
{

// Where an equipment item's link leads once rewritten.
struct AssetLink {
    enum class Kind { Nothing, File, Web };
    Kind kind = Kind::Nothing;
    // The link as rewritten: a file or folder with backslashes, or a web address.
    QString target;
    // Files: the target up to and including its last backslash.
    QString workingFolder;
};

// The link box's text rewritten: a leading "web" (any case) dropped; a "1//", "1\\" (2, 3)
// prefix replaced by the team's web root of that number, joined by the prefix's separator
// unless the root ends with one, and followed by at most 99 characters of the rest; a link that
// begins with two slashes or two backslashes, or holds ":\", names a file (slashes turned into
// backslashes); anything else is a web address. An empty text leads nowhere.
AssetLink RewriteAssetLink(const QString& typed, const std::array<QString, 4>& webRoots);

// The address the desktop opens for a file target: a share ("\\server\share\x") as an smb:
// address, anything else as a file: address.
QUrl FileLinkUrl(const QString& target);

// Whether the file target names a program or a launcher by its ending (".exe", ".sh",
// ".desktop" and the like), which the section never hands to the desktop.
bool NamesAProgram(const QString& target);

} // namespace quorvane::personnel
