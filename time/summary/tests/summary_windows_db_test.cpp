// The summary and the time-bank statement through their real controls, offscreen on a real
// engine: a supervisor sees a signed week's expense in red, approves it and finds its cheque,
// then adds a vacation adjustment to the person's statement and sees the balance move.
#include "core/data/sql_data_server.h"
#include "core/ui/entry_functions.h"
#include "core/ui/grid_footer.h"
#include "core/ui/module_registry.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_registry.h"
#include "core/values/deployment_settings.h"
#include "shared_windows/calendar/form_calendar.h"
#include "shared_windows/tests/test_window_host.h"
#include "time/summary/form_releve_temps.h"
#include "time/summary/form_time_sheet_summary.h"
#include "time/summary/form_time_sheet_summary_entries.h"
#include "time/tests/week_scenario_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvane;
using namespace quorvane::timesheets;
using core::FieldValue;

namespace
{

// Runs both windows against the scenario database with a test host in place of the main window.
// SetUp registers the windows and turns the program folder to a temporary one, so reports land
// there. Rows must be inserted before a window is opened, because the window reads its list as it
// opens.
class SummaryWindows : public test_support::WeekScenarioDatabase
{
protected:
    // The base class comes first, since it prepares the database; the windows and the host are set
    // up on top of it.
    void SetUp() override
    {
        WeekScenarioDatabase::SetUp();
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        // The openers below call entry commands by name, so this registration has to come before
        // them.
        RegisterSummaryWindows(registry);
        host = std::make_unique<quorvane::testing::TestWindowHost>();
        // The program folder is shared by the whole process; the former one is kept here, before
        // it is replaced, so that TearDown can put it back.
        formerFolder_ = core::ProgramFolder();
        core::SetProgramFolder(programFolder_.path());
    }
    // Undoes SetUp with the windows going before the database, as they may still hold data read
    // from it.
    void TearDown() override
    {
        core::SetProgramFolder(formerFolder_);
        host.reset();
        // An object released with deleteLater() is freed only when its DeferredDelete event is
        // delivered. No event loop runs here, so the events are sent by hand before the base class
        // tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* w : {FormTimeSheetSummary::kWindowName, FormReleveTemps::kWindowName})
            core::Windows().add(QString::fromLatin1(w), {});
        WeekScenarioDatabase::TearDown();
    }
    // Ann's signed week of 2026-06-07 with one expense with both taxes.
    qint64 signedWeekWithExpense()
    {
        // The amount of 114.98 appears here on the activity and again as the sheet's Total_Amount
        // below; the cheque is later expected to carry the same sum.
        EXPECT_TRUE(db->probe().exec(
            "INSERT INTO TimeByDay (NoOrganisme, ContactNumber, PeriodStart, ActivityDate, "
            "ActivityDateTime, ActivityNumber, ActivityName, Amount, TaskGLAccountExpense, "
            "Tax1GLaccount, Tax2GLaccount, Deleted, AgendaItem, ScheduledTime) VALUES ('ACME', "
            "?, '2026-06-07', '2026-06-09', '2026-06-09 10:00:00', 'GP00001', 'Chantier', "
            "114.98, '5300', '2310', '2320', 0, 0, 0)",
            {FieldValue(person("ANN"))}))
            << db->probe().lastError().toStdString();
        // Adjustment 0 marks the week's own sheet. Its 450 regular minutes show as 07h30 in the
        // summary, and its 480 vacation minutes as 08h00 in the statement.
        EXPECT_TRUE(db->probe().exec(
            "INSERT INTO TimeSheets (NoOrganisme, ContactNumber, PeriodStart, Adjustment, Signed, "
            "Approved, Authorized, Rejected, Total_Amount, Minutes_RegTime, Minutes_Vacation, "
            "ReviewedBy) VALUES ('ACME', ?, '2026-06-07', 0, 1, 0, 0, 0, 114.98, 450, 480, ?)",
            {FieldValue(person("ANN")), FieldValue(QString::fromUtf8("signé seulement"))}))
            << db->probe().lastError().toStdString();
        // The newest RecordID is taken to be the sheet just inserted, which holds because nothing
        // else writes to the table in between.
        return value("SELECT MAX(RecordID) FROM TimeSheets").toInteger();
    }
    // BOB's summary in English, opened as the time-sheet window's summary button opens it: by
    // the entry command's name; null when no window came.
    FormTimeSheetSummary* openBobsSummary()
    {
        actAs("BOB", "Bob Lévesque", core::PadPermissions("11010"));
        // Set before the window opens, because the tests compare its texts in English.
        core::Session().UiLanguage = QStringLiteral("ENGLISH");
        EXPECT_TRUE(
            core::Entries().call(QStringLiteral("FormTimeSheetSummary.cmdStart"), *host).toBool());
        // qobject_cast gives null both when no window has this name and when the one found is of
        // another class, so callers assert the result before using it.
        return qobject_cast<FormTimeSheetSummary*>(
            host->FindChildWindow(QString::fromLatin1(FormTimeSheetSummary::kWindowName)));
    }
    // Ann's statement opened through its entry function, as the time-sheet window opens it;
    // null when the entry refused or no window came.
    FormReleveTemps* openAnnsStatement(bool mayAdjust)
    {
        // The right to adjust is handed over by the opener as an argument, beside the person's
        // number and name.
        const bool opened = core::Entries()
                                .call(QStringLiteral("FormReleveTemps.cmdRefresh"), *host,
                                      {{"ContactNumber", person("ANN")},
                                       {"FullName", "Ann O'Neil"},
                                       {"MayAdjust", mayAdjust}})
                                .toBool();
        EXPECT_TRUE(opened);
        // After a refusal the host is not searched at all, so a statement that was already open
        // cannot pass for the one asked for.
        return opened ? qobject_cast<FormReleveTemps*>(host->FindChildWindow(
                            QString::fromLatin1(FormReleveTemps::kWindowName)))
                      : nullptr;
    }
    std::unique_ptr<quorvane::testing::TestWindowHost> host;
    // The directory and the reports written in it are removed when the fixture is destroyed, which
    // is after TearDown has restored the former folder.
    QTemporaryDir programFolder_;
    QString formerFolder_;
};

// The steps build on one another: approval takes the week out of the first list and into the
// approved one, and the statement then draws on the vacation minutes of that same week. Moving a
// step changes the row counts expected after it.
TEST_F(SummaryWindows, ASupervisorApprovesTheRedExpenseThenAdjustsTheVacationBank)
{
    const qint64 sheet = signedWeekWithExpense();
    FormTimeSheetSummary* w = openBobsSummary();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Time Sheet Management for user 'BOB'");
    EXPECT_EQ(w->ComboListType->currentText(), "to be Approved");
    // The list of weeks starts on a Sunday, as does the scenario's week of 2026-06-07.
    EXPECT_EQ(w->ComboStartDate->itemText(0), "2000-01-02");
    // The dates go up a week at a time, so the last one may fall up to six days short of twenty
    // years from today.
    EXPECT_GE(QDate::fromString(w->ComboStartDate->itemText(w->ComboStartDate->count() - 1),
                                "yyyy-MM-dd"),
              QDate::currentDate().addYears(20).addDays(-6));
    // isVisibleTo(w) asks whether the grid would show if w were shown, so the check does not
    // depend on the window being on screen.
    ASSERT_TRUE(w->gridTimeSheets->isVisibleTo(w));
    core::RecordsetModel& model = w->model();
    ASSERT_EQ(model.rowCount(), 1);
    const int expenses = model.columnOf("Total_Amount");
    EXPECT_EQ(model.data(model.index(0, expenses), Qt::ForegroundRole).value<QColor>(),
              QColor(255, 0, 0));
    // The row holds the French "signé seulement"; the model gives its English reading.
    EXPECT_EQ(model.data(model.index(0, model.columnOf("ReviewedBy"))).toString(), "signed only");
    EXPECT_EQ(w->footer().text(3), "1 line");
    // 450 minutes are 7 * 60 + 30.
    EXPECT_EQ(w->footer().text(16), "07h30");
    // The name heading marks the query's order; its first click sorts descending.
    EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
              QColor(255, 0, 0));
    // No row is selected, so the button speaks of the whole list.
    EXPECT_EQ(w->cmdApprove->text(), "Approve all these Time Sheets");

