// The spoiled-numbers dialog as a person uses it: numbers typed, the command clicked, the
// confirmation answered; what it hands back, and its texts within reach in both languages.
#include "accounting/print_run/check_error_form.h"
#include "core/testing/window_fit.h"
#include "core/testing/window_fixture.h"

#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::accounting;
using core::MsgAnswer;

namespace
{

// Every dialog is opened for a run that printed 0099 to 0103, and the cases below are chosen
// around those two limits.
class CheckErrorFormTest : public quorvane::testing::WindowFixture
{
protected:
    std::unique_ptr<CheckErrorForm> open(const char* lang = "ENGLISH")
    {
        // The form only borrows its life from the returned pointer, so a test can still read
        // answer() after the dialog has closed.
        auto form = std::make_unique<CheckErrorForm>(QString::fromLatin1(lang), "0099", "0103");
        form->show();
        processEvents();
        return form;
    }
    void enter(CheckErrorForm& form, const char* first, const char* last)
    {
        // Box 1 takes the first spoiled number and box 2 the last; the click then runs the
        // dialog's checks on both.
        type(form.TxtCheckNo[1], QString::fromLatin1(first));
        type(form.TxtCheckNo[2], QString::fromLatin1(last));
        click(&form, QStringLiteral("CmdCheckCancel"));
    }
};

TEST_F(CheckErrorFormTest, RefusedRangesKeepTheDialogOpenWithTheirMessage)
{
    auto form = open();
    // In turn: no first number, a first below 0099, a last below the first, and a last past 0103.
    const std::pair<const char*, const char*> refused[] = {
        {"", "0100"}, {"0098", "0100"}, {"0101", "0100"}, {"0100", "0104"}};
    for (const auto& [first, last] : refused) {
        // Emptied for each case, so that the count of one proves a single message per refusal.
        messages.clear();
        enter(*form, first, last);
        ASSERT_EQ(messages.size(), 1u) << first << "-" << last;
        EXPECT_EQ(messages[0].icon, core::MsgIcon::Critical);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->answer());
    }
    // Only the message of the last case, 0104, is left here.
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("The number of the last destroyed")));
}

TEST_F(CheckErrorFormTest, TheConfirmedRangeIsHandedBackAndANoHandsNothing)
{
    auto form = open();
    // The queued reply answers the confirmation that the click brings up.
    answers = {MsgAnswer::Yes};
    enter(*form, "0100", "0100");
    EXPECT_EQ(messages.back().text,
              QStringLiteral("Do you reakky want to memorise that checks number 0100 to 0100 have "
                             "been destroyed?"));
    EXPECT_FALSE(form->isVisible());
    ASSERT_TRUE(form->answer());
    EXPECT_EQ(form->answer()->second, QStringLiteral("0100"));

    auto declined = open("FRENCH");
    answers = {MsgAnswer::No};
    enter(*declined, "0100", "0103");
    EXPECT_FALSE(declined->isVisible());
    EXPECT_FALSE(declined->answer());
}

TEST_F(CheckErrorFormTest, ClosedByItsFrameItNamesNoRange)
{
    // Queued before ask(), which does not return until the dialog is closed; the timer fires once
    // the dialog's own event loop runs.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("CheckErrorForm") && w->isVisible()) {
                // A number is typed first, to show that closing the frame drops even a filled box.
                qobject_cast<CheckErrorForm*>(w)->TxtCheckNo[1]->setText(QStringLiteral("0100"));
                w->close();
            }
    });
    EXPECT_FALSE(CheckErrorForm::ask(QStringLiteral("ENGLISH"), "0099", "0103"));
}

TEST_F(CheckErrorFormTest, TextsFitInBothLanguages)
{
    for (const char* lang : {"FRENCH", "ENGLISH"}) {
        auto form = open(lang);
        EXPECT_EQ(quorvane::testing::WindowFitProblems(form.get(), QRect(0, 0, 1024, 768)),
                  QStringList())
            << lang;
    }
}

} // namespace
