// The two follow-up reports' titles and the topic report's tables, without a database.
#include "core/values/session_state.h"
#include "followups/followup_form_logic.h"
#include "followups/followup_screen.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::followups;

namespace
{

// Stands in for the window that the form logic demands. The calls do nothing and askText answers
// nullopt, as if the user had cancelled, so no test can wait on a dialog.
struct NoScreen : FollowUpScreen {
    void showList() override {}
    void showHistory() override {}
    void showAlert(bool) override {}
    void showLamps() override {}
    std::optional<QString> askText(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    void sendNotices(const QStringList&) override {}
};

class TopicReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The session is shared by the whole process. It is reset here and again in TearDown so
        // that language, user name and clock do not leak from one test into the next.
        core::ResetSession();
        core::SessionState& s = core::Session();
        s.UiLanguage = QStringLiteral("FRENCH");
        s.UserFullName = QStringLiteral("Jean Doe");
        // The list title checked below carries a date, so the server clock is pinned to 2004-06-01
        // instead of following the machine.
        s.ServerClockBase = QDateTime(QDate(2004, 6, 1), QTime(9, 0));
    }
    void TearDown() override { core::ResetSession(); }
    NoScreen screen;
};

TEST_F(TopicReport, TitlesAndOneEscapedTablePerEntry)
{
    FollowUpFormLogic logic(core::Session(), screen);
    // The subject is given as a full topic key. The title must drop the 20 characters of date,
    // time and blank and keep "Budget <2004>", with its angle brackets unescaped.
    logic.editor.subjectName = QStringLiteral("2004-03-02 09:15:00 Budget <2004>");
    logic.contactNumber = QStringLiteral("TEAM1 Client 000123");
    // This entry carries a raw date past 2050 and an empty status, which the table must turn into
    // "Terminé" and a lone non-breaking blank.
    logic.history.addNewest({QStringLiteral("Marie Curie"), QStringLiteral("2004-03-02 à 09:15"),
                             QStringLiteral("Jean Doe"), QStringLiteral("<script>x</script> & co"),
                             QStringLiteral("2059-03-05"), QString()});
    EXPECT_EQ(logic.topicReportTitle(), QStringLiteral("Suivis a propos de Budget <2004>"));
    EXPECT_EQ(logic.topicReportSubtitle(), QStringLiteral("pour le Client 000123"));
    EXPECT_TRUE(logic.listReportTitle().startsWith(
        QStringLiteral("Liste des Suivis pour Jean Doe en date du 2004-06-01")));

    const QStringList lines = logic.topicReportLines();
    ASSERT_EQ(lines.size(), 14);
    const QString all = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("&lt;script&gt;x&lt;/script&gt; &amp; co")));
    // Finding the escaped text is not enough: a second, raw copy of the entry's text would still
    // pass the check above.
    EXPECT_FALSE(all.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(all.contains(QStringLiteral("Terminé</font></b></td>")));
    EXPECT_TRUE(all.contains(QStringLiteral("&nbsp;</font></b></td>")));
    EXPECT_TRUE(all.contains(QStringLiteral("Fait par Marie Curie le 2004-03-02 à 09:15")));
    EXPECT_EQ(lines.last(), QStringLiteral("</table><br/>"));

    // A topic about no contact has no subtitle; a new topic not yet saved has no table.
    logic.contactNumber.clear();
    EXPECT_TRUE(logic.topicReportSubtitle().isEmpty());
    logic.history.clear();
    EXPECT_TRUE(logic.topicReportLines().isEmpty());
}

TEST_F(TopicReport, EnglishClosedMarkerButFrenchHeadings)
{
    core::Session().UiLanguage = QStringLiteral("ENGLISH");
    FollowUpFormLogic logic(core::Session(), screen);
    logic.history.addNewest({QStringLiteral("Marie Curie"), QStringLiteral("2004-03-02 at 09:15"),
                             QStringLiteral("All"), QStringLiteral("text"),
                             QStringLiteral("2050-01-01"), QStringLiteral("Open")});
    const QString all = logic.topicReportLines().join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("Closed</font></b></td>")));
    // The column headings stay French in an English session; only the closed marker and the list
    // title follow the language.
    EXPECT_TRUE(all.contains(QStringLiteral("Référé à</font></b></td>")));
    EXPECT_TRUE(all.contains(QStringLiteral("Open&nbsp;")));
    EXPECT_TRUE(
        logic.listReportTitle().startsWith(QStringLiteral("Follow up list for Jean Doe as of ")));
}

} // namespace