    // Emptied so that the first message recorded after the click is the confirmation question.
    messages.clear();
    QTest::mouseClick(w->cmdApprove, Qt::LeftButton);
    ASSERT_FALSE(messages.isEmpty());
    // One cheque takes the singular "check", and the English wording puts the dollar sign before
    // the amount. The approval goes through after this, so the question is answered with yes in
    // this fixture.
    EXPECT_EQ(messages.first(),
              "Do you really want to approve all these time sheets and generate 1 check to refund "
              "the expenses shown in red for a total of $114.98 ?");
    EXPECT_FALSE(w->txtUpdateStatus->isVisible());
    // The approved week no longer belongs to the list of weeks to be approved, which was read
    // again after the action.
    EXPECT_EQ(model.rowCount(), 0);
    // Zero takes the singular, like one.
    EXPECT_EQ(w->footer().text(3), "0 line");
    // The sheet keeps the number of its cheque; the checks on Transactions below find the cheque
    // by that number.
    const QString cheque =
        value("SELECT CheckTransaction_Number FROM TimeSheets WHERE RecordID = ?",
              {FieldValue(sheet)})
            .toText();
    ASSERT_FALSE(cheque.isEmpty());
    EXPECT_EQ(
        value("SELECT Status FROM Transactions WHERE Transaction_Number = ?", {FieldValue(cheque)})
            .toText(),
        QString::fromUtf8("À Émettre"));
    // Compared in whole cents, 114.98 being 11498, so that no rounding of a decimal value can
    // decide the result.
    EXPECT_EQ(core::Money::fromValue(value("SELECT Invoice_Total FROM Transactions WHERE "
                                           "Transaction_Number = ?",
                                           {FieldValue(cheque)}))
                  .cents(),
              11498);
    EXPECT_EQ(value("SELECT Approved FROM TimeSheets WHERE RecordID = ?", {FieldValue(sheet)})
                  .toInteger(),
              1);

