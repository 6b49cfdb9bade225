#pragma once

#include <QString>
#include <array>

namespace quorvane::contacts
{

// What the card's web field names once its forms are read: a file (a network path or a path
// with a drive) that the desktop opens, or a web address for the knowledge-base viewer.
// Nothing here runs anything.
struct WebLink {
    bool file = false;
    QString target;
    // For a file: the text up to and including its last "\".
    QString workingFolder;
};

// Reads the trimmed web field: a leading "WEB" (any case) is dropped, "1//".."3//" and
// "1\\".."3\\" refer to the team's web roots.
WebLink ReadWebLink(const QString& trimmedText, const std::array<QString, 4>& webRoots);

} // namespace quorvane::contacts
