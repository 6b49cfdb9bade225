#include "core/frame/mdi_form1_logic.h"
#include "core/values/deployment_settings.h"
#include "core/values/session_state.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane::core;
using namespace quorvane::core::main_window;

TEST(MainWindowSize, FollowsTheScreenWidthInTwips)
{
    struct Case {
        int screenTwips;
        QSize expected;
    };
    const Case cases[] = {{15360, {15360, 11120}},
                          {20000, {15360, 11120}},
                          {15345, {12000, 8580}},
                          {12000, {12000, 8580}}};
    for (const Case& c : cases)
        EXPECT_EQ(WindowSizeTwips(c.screenTwips), c.expected) << c.screenTwips;
    // Fifteen twips to the pixel.
    EXPECT_EQ(main_window::TwipsToPixels(12000), 800);
    EXPECT_EQ(main_window::TwipsToPixels(8580), 572);
    EXPECT_EQ(main_window::TwipsToPixels(15360), 1024);
    EXPECT_EQ(main_window::PixelsToTwips(1024), 15360);
}

TEST(MainWindowStartup, LanguageComesOnlyFromAnExactFR)
{
    const std::pair<const char*, const char*> cases[] = {{"FR", "FRENCH"},  {"fr", "ENGLISH"},
                                                         {"Fr", "ENGLISH"}, {"EN", "ENGLISH"},
                                                         {"0", "ENGLISH"},  {"", "ENGLISH"}};
    for (const auto& [parameters, language] : cases)
        EXPECT_EQ(LanguageOfParameters(QString::fromLatin1(parameters)),
                  QString::fromLatin1(language))
            << parameters;
}

TEST(MainWindowStartup, MissingSettingsTakeTheirDefaults)
{
    QTemporaryDir dir;
    DeploymentSettings::instance().clear();
    DeploymentSettings::instance().set(QStringLiteral("HostedServerDefault"),
                                       QStringLiteral("HOST;1.1.1.1"));
    {
        QSettings empty(dir.filePath(QStringLiteral("empty.ini")), QSettings::IniFormat);
        const StartupSettings s = ReadStartupSettings(empty);
        EXPECT_EQ(s.serverAddressInfo, QStringLiteral("HOST;1.1.1.1"));
        EXPECT_EQ(s.lastServer, QStringLiteral("0"));
        EXPECT_EQ(s.parameters, QStringLiteral("0"));
    }
    {
        // A saved empty address is kept: the key exists.
        QSettings saved(dir.filePath(QStringLiteral("saved.ini")), QSettings::IniFormat);
        saved.setValue(QStringLiteral("Login/LastServerIP"), QString());
        saved.setValue(QStringLiteral("Login/LastServer"), QStringLiteral("SRV"));
        const StartupSettings s = ReadStartupSettings(saved);
        EXPECT_EQ(s.serverAddressInfo, QString());
        EXPECT_EQ(s.lastServer, QStringLiteral("SRV"));
    }
    DeploymentSettings::instance().clear();
}

TEST(MainWindowStartup, StartingValuesOfTheSession)
{
    SessionState s;
    s.CurrentUserID = QStringLiteral("SOMEONE");
    s.LoggedIn = true;
    s.LogoffConfirmed = false;
    s.MaxRetries = 9;
    ApplyStartingValues(
        s, {QStringLiteral("SRV;2.2.2.2"), QStringLiteral("SRV"), QStringLiteral("FR")});
    EXPECT_EQ(s.ServerAddressInfo, QStringLiteral("SRV;2.2.2.2"));
    EXPECT_EQ(s.UiLanguage, QStringLiteral("FRENCH"));
    EXPECT_EQ(s.CurrentUserID, QStringLiteral("_Public_"));
    EXPECT_FALSE(s.LoggedIn);
    EXPECT_TRUE(s.LogoffConfirmed);
    EXPECT_EQ(s.MaxRetries, 3);
    EXPECT_EQ(s.AppTitle, QStringLiteral("Quorvane"));
}

TEST(MainWindowStartup, DirectLoginComparesServerNamesExactly)
{
    DeploymentSettings& d = DeploymentSettings::instance();
    d.clear();
    EXPECT_FALSE(IsDirectLoginServer(QStringLiteral("0")));
    d.set(QStringLiteral("DirectLoginServers"), QStringLiteral("SRV1,SRV2"));
    EXPECT_TRUE(IsDirectLoginServer(QStringLiteral("SRV2")));
    EXPECT_FALSE(IsDirectLoginServer(QStringLiteral("srv2")));
    EXPECT_FALSE(IsDirectLoginServer(QStringLiteral("SRV")));
    EXPECT_FALSE(IsDirectLoginServer(QStringLiteral("0")));
    d.clear();
}