    // The approved list over the week shows it, and the report keeps the grid's texts.
    w->ComboListType->setCurrentIndex(3);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it to make the window read the new list.
    w->ComboListType->activated(3);
    // A date missing from the list would give index -1, and the row count asserted below would
    // then not be met.
    w->ComboStartDate->setCurrentIndex(w->ComboStartDate->findText("2026-06-07"));
    w->ComboStartDate->activated(w->ComboStartDate->currentIndex());
    ASSERT_EQ(model.rowCount(), 1);
    // Approval has replaced the stored "signé seulement" with the approver's name, which is shown
    // as it stands.
    EXPECT_EQ(model.data(model.index(0, model.columnOf("ReviewedBy"))).toString(),
              QString::fromUtf8("Bob Lévesque"));
    QTest::mouseClick(w->cmdReport, Qt::LeftButton);
    ASSERT_FALSE(w->lastReportPath().isEmpty());
    // Only the end of the path is compared, because the temporary folder differs at each run.
    EXPECT_TRUE(w->lastReportPath().endsWith(
        "/ACME/TimeSheets/ACME - List of Time Sheets have been Approved.htm"))
        << w->lastReportPath().toStdString();
    QFile report(w->lastReportPath());
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(report.readAll());
    EXPECT_TRUE(page.contains("O'Neil"));
    EXPECT_TRUE(page.contains("1 line"));
    // Joined from ReportFor, the number of weeks, ReportWeeksBeginning and the start date; a
    // change to those texts has to be carried over here.
    EXPECT_TRUE(page.contains("For 1 wekks beginning on 2026-06-07"));

