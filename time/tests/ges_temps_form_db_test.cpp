// The time-sheet window through its real controls on a real database: a person enters two days
// of time and an expense and signs the week, a second user approves it and the refund cheque
// is stored.
#include "core/data/sql_data_server.h"
#include "core/ui/window_registry.h"
#include "shared_windows/tests/test_window_host.h"
#include "time/ges_temps_form.h"
#include "time/tests/week_scenario_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace quorvane;
using namespace quorvane::timesheets;
using core::FieldValue;
using core::Money;

namespace
{

// Fixture for tests that drive the window by its widgets. It registers the window's factory and
// owns the host that opens it; each test opens the window itself after choosing the acting user.
class GesTempsWindow : public test_support::WeekScenarioDatabase
{
protected:
    void SetUp() override
    {
        WeekScenarioDatabase::SetUp();
        core::Windows().add(QString::fromLatin1(GesTempsForm::kWindowName),
                            [](core::WindowHost& h) -> QWidget* { return new GesTempsForm(h); });
        host = std::make_unique<quorvane::testing::TestWindowHost>();
    }
    void TearDown() override
    {
        // The order matters: the host goes first, then the deletions Qt has postponed are carried
        // out, and the base class is taken down last, so that no window outlives what it was
        // opened on.
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An empty factory replaces the real one, since the registry is reached through a global
        // function and would otherwise keep it after the test.
        core::Windows().add(QString::fromLatin1(GesTempsForm::kWindowName), {});
        WeekScenarioDatabase::TearDown();
    }

