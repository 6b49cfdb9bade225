#pragma once

#include "core/net/ftp_transfer.h"

#include <QDateTime>
#include <QString>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::contacts
{

// Which road a store root takes.
enum class StoreRoad { None, Share, Ftp };

// The team's document store root (DocFtpRootURL), read once for the upload, the download and
// the log's fetch alike.
struct StoreRoot {
    StoreRoad road = StoreRoad::None;
    // Share road: the folder as this system reaches it, ending with "/"; the separator of
    // stored names is "\" for the "\\" and drive-letter forms and "/" for a folder of this system.
    QString shareFolder;
    QChar shareSeparator = QLatin1Char('/');
    // FTP road: the host, and the folder path ending with "/" ("/" alone is the server's top
    // folder, anything else lies below the login folder).
    QString host;
    QString folderPath;

    // Blank after trimming: no store. "\\…" or "?:…": a share; "/…": a folder of this system;
    // anything else a host, "/" or "\" and a folder path (a host alone counts as "host/").
    static StoreRoot read(const QString& root);
};

// The type folder of a card's type: the French name of the first slot 10 to 150 whose display
// name is the card's type text, made safe as a path component; empty when none.
QString TypeFolder(const core::SessionState& session, const QString& typeDisplay);

// The pieces of a version file's name.
struct VersionNameParts {
    QString team;
    QString typeDisplay;
    QDateTime stamp;
    QString number;
    QString user;
};

// team "[" type "]" yyyymmddhhnnss "_" number "_by_" user ".zip", each piece from data made
// safe as a path component.
QString VersionFileName(const VersionNameParts& parts);

// Where a version goes: the path on the store and the name the log keeps.
struct VersionTarget {
    QString storedName; // share: the full path; FTP: folder path, type folder, "/", name
    QString localPath;  // share: the file as this system opens it
};
VersionTarget VersionTargetOf(const StoreRoot& root, const QString& typeFolder,
                              const QString& versionName);

// The remote path of a logged FTP version under the root's present folder path: from the
// stored name's "/Document" on, below the folder path; a stored name without it is used
// unchanged. Empty when the stored name is empty or climbs out with "..".
QString RemotePathOf(const StoreRoot& root, const QString& storedName);
// The local file of a logged share version: only when it lies inside the share folder without
// any "..": empty otherwise.
QString SharePathOf(const StoreRoot& root, const QString& storedName);

// The work folder: ProgramFolder, the team (made safe) and "Downloads", each missing level
// created for its owner only. Ends with "/"; empty when it could not be created.
QString WorkFolder(const QString& team);

// The FTP account of the session's store, with the password decrypted for this one transfer.
core::FtpEndpoint StoreEndpoint(const core::SessionState& session, const StoreRoot& root);
// Tests reach their own server's port; the product always uses 21. 0 restores 21.
void SetDocumentFtpPortForTests(int port);
// The bounds of every document transfer.
core::FtpLimits DocumentFtpLimits();
void SetDocumentFtpLimitsForTests(const core::FtpLimits* limits);

} // namespace quorvane::contacts