TEST(MainWindowCaption, NamesServerTeamAndUser)
{
    DeploymentSettings& d = DeploymentSettings::instance();
    d.clear();
    d.set(QStringLiteral("HostedServers"), QStringLiteral("HOSTED.EXAMPLE"));
    SessionState s;
    s.CurrentTeam = QStringLiteral("TEAM1");
    s.UserFullName = QStringLiteral("Jean Doe");
    EXPECT_EQ(SessionCaption(s, QStringLiteral(" myserver ")),
              QStringLiteral("[MYSERVER] TEAM1 - Quorvane configured for Jean Doe"));
    EXPECT_EQ(SessionCaption(s, QStringLiteral("hosted.example")),
              QStringLiteral("TEAM1 - Quorvane configured for Jean Doe"));
    s.UiLanguage = QStringLiteral("FRENCH");
    EXPECT_EQ(SessionCaption(s, QStringLiteral("SRV")),
              QStringLiteral("[SRV] TEAM1 - Quorvane configuré pour Jean Doe"));
    s.UserFullName = QStringLiteral("NONE");
    EXPECT_EQ(SessionCaption(s, QStringLiteral("SRV")), QStringLiteral("[SRV] TEAM1 - Quorvane "));
    d.clear();
}

TEST(KnowledgeBase, PageFollowsTeamUserAndConnection)
{
    QTemporaryDir folder;
    const QString formerFolder = ProgramFolder();
    SetProgramFolder(folder.path());
    DeploymentSettings& d = DeploymentSettings::instance();
    d.clear();
    d.set(QStringLiteral("ProductWebSite"), QStringLiteral("https://product.example"));
    d.set(QStringLiteral("HelpWebSite"), QStringLiteral("https://help.example/"));
    d.set(QStringLiteral("TrainingHelpTeams"), QStringLiteral("TRAIN, ACAD*"));
    d.set(QStringLiteral("StabilityHelpTeams"), QStringLiteral("ACADSTAB"));
    const QString local = ProgramPath(QStringLiteral("WebSiteFormation"));

    struct Case {
        const char* team;
        const char* user;
        const char* mode;
        bool localFolder;
        QString page;
    };
    const Case cases[] = {
        {"OTHER", "JDOE", "LAN", true, "https://product.example/Savoir/HotNews.htm"},
        {"TRAIN", "T001-A", "NET", false,
         "https://help.example/Formation/BaseSavoir/SW1Accueil.htm"},
        {"TRAIN", "JDOE", "NET", false,
         "https://help.example/Formation/BaseSavoir/SW1AccueilComplet.htm"},
        {"TRAIN", "JDOE", "NET", true,
         "https://help.example/Formation/BaseSavoir/SW1AccueilComplet.htm"},
        {"TRAIN", "JDOE", "LAN", false,
         "https://help.example/Formation/BaseSavoir/SW1AccueilComplet.htm"},
        {"TRAIN", "T001-A", "LAN", true, local + "/Formation/BaseSavoir/SW1Accueil.htm"},
        // A whole code matches only itself; an entry ending with "*" is a prefix.
        {"TRAIN2", "JDOE", "LAN", true, "https://product.example/Savoir/HotNews.htm"},
        {"ACAD7", "JDOE", "NET", false,
         "https://help.example/Formation/BaseSavoir/SW1AccueilComplet.htm"},
        // Matching both lists: the stability page wins.
        {"ACADSTAB", "JDOE", "NET", false, "https://help.example/Stabilite/Aide/Accueil.htm"},
        {"ACADSTAB", "JDOE", "LAN", true, local + "/Stabilite/Aide/Accueil.htm"},
    };
    for (const Case& c : cases) {
        if (c.localFolder)
            QDir().mkpath(local);
        else
            QDir(local).removeRecursively();
        SessionState s;
        s.CurrentTeam = QString::fromLatin1(c.team);
        s.CurrentUserID = QString::fromLatin1(c.user);
        s.ConnectionMode = QString::fromLatin1(c.mode);
        EXPECT_EQ(KnowledgeBasePage(s), c.page) << c.team << " " << c.user << " " << c.mode;
    }
    // Without web sites of its own, a deployment shows the local copies, whatever the mode.
    d.set(QStringLiteral("ProductWebSite"), QString());
    d.set(QStringLiteral("HelpWebSite"), QStringLiteral("  "));
    QDir().mkpath(local);
    const Case withoutSites[] = {
        {"OTHER", "JDOE", "NET", true,
         ProgramPath(QStringLiteral("WebSiteQuorvane")) + "/Savoir/HotNews.htm"},
        {"TRAIN", "JDOE", "NET", true, local + "/Formation/BaseSavoir/SW1AccueilComplet.htm"},
        {"ACADSTAB", "JDOE", "NET", true, local + "/Stabilite/Aide/Accueil.htm"},
    };
    for (const Case& c : withoutSites) {
        SessionState s;
        s.CurrentTeam = QString::fromLatin1(c.team);
        s.CurrentUserID = QString::fromLatin1(c.user);
        s.ConnectionMode = QString::fromLatin1(c.mode);
        EXPECT_EQ(KnowledgeBasePage(s), c.page) << c.team;
    }
    SessionState s;
    s.CurrentTeam = QStringLiteral("TEAM1");
    EXPECT_EQ(KnowledgeBaseTitle(s), QStringLiteral("Knowledge Base for Team TEAM1"));
    s.UiLanguage = QStringLiteral("FRENCH");
    EXPECT_EQ(KnowledgeBaseTitle(s), QStringLiteral("Base de Savoir pour l'Équipe TEAM1"));
    d.clear();
    SetProgramFolder(formerFolder);
}