    // Gives null when the host returns no window or one of another type, so callers assert the
    // result before using it.
    GesTempsForm* open()
    {
        auto* w = qobject_cast<GesTempsForm*>(
            host->ShowChildWindow(QString::fromLatin1(GesTempsForm::kWindowName)));
        if (w)
            w->activate();
        QApplication::processEvents();
        return w;
    }
    // Deferred deletions are delivered here because no event loop runs between the test's steps.
    // The pointer must not be used afterwards.
    void close(GesTempsForm* w)
    {
        host->CloseChildWindow(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Shows the month in the upper calendar and clicks the day's panel.
    static void clickDay(GesTempsForm* w, const QDate& day)
    {
        // The leading blank belongs to the pattern, as the list's entries begin with one:
        // 2026-06-15 looks for " 2026-06".
        const QString month = day.toString(QStringLiteral(" yyyy-MM"));
        w->cmbMonth[0]->setCurrentIndex(w->cmbMonth[0]->findText(month, Qt::MatchStartsWith));
        // The calendar has 42 panels, six weeks of seven days. Hidden panels are passed over, and
        // the shown day number decides the match.
        for (int k = 0; k < 42; ++k) {
            if (w->pnlDay[k]->isVisibleTo(w) && w->pnlDay[k]->text().toInt() == day.day()) {
                QTest::mouseClick(w->pnlDay[k], Qt::LeftButton);
                return;
            }
        }
        // This records a failure without ending the test, so the caller's next checks still run.
        ADD_FAILURE() << "no panel for " << day.toString().toStdString();
    }

    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

TEST_F(GesTempsWindow, APersonSignsHerWeekAndTheReviewersApprovalStoresTheCheque)
{
    // The value 4 at position 8 is the owner's refund bit for approval. Without it Bob's approval
    // further down would have no refund to offer.
    actAs("ANN", "Ann O'Neil", core::WithRightsChar(core::PadPermissions("11000"), 8, 4));
    GesTempsForm* w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->ComboEmployeeName->count(), 1);
    EXPECT_EQ(w->ComboEmployeeName->currentText(), "Ann O'Neil");
    EXPECT_TRUE(w->CheckTAX2applies->isVisibleTo(w));
    EXPECT_EQ(w->CheckTAX2applies->text(), "TVQ incl.");

    // Monday: a day's work with its start time.
    clickDay(w, QDate(2026, 6, 15));
    EXPECT_EQ(w->LblSelectedDate->text(), "2026-06-15");
    EXPECT_EQ(w->windowTitle(), "Time of Ann O'Neil for Monday - 2026-06-15");
    ASSERT_EQ(w->GridTaches->model()->rowCount(), 1);
    w->GridTaches->selectRow(0);
    w->ComboDuree->setEditText("07h30");
    w->ComboHeureDebut->setCurrentText("08");
    w->ComboMinutesDebut->setCurrentText("30");
    w->TxtDescription->setPlainText(QString::fromUtf8("Plans d'été"));
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(w->GridTemps->model()->rowCount(), 1);
    EXPECT_EQ(w->lblTotalRegulier->text(), "07h30");
    // The stored entry leaves the editor empty.
    EXPECT_TRUE(w->TxtDescription->toPlainText().isEmpty());

    // Tuesday: a duration typed with the other decimal mark and an expense with both taxes.
    clickDay(w, QDate(2026, 6, 16));
    w->GridTaches->selectRow(0);
    w->ComboDuree->setEditText("2,5");
    w->TxtAmount->setText("114,98");
    w->CheckTAX1applies->setChecked(true);
    w->CheckTAX2applies->setChecked(true);
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // The day view lists Tuesday's entry alone; Monday's comes back in the week view below.
    EXPECT_EQ(w->GridTemps->model()->rowCount(), 1);

    QTest::mouseClick(w->CmdTempsSemaine, Qt::LeftButton);
    EXPECT_TRUE(w->FrameTempsSemaine->isVisibleTo(w));
    EXPECT_FALSE(w->FrameTempsJour->isVisibleTo(w));
    EXPECT_EQ(w->GridTemps->model()->rowCount(), 2);
    // 07h30 is 450 minutes and "2,5" is two and a half hours, 150 minutes; together 600 minutes,
    // or 10h00.
    EXPECT_EQ(w->lblWeekTotalTime->text(), "10h00");
    // The total stays at the typed 114.98 with both taxes ticked, so they count as contained in
    // the amount and are not added to it.
    EXPECT_EQ(w->lblMontantTotal->text(), Money::fromCents(11498).toText());
    ASSERT_TRUE(w->CmdSigner->isVisibleTo(w));
    QTest::mouseClick(w->CmdSigner, Qt::LeftButton);
    EXPECT_FALSE(w->CmdSigner->isVisibleTo(w));
    EXPECT_TRUE(w->lblTimeSheetStatus[0]->isVisibleTo(w));
    EXPECT_EQ(value("SELECT Signed FROM TimeSheets").toInteger(), 1);
    // Ann's window is closed before the acting user changes, so that Bob's rights are met by a
    // newly opened one.
    close(w);

    // The reviewer opens Ann's week from another window's request.
    actAs("BOB", "Bob Lévesque", core::PadPermissions("11010"));
    w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->ComboEmployeeName->count(), 2);
    // The person and the date are filled in before the click that uses them. The 17th has no entry
    // of its own, but it lies in the week of the 15th and 16th, so both entries must appear.
    w->txtContactNumber->setText(person("ANN"));
    w->LblSelectedDate->setText("2026-06-17");
    w->cmdShowTimeSheet->click();
    EXPECT_EQ(w->ComboEmployeeName->currentText(), "Ann O'Neil");
    EXPECT_EQ(w->GridTemps->model()->rowCount(), 2);
    ASSERT_TRUE(w->CmdApprove->isVisibleTo(w));
    EXPECT_TRUE(w->CmdReject->isVisibleTo(w));
    // Emptied so that the first message below is the one raised by the approval.
    messages.clear();
    QTest::mouseClick(w->CmdApprove, Qt::LeftButton);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.first().endsWith("in the amount of $114.98 to refund his/her expenses ?"))
        << messages.first().toStdString();
    EXPECT_FALSE(w->CmdApprove->isVisibleTo(w));
    EXPECT_TRUE(w->lblTimeSheetStatus[1]->isVisibleTo(w));
    // The approval must leave one transaction with one detail line for the full 11498 cents, and
    // the cheque's number written back on the time sheet.
    EXPECT_EQ(db->probe().count("Transactions"), 1);
    EXPECT_EQ(Money::fromValue(value("SELECT Invoice_Total FROM Transactions")).cents(), 11498);
    EXPECT_EQ(db->probe().count("TrxDetail"), 1);
    EXPECT_EQ(value("SELECT CheckTransaction_Number FROM TimeSheets").toText(), "C0000000001");
}

// Checks the sizes of the lists as the window opens, then a button hidden for want of a right and
// a link that answers with a message.
TEST_F(GesTempsWindow, TheMonthListsReachTwentyYearsBeyondTodayAndTheLinksSayTheyAreComing)
{
    actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
    GesTempsForm* w = open();
    ASSERT_TRUE(w);
    // Worked out from today's date, so the test holds in any year: in 2026 the last entry must
    // start with " 2046-12".
    const QString last = QStringLiteral(" %1-12").arg(QDate::currentDate().year() + 20);
    EXPECT_TRUE(w->cmbMonth[0]->itemText(w->cmbMonth[0]->count() - 1).startsWith(last));
    EXPECT_EQ(w->cmbMonth[1]->count(), w->cmbMonth[0]->count() + 1);
    // The hours make 24 entries and the minutes 60; each list holds one more than that.
    EXPECT_EQ(w->ComboHeureDebut->count(), 25);
    EXPECT_EQ(w->ComboMinutesFin->count(), 61);
    // A signer without the viewing flag has no summary button.
    EXPECT_FALSE(w->cmdApproveTimeSheetSummary->isVisibleTo(w));
    messages.clear();
    QTest::mouseClick(w->cmdShowReleves, Qt::LeftButton);
    // The messages were cleared just before, so the single one counted here comes from the click.
    EXPECT_EQ(messages.size(), 1);
}

} // namespace
