// A computer where the web engine cannot start: the program goes on, and the start page and the
// viewer say so plainly in the user's language.
#include "app/program_setup.h"
#include "core/frame/browser_form.h"
#include "core/frame/tests/frame_fixture.h"
#include "core/ui/web_view_texts.h"
#include "core/values/program_folder_layout.h"
#include "shared_windows/reports/savoir_form.h"

#include <QLabel>

using namespace quorvane;
using namespace quorvane::core;

namespace
{

class WithoutWebEngine : public quorvane::testing::FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // Before any page view: the whole program runs without the engine.
        WebView::SetEnginePluginPath(programFolder() +
                                     QStringLiteral("/no/quorvane_web_engine.so"));
        app::SetUpProgram();
        LayOutProgramFolder();
        Session().CurrentTeam = QStringLiteral("TEAM1");
    }
};

} // namespace

TEST_F(WithoutWebEngine, TheStartPageAndTheViewerShowAPlainMessage)
{
    for (const char* language : {"ENGLISH", "FRENCH"}) {
        SCOPED_TRACE(language);
        // The language the last login saved, as the program starts with it.
        setLoginSetting(QStringLiteral("Parameters"),
                        QLatin1String(language) == QLatin1String("FRENCH") ? QStringLiteral("FR")
                                                                           : QStringLiteral("EN"));
        startMain();
        const QString message =
            web_view_texts::kEngineUnavailable.in(QString::fromLatin1(language));
        BrowserForm* page = main->startPage(false);
        ASSERT_TRUE(page);
        QLabel* notice = page->browser()->unavailableNotice();
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->text(), message);
        EXPECT_FALSE(page->browser()->hasEngine());

        choose("menuSavoir");
        auto* viewer = qobject_cast<shared_windows::SavoirForm*>(
            main->FindChildWindow(QStringLiteral("SavoirForm")));
        ASSERT_TRUE(viewer);
        notice = viewer->browser()->unavailableNotice();
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->text(), message);
        // The viewer's buttons still answer, with nothing to act on.
        viewer->CmdToolbar_Click(0);
        viewer->CmdToolbar_Click(3);
        EXPECT_TRUE(main->isVisible());
    }
    EXPECT_FALSE(WebView::EngineAvailable());
}
