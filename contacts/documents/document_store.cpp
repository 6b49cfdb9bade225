#include "contacts/documents/document_store.h"

#include "core/values/deployment_settings.h"
#include "core/values/password_protection.h"
#include "core/values/session_state.h"
#include "shared_windows/user_output_folder.h"

#include <QDir>
#include <QFileInfo>

namespace quorvane::contacts
{

using shared_windows::SafePathComponent;

namespace
{

int& ftpPortOverride()
{
    static int port = 0;
    return port;
}

std::optional<core::FtpLimits>& limitsOverride()
{
    static std::optional<core::FtpLimits> limits;
    return limits;
}

bool hasParentStep(const QString& path)
{
    const QStringList parts =
        QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return parts.contains(QStringLiteral(".."));
}

} // namespace

StoreRoot StoreRoot::read(const QString& root)
{
    StoreRoot r;
    if (root.trimmed().isEmpty())
        return r;
    if (root.startsWith(QLatin1String("\\\\")) ||
        (root.size() > 1 && root.at(1) == QLatin1Char(':'))) {
        r.road = StoreRoad::Share;
        r.shareSeparator = QLatin1Char('\\');
        r.shareFolder = QString(root).replace(QLatin1Char('\\'), QLatin1Char('/'));
    } else if (root.startsWith(QLatin1Char('/'))) {
        r.road = StoreRoad::Share;
        r.shareFolder = root;
    }
    if (r.road == StoreRoad::Share) {
        if (!r.shareFolder.endsWith(QLatin1Char('/')))
            r.shareFolder += QLatin1Char('/');
        return r;
    }
    r.road = StoreRoad::Ftp;
    const QString slashed = QString(root).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype cut = slashed.indexOf(QLatin1Char('/'));
    r.host = cut < 0 ? slashed : slashed.left(cut);
    r.folderPath = cut < 0 ? QString() : slashed.mid(cut + 1);
    if (!r.folderPath.endsWith(QLatin1Char('/')))
        r.folderPath += QLatin1Char('/');
    return r;
}

QString TypeFolder(const core::SessionState& session, const QString& typeDisplay)
{
    for (int slot = 10; slot <= 150; ++slot)
        if (session.ContactTypeNames[size_t(slot)] == typeDisplay)
            return SafePathComponent(session.ContactTypeNamesFr[size_t(slot)]);
    return QString();
}

QString VersionFileName(const VersionNameParts& p)
{
    return SafePathComponent(p.team) + QLatin1Char('[') + SafePathComponent(p.typeDisplay) +
           QLatin1Char(']') + p.stamp.toString(QStringLiteral("yyyyMMddHHmmss")) +
           QLatin1Char('_') + SafePathComponent(p.number) + QStringLiteral("_by_") +
           SafePathComponent(p.user) + QStringLiteral(".zip");
}

VersionTarget VersionTargetOf(const StoreRoot& root, const QString& typeFolder,
                              const QString& versionName)
{
    VersionTarget t;
    if (root.road == StoreRoad::Share) {
        t.localPath = root.shareFolder + typeFolder + QLatin1Char('/') + versionName;
        t.storedName = t.localPath;
        if (root.shareSeparator == QLatin1Char('\\'))
            t.storedName.replace(QLatin1Char('/'), QLatin1Char('\\'));
    } else if (root.road == StoreRoad::Ftp) {
        t.storedName = root.folderPath + typeFolder + QLatin1Char('/') + versionName;
    }
    return t;
}

QString RemotePathOf(const StoreRoot& root, const QString& storedName)
{
    if (storedName.isEmpty() || hasParentStep(storedName))
        return QString();
    const qsizetype at = storedName.indexOf(QLatin1String("/Document"));
    if (at < 0)
        return storedName;
    return (root.folderPath + storedName.mid(at + 1)).left(999);
}

QString SharePathOf(const StoreRoot& root, const QString& storedName)
{
    if (root.road != StoreRoad::Share || storedName.isEmpty() || hasParentStep(storedName) ||
        !QDir::isAbsolutePath(root.shareFolder))
        return QString();
    const QString local = QString(storedName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!local.startsWith(root.shareFolder))
        return QString();
    return local;
}

QString WorkFolder(const QString& team)
{
    const QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QString folder = core::ProgramFolder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QDir dir;
    if (!QFileInfo::exists(folder) && !dir.mkdir(folder, ownerOnly))
        return QString();
    for (const QString& level : {SafePathComponent(team), QStringLiteral("Downloads")}) {
        folder += level + QLatin1Char('/');
        if (!QFileInfo::exists(folder) && !dir.mkdir(folder, ownerOnly))
            return QString();
    }
    return folder;
}

core::FtpEndpoint StoreEndpoint(const core::SessionState& session, const StoreRoot& root)
{
    core::FtpEndpoint e;
    e.host = root.host;
    e.port = ftpPortOverride() > 0 ? ftpPortOverride() : 21;
    e.user = session.DocFtpUserID;
    e.password = core::UnprotectCredential(session.DocFtpPassword);
    return e;
}

void SetDocumentFtpPortForTests(int port)
{
    ftpPortOverride() = port;
}

core::FtpLimits DocumentFtpLimits()
{
    return limitsOverride() ? *limitsOverride() : core::FtpLimits{};
}

void SetDocumentFtpLimitsForTests(const core::FtpLimits* limits)
{
    if (limits)
        limitsOverride() = *limits;
    else
        limitsOverride().reset();
}

} // namespace quorvane::contacts