    // The person's vacation statement, opened by name with the right to adjust.
    FormReleveTemps* r = openAnnsStatement(true);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->windowTitle(), "Time Summary for Ann O'Neil");
    ASSERT_EQ(r->model().rowCount(), 1);
    // The week took 480 minutes of vacation and nothing has been granted yet, so all 08h00 are
    // over plan and shown in red.
    EXPECT_EQ(r->footer().text(3), "Over Plan  08h00");
    EXPECT_EQ(r->footer().colour(3), QColor(255, 0, 0));
    ASSERT_TRUE(r->CmdSaveAdjust->isVisibleTo(r));
    EXPECT_EQ(r->CmdSaveAdjust->text(), "Approve this allotted time");
    r->txtDateAdjust->clear();
    // The date is typed without separators; Return makes the box rewrite it as 2026-06-01.
    QTest::keyClicks(r->txtDateAdjust, "20260601");
    QTest::keyClick(r->txtDateAdjust, Qt::Key_Return);
    EXPECT_EQ(r->txtDateAdjust->text(), "2026-06-01");
    r->txtAdjust->clear();
    QTest::keyClicks(r->txtAdjust, "10");
    QTest::keyClick(r->txtAdjust, Qt::Key_Return);
    // A bare number is read as hours, so "10" becomes 10h00.
    EXPECT_EQ(r->txtAdjust->text(), "10h00");
    messages.clear();
    QTest::mouseClick(r->CmdSaveAdjust, Qt::LeftButton);
    // The save is expected to go through without a question or a refusal; a message here would be
    // the reason for a failure.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(r->model().rowCount(), 2);
    // 10h00 granted less 08h00 taken leaves 02h00, and the colour goes back from red to black.
    EXPECT_EQ(r->footer().text(3), "Available  02h00");
    EXPECT_EQ(r->footer().colour(3), QColor(0, 0, 0));
    EXPECT_TRUE(r->txtAdjust->text().isEmpty());

    // The bank's own columns sort: the allowance column on the credit.
    const int credit = r->model().columnOf("Vacation_Credit");
    ASSERT_EQ(credit, 1);
    // Setting the sort indicator makes the header emit its change signal, which stands in for
    // clicks on the heading.
    r->gridTemps->horizontalHeader()->setSortIndicator(credit, Qt::DescendingOrder);
    EXPECT_EQ(r->model().sortText(), "Vacation_Credit DESC");
    // In descending order the new adjustment comes before the week, which has no vacation credit.
    EXPECT_EQ(r->model().data(r->model().index(0, credit)).toString(), "10h00");

    // The overtime bank shows the overtime columns.
    QTest::mouseClick(r->OptionOverTime, Qt::LeftButton);
    // Column 1 is the same place that held the vacation credit; its caption and the button's text
    // follow the chosen bank.
    EXPECT_EQ(r->model().headerData(1, Qt::Horizontal).toString(), "Time Taken");
    EXPECT_EQ(r->CmdSaveAdjust->text(), "Approve this time taken");
    // Neither the week nor the adjustment holds overtime minutes, so neither is listed.
    EXPECT_EQ(r->model().rowCount(), 0);
}

