/*
 * Works out the main window's starting values, size, captions and knowledge-base page without
 * touching a widget. ReadStartupSettings fills a StartupSettings from the stored "Login" group,
 * and ApplyStartingValues carries the address and language into the session; the last server stays
 * with the caller, which hands it to IsDirectLoginServer. The caption and page functions read the
 * session later and check its team, or the server text they are given, against lists in the shared
 * DeploymentSettings. Only ApplyStartingValues changes the session.
 */
#include "core/frame/mdi_form1_logic.h"

#include "core/frame/mdi_form1_texts.h"
#include "core/values/deployment_settings.h"
#include "core/values/session_state.h"

#include <QDir>
#include <QSettings>
#include <cmath>

namespace quorvane::core::main_window
{

QSize WindowSizeTwips(int screenWidthTwips)
{
    // At fifteen twips to a pixel, a screen 1024 pixels wide gives exactly 15360 and the large
    // size. One of 1023 pixels gives 15345 and the small size, 800 by 572 pixels.
    if (screenWidthTwips >= 15360)
        return {15360, 11120};
    return {12000, 8580};
}

StartupSettings ReadStartupSettings(QSettings& settings)
{
    StartupSettings r;
    settings.beginGroup(QStringLiteral("Login"));
    // Only a missing key falls back to the deployment's address; an address stored as empty text
    // is kept.
    if (settings.contains(QStringLiteral("LastServerIP")))
        r.serverAddressInfo = settings.value(QStringLiteral("LastServerIP")).toString();
    else
        r.serverAddressInfo =
            DeploymentSettings::instance().value(QStringLiteral("HostedServerDefault"));
    r.lastServer = settings.value(QStringLiteral("LastServer"), QStringLiteral("0")).toString();
    r.parameters = settings.value(QStringLiteral("Parameters"), QStringLiteral("0")).toString();
    // Ends the "Login" prefix, which would otherwise stay on the caller's settings object and
    // change its later keys.
    settings.endGroup();
    return r;
}

StartupSettings ReadStartupSettings()
{
    QSettings settings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
    return ReadStartupSettings(settings);
}

QString LanguageOfParameters(const QString& parameters)
{
    // The comparison is exact, so "fr" and the "0" of a missing setting both give English.
    return parameters == QLatin1String("FR") ? QStringLiteral("FRENCH") : QStringLiteral("ENGLISH");
}

void ApplyStartingValues(SessionState& s, const StartupSettings& settings)
{
    s.ServerAddressInfo = settings.serverAddressInfo;
    s.UiLanguage = LanguageOfParameters(settings.parameters);
    s.LogoffConfirmed = true;
    s.CurrentUserID = QStringLiteral("_Public_");
    s.AppTitle = QStringLiteral("Quorvane");
    s.MaxRetries = 3;
    s.LoggedIn = false;
}

bool IsDirectLoginServer(const QString& lastServer)
{
    return DeploymentSettings::instance().contains(QStringLiteral("DirectLoginServers"),
                                                   lastServer);
}

QString LoginHint(const QString& uiLanguage)
{
    return uiLanguage == QLatin1String("FRENCH") ? kLoginHint.french : kLoginHint.english;
}

QString SessionCaption(const SessionState& s, const QString& serverText)
{
    QString caption;
    // The lookup and the caption both use the trimmed upper-case form. For a server that is not
    // hosted, " srv1 " with team T1 and user name "NONE" gives "[SRV1] T1 - Quorvane ".
    const QString server = serverText.trimmed().toUpper();
    if (!DeploymentSettings::instance().contains(QStringLiteral("HostedServers"), server))
        caption = QLatin1Char('[') + server + QStringLiteral("] ");
    caption += s.CurrentTeam + QStringLiteral(" - Quorvane ");
    if (s.UserFullName != QLatin1String("NONE"))
        caption += s.tr(kConfiguredFor.french, kConfiguredFor.english) + s.UserFullName;
    return caption;
}

namespace
{
QString joinUrl(const QString& base, const QString& page)
{
    QString b = base;
    // Strips every trailing slash so that exactly one separates the parts: "site//" and "a.htm"
    // give "site/a.htm".
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    return b + QLatin1Char('/') + page;
}

// An entry that ends with "*" is a prefix of team codes; any other entry is a whole code.
bool matchesTeamList(const QString& key, const QString& team)
{
    for (const QString& entry : DeploymentSettings::instance().list(key)) {
        if (entry.endsWith(QLatin1Char('*'))) {
            const QString prefix = entry.chopped(1);
            // "AB*" matches "AB" and "AB12". A lone "*" leaves an empty prefix, which every team
            // starts with, so it is made to match none.
            if (!prefix.isEmpty() && team.startsWith(prefix))
                return true;
        } else if (team == entry) {
            return true;
        }
    }
    return false;
}
} // namespace

QString KnowledgeBasePage(const SessionState& s)
{
    const DeploymentSettings& d = DeploymentSettings::instance();
    const QString localRoot = ProgramPath(QStringLiteral("WebSiteFormation"));
    const bool useLocal = QDir(localRoot).exists() && s.ConnectionMode == QLatin1String("LAN");
    // A deployment without a web site of its own has the local copies the installation laid
    // out, as the start page does.
    const QString productSite = d.value(QStringLiteral("ProductWebSite")).trimmed();
    const QString productBase =
        productSite.isEmpty() ? ProgramPath(QStringLiteral("WebSiteQuorvane")) : productSite;
    const QString helpSite = d.value(QStringLiteral("HelpWebSite")).trimmed();
    // The local folder serves a LAN session when it exists. It is also the fallback without a help
    // site, and then its existence is not checked.
    const QString helpBase = useLocal || helpSite.isEmpty() ? localRoot : helpSite;

    // The choices below overwrite one another, so the last match wins: a team on both lists gets
    // the stability page.
    QString page = joinUrl(productBase, QStringLiteral("Savoir/HotNews.htm"));
    if (matchesTeamList(QStringLiteral("TrainingHelpTeams"), s.CurrentTeam)) {
        const QString base = joinUrl(helpBase, QStringLiteral("Formation/BaseSavoir/SW1Accueil"));
        const QString& user = s.CurrentUserID;
        // The length test comes first so that at(4) stays in range. "T123-7" gets SW1Accueil.htm,
        // while "T12-7" has its dash one place too early and gets SW1AccueilComplet.htm.
        const bool shortGuide =
            user.size() >= 5 && user.at(0) == QLatin1Char('T') && user.at(4) == QLatin1Char('-');
        page = base + (shortGuide ? QStringLiteral(".htm") : QStringLiteral("Complet.htm"));
    }
    if (d.contains(QStringLiteral("StabilityHelpTeams"), s.CurrentTeam))
        page = joinUrl(helpBase, QStringLiteral("Stabilite/Aide/Accueil.htm"));
    return page;
}

QString KnowledgeBaseTitle(const SessionState& s)
{
    return s.tr(kKnowledgeBaseTitle.french, kKnowledgeBaseTitle.english) + s.CurrentTeam;
}

} // namespace quorvane::core::main_window
