// The main menu's knowledge base, as the program lays out its folder and wires the viewer: the
// entry shows its page, and the pages that page links to open in the viewer too.
#include "app/program_setup.h"
#include "core/frame/tests/frame_fixture.h"
#include "core/testing/web_page_probe.h"
#include "core/values/program_folder_layout.h"
#include "shared_windows/reports/savoir_form.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::testing::EvaluateUntil;

namespace
{

// A file that can't be opened reads as an empty string, which then yields an empty title.
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The dot does not match a line break, so the title has to stand on one line. Without a match
// captured(1) is empty, which the first test rules out before it compares anything.
QString titleOf(const QString& path)
{
    static const QRegularExpression title(QStringLiteral("<title>(.*)</title>"));
    return title.match(fileText(path)).captured(1);
}

class KnowledgeBase : public quorvane::testing::FrameFixture
{
protected:
    // No login takes place in these tests, so the team is set by hand; the window titles checked
    // below contain it.
    void SetUp() override
    {
        FrameFixture::SetUp();
        app::SetUpProgram();
        LayOutProgramFolder();
        Session().CurrentTeam = QStringLiteral("TEAM1");
    }

    // Goes through the menu entry, so the wiring done by SetUpProgram is part of what is tested.
    // The result is null if no such window opened.
    shared_windows::SavoirForm* openEntry()
    {
        choose("menuSavoir");
        return qobject_cast<shared_windows::SavoirForm*>(
            main->FindChildWindow(QStringLiteral("SavoirForm")));
    }
};

} // namespace

TEST_F(KnowledgeBase, TheEntryShowsItsPageInBothLanguages)
{
    const QString page = ProgramPath(QStringLiteral("WebSiteQuorvane/Savoir/HotNews.htm"));
    const QString title = titleOf(page);
    ASSERT_FALSE(title.isEmpty()) << page.toStdString();
    // The stored setting and the session's language are spelled differently: "EN" must become
    // "ENGLISH", and "FR" must become "FRENCH".
    const struct {
        const char* language;
        const char* setting;
        QString windowTitle;
    } cases[] = {{"ENGLISH", "EN", QStringLiteral("Knowledge Base for Team TEAM1")},
                 {"FRENCH", "FR", QStringLiteral("Base de Savoir pour l'Équipe TEAM1")}};
    for (const auto& c : cases) {
        // The language the last login saved, as the program starts with it.
        setLoginSetting(QStringLiteral("Parameters"), QString::fromLatin1(c.setting));
        startMain();
        ASSERT_EQ(Session().UiLanguage, QString::fromLatin1(c.language));
        shared_windows::SavoirForm* viewer = openEntry();
        ASSERT_TRUE(viewer) << c.language;
        EXPECT_EQ(viewer->windowTitle(), c.windowTitle);
        // The page loads asynchronously, so the title is polled for. Comparing the returned value
        // again makes a failure show the title actually found.
        EXPECT_EQ(EvaluateUntil(viewer->browser(), QStringLiteral("document.title"), title), title)
            << c.language;
        EXPECT_EQ(viewer->browser()->url(), QUrl::fromLocalFile(page));
    }
}

TEST_F(KnowledgeBase, ThePagesItLinksToOpen)
{
    startMain();
    shared_windows::SavoirForm* viewer = openEntry();
    ASSERT_TRUE(viewer);
    WebView* view = viewer->browser();
    const QString page = ProgramPath(QStringLiteral("WebSiteQuorvane/Savoir/HotNews.htm"));
    // The page must be in place before the loop, because the clicks look for their links in it.
    ASSERT_EQ(EvaluateUntil(view, QStringLiteral("document.title"), titleOf(page)), titleOf(page));

    // Every double-quoted href counts as a link to a file. It is resolved against the page's own
    // folder, so "../A/b.htm" in Savoir becomes WebSiteQuorvane/A/b.htm, and a full web address
    // would fail the exists check.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
    int links = 0;
    for (const QRegularExpressionMatch& m : link.globalMatch(fileText(page))) {
        const QString href = m.captured(1);
        const QString target = QDir::cleanPath(QFileInfo(page).absolutePath() + '/' + href);
        SCOPED_TRACE(href.toStdString());
        ASSERT_TRUE(QFileInfo::exists(target)) << target.toStdString();
        ++links;
        // Clicked as a person would, from the knowledge base's page.
        view->runJavaScript(
            QStringLiteral("document.querySelector('a[href=\"%1\"]').click()").arg(href));
        // The path is checked before the title, since two pages with the same title could not be
        // told apart by title alone.
        EXPECT_EQ(EvaluateUntil(view, QStringLiteral("location.pathname"), target).toStdString(),
                  target.toStdString());
        EXPECT_EQ(EvaluateUntil(view, QStringLiteral("document.title"), titleOf(target)),
                  titleOf(target));
        // A link clicked by script replaces the page in the history: the page is opened again.
        view->load(QUrl::fromLocalFile(page));
        ASSERT_EQ(EvaluateUntil(view, QStringLiteral("location.pathname"), page).toStdString(),
                  page.toStdString());
    }
    // Without this, a page in which the pattern finds no link would pass with the loop never
    // entered.
    EXPECT_GT(links, 0);
}