// A long period list opens on its first screen with the whole list's footers; scrolled to its
// end the grid reads the rest, and a heading sort and the report see every row.
TEST_F(SummaryWindows, ALongListOpensOnItsFirstScreenAndTheRestComesWithTheScroll)
{
    // 30 people with 9 weeks each make 270 rows, well beyond one screen.
    constexpr int kPeople = 30;
    constexpr int kWeeks = 9;
    for (int p = 0; p < kPeople; ++p) {
        const QByteArray id = "P" + QByteArray::number(p + 10);
        // One person in three is "roy" in small letters, so the order can hold only if it ignores
        // case. The padded " BOB " must still bring these people into BOB's list.
        addUser(id.constData(), "Pat", p % 3 ? "Roy" : "roy", core::PadPermissions("11000"),
                FieldValue(" BOB "));
        // Nine Sundays from 2026-04-05; the last one is 56 days later, 2026-05-31.
        for (int w = 0; w < kWeeks; ++w)
            ASSERT_TRUE(db->probe().exec(
                "INSERT INTO TimeSheets (NoOrganisme, ContactNumber, PeriodStart, Adjustment, "
                "Signed, Approved, Authorized, Rejected, Minutes_RegTime) VALUES ('ACME', ?, ?, "
                "0, 1, 0, 0, 0, ?)",
                {FieldValue(person(id.constData())),
                 FieldValue(QDate(2026, 4, 5).addDays(7 * w).toString("yyyy-MM-dd")),
                 FieldValue(p + w)}));
    }
    FormTimeSheetSummary* w = openBobsSummary();
    ASSERT_TRUE(w);
    // The window is shown so that the grid has a real height and scroll range, on which the first
    // screen and the scrolling depend.
    w->show();
    w->ComboListType->setCurrentIndex(HaveSigned);
    w->ComboListType->activated(HaveSigned);
    // The entries count from one week, so index 8 stands for nine weeks.
    w->ComboWeeks->setCurrentIndex(kWeeks - 1);
    w->ComboWeeks->activated(kWeeks - 1);
    w->ComboStartDate->setCurrentIndex(w->ComboStartDate->findText("2026-04-05"));
    w->ComboStartDate->activated(w->ComboStartDate->currentIndex());
    core::RecordsetModel& model = w->model();
    const int rows = kPeople * kWeeks;
    // Minutes p + w over 30 people and 9 weeks: 9 * 435 + 30 * 36 = 4995.
    EXPECT_EQ(w->footer().text(3), QString::number(rows) + " lines");
    // 4995 minutes are 83 * 60 + 15. The total covers rows the grid has not read yet, so it cannot
    // come from adding up the model's rows.
    EXPECT_EQ(w->footer().text(16), "83h15");
    EXPECT_LT(model.rowCount(), rows);
    EXPECT_GE(model.rowCount(), 20);

    // The first scroll reaches the end of the rows read so far and sets off the reading of the
    // rest; the second goes to the new end, once the events between them have been handled.
    w->gridTimeSheets->scrollToBottom();
    QCoreApplication::processEvents();
    w->gridTimeSheets->scrollToBottom();
    QCoreApplication::processEvents();
    ASSERT_EQ(model.rowCount(), rows);
    const int name = model.columnOf("eContactName");
    const int week = model.columnOf("PeriodStart");
    // The names are all equal once in small letters, so the week decides: the 30 rows of the first
    // week come first, then those of the second. Dates written year first sort as text in date
    // order.
    for (int r = 1; r < rows; ++r) {
        const QString a = model.data(model.index(r - 1, name)).toString().toLower() + " " +
                          model.data(model.index(r - 1, week)).toString();
        const QString b = model.data(model.index(r, name)).toString().toLower() + " " +
                          model.data(model.index(r, week)).toString();
        ASSERT_LE(a, b) << "row " << r;
    }

    // Opened again, a heading sort reads the rows still to come before it sorts.
    w->ComboWeeks->activated(kWeeks - 1);
    // Choosing the weeks again starts the list over at its first screen, which gives the sort
    // unread rows to deal with.
    ASSERT_LT(model.rowCount(), rows);
    w->gridTimeSheets->horizontalHeader()->setSortIndicator(week, Qt::DescendingOrder);
    ASSERT_EQ(model.rowCount(), rows);
    // With only the first screen sorted, the latest week would be missing from the top, since the
    // rows were read oldest week first.
    EXPECT_EQ(model.data(model.index(0, week)).toString(), "2026-05-31");
    EXPECT_EQ(model.data(model.index(rows - 1, week)).toString(), "2026-04-05");

    // And the report prints every row.
    w->ComboWeeks->activated(kWeeks - 1);
    ASSERT_LT(model.rowCount(), rows);
    // The report is made from the grid's rows, so the rest must be read before it is written.
    QTest::mouseClick(w->cmdReport, Qt::LeftButton);
    EXPECT_EQ(model.rowCount(), rows);
    QFile report(w->lastReportPath());
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    // The last week appears once for each person. The subtitle names 2026-04-05 and so adds
    // nothing to this count.
    EXPECT_EQ(QString::fromUtf8(report.readAll()).count("2026-05-31"), kPeople);
}

