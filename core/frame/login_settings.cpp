#include "core/frame/login_settings.h"

#include <QSettings>

namespace quorvane::core
{

LoginSettings::Saved LoginSettings::read()
{
    QSettings settings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
    settings.beginGroup(QStringLiteral("Login"));
    Saved saved;
    saved.parameters = settings.value(QStringLiteral("Parameters"), QStringLiteral("0")).toString();
    saved.lastServer = settings.value(QStringLiteral("LastServer"), QStringLiteral("0")).toString();
    saved.lastTeam = settings.value(QStringLiteral("LastTeam"), QStringLiteral("0")).toString();
    saved.lastUserId = settings.value(QStringLiteral("LastUserID"), QString()).toString();
    return saved;
}

void LoginSettings::save(bool french, const QString& serverName, const QString& team,
                         const QString& serverAddressInfo, const QString& userId)
{
    QSettings settings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
    settings.beginGroup(QStringLiteral("Login"));
    settings.setValue(QStringLiteral("Parameters"),
                      french ? QStringLiteral("FR") : QStringLiteral("EN"));
    settings.setValue(QStringLiteral("LastServer"), serverName);
    settings.setValue(QStringLiteral("LastTeam"), team);
    settings.setValue(QStringLiteral("LastServerIP"), serverAddressInfo);
    settings.setValue(QStringLiteral("LastUserID"), userId);
    settings.endGroup();
    settings.sync();
}

} // namespace quorvane::core