// Covers both barriers to an adjustment: the controls that are hidden or disabled, and the check
// in the logic behind them.
TEST_F(SummaryWindows, WithoutTheRightTheAdjustmentRowIsOutOfReachAndAFailureKeepsTheBoxes)
{
    signedWeekWithExpense();
    actAs("BOB", "Bob Lévesque", core::PadPermissions("11000"));
    core::Session().UiLanguage = QStringLiteral("ENGLISH");
    FormReleveTemps* r = openAnnsStatement(false);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->CmdSaveAdjust->isVisibleTo(r));
    EXPECT_FALSE(r->CmdSaveAdjust->isEnabled());
    EXPECT_FALSE(r->txtDateAdjust->isEnabled());
    // A click that reaches the button anyway is refused by the logic's right.
    r->CmdSaveAdjust->setEnabled(true);
    // The boxes are disabled and would take no typed keys, so their text is set directly.
    r->txtDateAdjust->setText("2026-06-01");
    r->txtAdjust->setText("8");
    messages.clear();
    // click() does nothing on a disabled button, hence the setEnabled(true) above; that the button
    // is hidden does not stop it.
    r->CmdSaveAdjust->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), "You are not authorized to adjust this summary.");
    EXPECT_EQ(r->txtDateAdjust->text(), "2026-06-01");
    // The hours stay exactly as entered, "8" and not "08h00", so the user can try again without
    // retyping.
    EXPECT_EQ(r->txtAdjust->text(), "8");
    EXPECT_EQ(db->probe().count("TimeSheets", "Adjustment > 0"), 0);
}

// The picker is opened along with the statement, and a day clicked in it ends up in the
// statement's date box.
TEST_F(SummaryWindows, TheStatementBringsUpTheDatePickerWhosePicksFillTheEffectiveDate)
{
    core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
    // SetUp registers only the summary windows; the calendar comes from the shared module and must
    // be known before the statement opens.
    shared_windows::RegisterModule(registry);
    signedWeekWithExpense();
    core::Session().UiLanguage = QStringLiteral("ENGLISH");
    FormReleveTemps* r = openAnnsStatement(true);
    ASSERT_TRUE(r);
    QWidget* picker = host->FindChildWindow(QStringLiteral("FormCalendar"));
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isVisible());
    // The session names the statement as the current window, without the "Form" prefix of its
    // class.
    EXPECT_EQ(core::Session().CurrentWindowName, QStringLiteral("ReleveTemps"));
    // Puts the picker on June 2026, so that the day clicked below belongs to a known month.
    shared_windows::MoveDatePickerTo(*host, QStringLiteral("2026-06-01"));
    // The day cells are found by the start of their object name and by their number. Cells the
    // month does not use are passed over as not visible, and the loop ends at the first match so
    // that only one click is sent.
    for (QLabel* day : picker->findChildren<QLabel*>())
        if (day->objectName().startsWith(QStringLiteral("pnlDay")) && day->isVisibleTo(picker) &&
            day->text() == QStringLiteral("15")) {
            QTest::mouseClick(day, Qt::LeftButton);
            break;
        }
    EXPECT_EQ(r->txtDateAdjust->text(), QStringLiteral("2026-06-15"));
    // TearDown deals with the two summary windows only, so the calendar's registration is replaced
    // here.
    core::Windows().add(QStringLiteral("FormCalendar"), {});
}

} // namespace
