// The time-sheet window through its real controls on a real database: a person enters two days
// of time and an expense and signs the week, a second user approves it and the refund cheque
// is stored.
#include "core/data/sql_data_server.h"
#include "core/testing/answer_losing_server.h"
#include "core/testing/sounds_and_pointer.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_registry.h"
#include "core/values/twips.h"
#include "core/values/typed_number.h"
#include "shared_windows/sticky_notes/sticky_note.h"
#include "shared_windows/tests/test_window_host.h"
#include "shared_windows/user_output_folder.h"
#include "time/entry/ges_temps_form.h"
#include "time/tests/week_scenario_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace quorvane;
using namespace quorvane::timesheets;
using core::FieldValue;
using core::Money;

namespace
{

// Runs the real form in a test host over the scenario database. Tests act as a person does,
// through clicks and keys, and check both the controls and the stored rows. What the window tells
// the person is gathered in messages, which tests clear before the step they watch.
class GesTempsWindow : public test_support::WeekScenarioDatabase
{
protected:
    void SetUp() override
    {
        WeekScenarioDatabase::SetUp();
        // The host opens windows by name, so the form has to be registered before the first
        // open().
        core::Windows().add(QString::fromLatin1(GesTempsForm::kWindowName),
                            [](core::WindowHost& h) -> QWidget* { return new GesTempsForm(h); });
        host = std::make_unique<quorvane::testing::TestWindowHost>();
    }
    // Order matters: the host goes first with its windows, then the deferred deletes are sent by
    // hand because no event loop runs here, and the database is taken down last, when no form can
    // still use it.
    void TearDown() override
    {
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::Windows().add(QString::fromLatin1(GesTempsForm::kWindowName), {});
        WeekScenarioDatabase::TearDown();
    }

    // Gives null when the window cannot be shown, so callers assert on the result. The pending
    // events are run so that the form has finished opening before a test touches it.
    GesTempsForm* open()
    {
        auto* w = qobject_cast<GesTempsForm*>(
            host->ShowChildWindow(QString::fromLatin1(GesTempsForm::kWindowName)));
        if (w)
            w->activate();
        QApplication::processEvents();
        return w;
    }
    // The deferred delete is sent at once, so the next open() in the same test starts with a new
    // form.
    void close(GesTempsForm* w)
    {
        host->CloseChildWindow(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Shows the month in the upper calendar and clicks the day's panel.
    static void clickDay(GesTempsForm* w, const QDate& day)
    {
        // The list items start with a blank and the month, such as " 2026-06", so a match on the
        // start is enough whatever follows.
        const QString month = day.toString(QStringLiteral(" yyyy-MM"));
        w->cmbMonth[0]->setCurrentIndex(w->cmbMonth[0]->findText(month, Qt::MatchStartsWith));
        // 42 panels hold six weeks of seven days. A hidden panel is skipped, and the number on a
        // visible one is compared with the day, so 2026-06-15 clicks the panel reading 15. Without
        // a match the failure is recorded and the test goes on.
        for (int k = 0; k < 42; ++k) {
            if (w->pnlDay[k]->isVisibleTo(w) && w->pnlDay[k]->text().toInt() == day.day()) {
                QTest::mouseClick(w->pnlDay[k], Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no panel for " << day.toString().toStdString();
    }
    // A click on a row of the entry grid, as a person chooses an entry.
    static void clickEntry(GesTempsForm* w, int row)
    {
        // The view's viewport receives the mouse, so the click goes there, at the middle of the
        // row's first cell.
        const QModelIndex cell = w->GridTemps->model()->index(row, 0);
        QTest::mouseClick(w->GridTemps->viewport(), Qt::LeftButton, {},
                          w->GridTemps->visualRect(cell).center());
    }
    static QString cellText(GesTempsForm* w, int row, const char* column)
    {
        // A column that the present layout leaves out gives a marker text, which lets a test tell
        // a missing column from an empty cell.
        auto* model = static_cast<core::RecordsetModel*>(w->GridTemps->model());
        const int c = model->columnOf(QString::fromLatin1(column));
        return c < 0 ? QStringLiteral("<no column>") : model->index(row, c).data().toString();
    }
    static QVariant rowData(GesTempsForm* w, int row, int role)
    {
        return w->GridTemps->model()->index(row, 0).data(role);
    }
    // One entry of Ann's typed into the editor and saved.
    void saveEntry(GesTempsForm* w, const char* duration, const char* hour, const char* minute,
                   bool overtime, const char* amount, const char* description)
    {
        // The activity comes first, since picking one decides whether overtime and an amount can
        // be entered.
        w->GridTaches->selectRow(0);
        w->ComboDuree->setEditText(QString::fromLatin1(duration));
        w->ComboHeureDebut->setCurrentText(QString::fromLatin1(hour));
        w->ComboMinutesDebut->setCurrentText(QString::fromLatin1(minute));
        // A real click is used so that the box's handlers run; option 1 is the rate of one and a
        // half.
        if (overtime) {
            QTest::mouseClick(w->CheckOvertime, Qt::LeftButton);
            w->OptionRealTime[1]->setChecked(true);
        }
        if (*amount)
            typeAmount(w, QString::fromLatin1(amount));
        // The first tax is ticked exactly when an amount is given, so an entry saved with one is
        // stored with its tax.
        w->CheckTAX1applies->setChecked(*amount != 0);
        w->TxtDescription->setPlainText(QString::fromUtf8(description));
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    // Another activity of Ann's; an empty expense account leaves it without one.
    void addActivity(const char* number, const char* type, const char* name, const char* expense)
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Groups (NoOrganisme, GroupNumber, IsGrouping, GroupType, GroupName, "
            "GLAccountExpense) VALUES ('ACME', ?, 0, ?, ?, ?)",
            {FieldValue(number), FieldValue(type), FieldValue(QString::fromUtf8(name)),
             *expense ? FieldValue(expense) : FieldValue::null()}))
            << db->probe().lastError().toStdString();
        // The membership row ties the activity to Ann; the Groups row by itself names no person.
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO GroupMembers (NoOrganisme, ContactNumber, GroupNumber, GroupType, "
            "Deleted) VALUES ('ACME', ?, ?, ?, 0)",
            {FieldValue(person("ANN")), FieldValue(number), FieldValue(type)}));
    }
    // The activity list's row of an activity number, -1 when it is not listed.
    static int activityRow(GesTempsForm* w, const char* number)
    {
        const QAbstractItemModel* m = w->GridTaches->model();
        // Looks in column 0, which holds the number, and trims it. The row depends on the present
        // sort, so it is looked up afresh for each click.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString().trimmed() == QLatin1String(number))
                return r;
        return -1;
    }
    // A click on an activity, as a person picks it.
    static void clickActivity(GesTempsForm* w, const char* number)
    {
        const int row = activityRow(w, number);
        // A failed ASSERT returns from this helper, but the test that called it goes on.
        ASSERT_GE(row, 0) << number;
        const QModelIndex cell = w->GridTaches->model()->index(row, 0);
        QTest::mouseClick(w->GridTaches->viewport(), Qt::LeftButton, {},
                          w->GridTaches->visualRect(cell).center());
    }
    // The window made active and the focus put in a field, as a person clicks into it.
    void focusOn(QWidget* field)
    {
        QWidget* top = field->window();
        top->activateWindow();
        // A widget in an inactive window gets no real focus, so the activation is waited for
        // before the focus is set.
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
        field->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        // A combo box hands the focus to its line edit, so a focused child counts as well.
        ASSERT_TRUE(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
    }
    // Typed into the amount and left with Tab.
    void typeAmount(GesTempsForm* w, const QString& typed)
    {
        focusOn(w->TxtAmount);
        // Selecting the text makes the keys replace it. With an empty text nothing is typed and
        // the Tab alone leaves the field, which is when the amount is read and formatted.
        w->TxtAmount->selectAll();
        QTest::keyClicks(w->TxtAmount, typed);
        QTest::keyClick(w->TxtAmount, Qt::Key_Tab);
    }

    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

// Follows one week from entry to refund: Ann stores 7h30 on Monday and 2h30 with an expense of
// 114.98 on Tuesday and signs, then Bob approves, which stores one cheque for the same amount.
TEST_F(GesTempsWindow, APersonSignsHerWeekAndTheReviewersApprovalStoresTheCheque)
{
    actAs("ANN", "Ann O'Neil", core::WithRightsChar(core::PadPermissions("11000"), 8, 4));
    GesTempsForm* w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->ComboEmployeeName->count(), 1);
    EXPECT_EQ(w->ComboEmployeeName->currentText(), "Ann O'Neil");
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
    // "2,5" is two and a half hours. With Monday's 7h30 it makes the 10h00 expected for the week.
    w->ComboDuree->setEditText("2,5");
    typeAmount(w, "114,98");
    // The tax boxes appear once the amount has been left, so they are checked and ticked after
    // typeAmount.
    EXPECT_TRUE(w->CheckTAX2applies->isVisibleTo(w));
    w->CheckTAX1applies->setChecked(true);
    w->CheckTAX2applies->setChecked(true);
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(w->GridTemps->model()->rowCount(), 1);

    QTest::mouseClick(w->CmdTempsSemaine, Qt::LeftButton);
    EXPECT_TRUE(w->FrameTempsSemaine->isVisibleTo(w));
    EXPECT_FALSE(w->FrameTempsJour->isVisibleTo(w));
    EXPECT_EQ(w->GridTemps->model()->rowCount(), 2);
    EXPECT_EQ(w->lblWeekTotalTime->text(), "10h00");
    EXPECT_EQ(w->lblMontantTotal->text(), Money::fromCents(11498).toText());
    ASSERT_TRUE(w->CmdSigner->isVisibleTo(w));
    QTest::mouseClick(w->CmdSigner, Qt::LeftButton);
    // Signing takes away the button, shows the first status line and stores the flag; the three
    // are checked apart because the screen could change without the row.
    EXPECT_FALSE(w->CmdSigner->isVisibleTo(w));
    EXPECT_TRUE(w->lblTimeSheetStatus[0]->isVisibleTo(w));
    EXPECT_EQ(value("SELECT Signed FROM TimeSheets").toInteger(), 1);
    close(w);

    // The reviewer opens Ann's week from another window's request.
    actAs("BOB", "Bob Lévesque", core::PadPermissions("11010"));
    w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->ComboEmployeeName->count(), 2);
    // This is the path of a request from another window: person and date are put into the form's
    // own fields and the button is clicked. 2026-06-17 is a Wednesday, and the week that holds it
    // is shown.
    w->txtContactNumber->setText(person("ANN"));
    w->LblSelectedDate->setText("2026-06-17");
    w->cmdShowTimeSheet->click();
    EXPECT_EQ(w->ComboEmployeeName->currentText(), "Ann O'Neil");
    EXPECT_EQ(w->GridTemps->model()->rowCount(), 2);
    ASSERT_TRUE(w->CmdApprove->isVisibleTo(w));
    EXPECT_TRUE(w->CmdReject->isVisibleTo(w));
    messages.clear();
    // Approving asks about the refund first. The question is recorded in messages and the approval
    // goes on, so no dialog has to be closed here.
    QTest::mouseClick(w->CmdApprove, Qt::LeftButton);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.first().endsWith("in the amount of $114.98 to refund his/her expenses ?"))
        << messages.first().toStdString();
    EXPECT_FALSE(w->CmdApprove->isVisibleTo(w));
    EXPECT_TRUE(w->lblTimeSheetStatus[1]->isVisibleTo(w));
    // One transaction with one detail line refunds the full 114.98, and the sheet keeps the
    // cheque's number, which links the week to its payment.
    EXPECT_EQ(db->probe().count("Transactions"), 1);
    EXPECT_EQ(Money::fromValue(value("SELECT Invoice_Total FROM Transactions")).cents(), 11498);
    EXPECT_EQ(db->probe().count("TrxDetail"), 1);
    EXPECT_EQ(value("SELECT CheckTransaction_Number FROM TimeSheets").toText(), "C0000000001");
}

TEST_F(GesTempsWindow, TheMonthListsReachTwentyYearsBeyondTodayAndTheLinksSayTheyAreComing)
{
    actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
    GesTempsForm* w = open();
    ASSERT_TRUE(w);
    // The last month is worked out from today's date, so the test does not age: in 2026 it would
    // be December 2046.
    const QString last = QStringLiteral(" %1-12").arg(QDate::currentDate().year() + 20);
    EXPECT_TRUE(w->cmbMonth[0]->itemText(w->cmbMonth[0]->count() - 1).startsWith(last));
    // The second calendar's list holds one item more than the first's. The hour and minute lists
    // hold a blank item besides the 24 hours and 60 minutes, hence 25 and 61.
    EXPECT_EQ(w->cmbMonth[1]->count(), w->cmbMonth[0]->count() + 1);
    EXPECT_EQ(w->ComboHeureDebut->count(), 25);
    EXPECT_EQ(w->ComboMinutesFin->count(), 61);
    // A signer without the viewing flag has no summary button.
    EXPECT_FALSE(w->cmdApproveTimeSheetSummary->isVisibleTo(w));
    messages.clear();
    QTest::mouseClick(w->cmdShowReleves, Qt::LeftButton);
    EXPECT_EQ(messages.size(), 1);
}

// Two entries are stored, one of overtime with an expense and one plain, then the overtime one is
// opened, changed and saved again to show that a change updates its row.
TEST_F(GesTempsWindow, AChosenEntryFillsTheEditorAndItsChangeReplacesTheRow)
{
    actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
    GesTempsForm* w = open();
    ASSERT_TRUE(w);
    clickDay(w, QDate(2026, 6, 15));
    saveEntry(w, "01h30", "09", "00", true, "12,5", "Soirée d'inventaire\nsuite");
    // A blank in both start lists picks their blank item, so this entry has no start time.
    saveEntry(w, "02h00", " ", " ", false, "", "Plans");
    ASSERT_EQ(w->GridTemps->model()->rowCount(), 2);
    // Regular entries first, then overtime; overtime rows in dark blue.
    EXPECT_EQ(cellText(w, 0, "ActivityMinutes"), "02h00");
    EXPECT_EQ(cellText(w, 1, "Overtime"), "1.5");
    EXPECT_EQ(cellText(w, 0, "Overtime"), "No");
    EXPECT_EQ(cellText(w, 1, "Amount"), "12.50");
    EXPECT_EQ(rowData(w, 1, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 192));
    EXPECT_EQ(rowData(w, 0, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
    // 90 minutes at one and a half is 135 minutes, shown as 02h15.
    EXPECT_EQ(w->lblTotalOvertimeDue->text(), "02h15");

    clickEntry(w, 1);
    EXPECT_EQ(w->CmdSave->text(), "&Modify");
    EXPECT_TRUE(w->CmdDeleteTime->isVisibleTo(w));
    EXPECT_TRUE(w->CheckOvertime->isChecked());
    EXPECT_TRUE(w->OptionRealTime[1]->isChecked());
    EXPECT_EQ(w->TxtAmount->text(), "12.50");
    EXPECT_TRUE(w->CheckTAX1applies->isChecked());
    EXPECT_FALSE(w->CheckTAX2applies->isChecked());
    EXPECT_EQ(w->ComboHeureDebut->currentText(), "09");
    EXPECT_EQ(w->ComboMinutesDebut->currentText(), "00");
    EXPECT_EQ(w->ComboDuree->currentText(), "01h30");
    // The end is worked out from the start and the duration: 09:00 plus 1h30 is 10:30.
    EXPECT_EQ(w->ComboHeureFin->currentText(), "10");
    EXPECT_EQ(w->ComboMinutesFin->currentText(), "30");
    EXPECT_EQ(w->TxtDescription->toPlainText(), QString::fromUtf8("Soirée d'inventaire\nsuite"));
    EXPECT_TRUE(w->GridTaches->selectionModel()->isRowSelected(0, {}));
    // A reference line is for reviewers only.
    EXPECT_FALSE(w->txtNoReference->isVisibleTo(w));

    // The change keeps the row and stores the new duration.
    w->ComboDuree->setEditText("02h00");
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Still two rows, so the change went into the existing one instead of adding a third. The
    // press also puts the button back to adding.
    EXPECT_EQ(db->probe().count("TimeByDay"), 2);
    EXPECT_EQ(value("SELECT ActivityMinutes FROM TimeByDay WHERE Overtime = 1").real(), 120.0);
    EXPECT_EQ(w->CmdSave->text(), "&Add");

    // Choosing the entry that starts at no time leaves the time lists blank.
    clickEntry(w, 0);
    EXPECT_EQ(w->ComboHeureDebut->currentIndex(), 0);
    EXPECT_EQ(w->ComboHeureFin->currentIndex(), 0);
    EXPECT_EQ(w->ComboDuree->currentText(), "02h00");
    EXPECT_FALSE(w->CheckOvertime->isChecked());
    EXPECT_TRUE(w->OptionRealTime[0]->isChecked());
    EXPECT_TRUE(w->TxtAmount->text().isEmpty());

    // A heading click sorts the fetched rows: ascending, then descending.
    auto* model = static_cast<core::RecordsetModel*>(w->GridTemps->model());
    // The click lands 5 pixels inside the heading. Both entries now last two hours, so the sorted
    // texts prove little; the red heading shows that the sort was taken.
    const int hours = model->columnOf("ActivityMinutes");
    QTest::mouseClick(
        w->GridTemps->horizontalHeader()->viewport(), Qt::LeftButton, {},
        QPoint(w->GridTemps->horizontalHeader()->sectionViewportPosition(hours) + 5, 5));
    EXPECT_EQ(cellText(w, 0, "ActivityMinutes"), "02h00");
    EXPECT_EQ(model->headerData(hours, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(255, 0, 0));
    // With equal minutes the RecordID decides, so the overtime entry, stored first, stays on top
    // and the plain one is on row 1.
    model->setSort(core::GridSort({{"ActivityMinutes", true}, {"RecordID", false}}));
    EXPECT_EQ(cellText(w, 1, "Overtime"), "No");
    close(w);
}

// Covers a save that reached the database though the person got no answer to it. The next save has
// to find out what became of the first, or the entry would be stored twice.
TEST_F(GesTempsWindow, AnEntryWhoseEveryAnswerWasLostIsSettledBeforeItsNextSave)
{
    // Each save's commit is carried out; more answers are lost than a press has tries, and the
    // service may be down through the next press.
    actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
    // The session's server is kept to be put back at the end, since the session outlives this
    // test.
    const auto road = core::Session().dataServer;
    auto losing = std::make_shared<core::testing::AnswerLosingServer>(road);
    core::Session().dataServer = losing;
    const int tries = core::Session().MaxRetries;
    GesTempsForm* w = open();
    ASSERT_TRUE(w);
    clickDay(w, QDate(2026, 6, 15));
    // This message would be untrue here, because the commit was carried out; the checks below make
    // sure it is not shown.
    const auto toldNotSaved = [this] {
        return messages.join('|').contains(QStringLiteral("could not be made"));
    };
    const auto press = [&] {
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    };
    // Losing one answer more than a press has tries leaves the press without an answer at all. The
    // probe still counts one row, and the person is told that the entry may have been stored.
    const auto first = [&] {
        w->GridTaches->selectRow(0);
        w->ComboDuree->setEditText(QStringLiteral("01h30"));
        w->TxtDescription->setPlainText(QStringLiteral("Premier"));
        losing->lose = tries + 1;
        press();
        EXPECT_EQ(db->probe().count("TimeByDay"), 1);
        EXPECT_TRUE(messages.join('|').contains(QStringLiteral("may have been stored")))
            << messages.join('|').toStdString();
        EXPECT_FALSE(toldNotSaved());
    };
    // One row with the edited values means that the second press changed the first one's row; two
    // rows would mean a double entry.
    const auto storedAs = [&](double minutes, const char* description) {
        EXPECT_EQ(db->probe().count("TimeByDay"), 1);
        EXPECT_EQ(value("SELECT ActivityMinutes FROM TimeByDay").real(), minutes);
        EXPECT_EQ(value("SELECT Description FROM TimeByDay").toText(),
                  QString::fromUtf8(description));
        EXPECT_EQ(w->GridTemps->model()->rowCount(), 1);
    };
    {
        SCOPED_TRACE("an edit and the button");
        first();
        w->ComboDuree->setEditText(QStringLiteral("02h00"));
        w->TxtDescription->setPlainText(QStringLiteral("Corrigé"));
        press();
        EXPECT_FALSE(toldNotSaved()) << messages.join('|').toStdString();
        storedAs(120, "Corrigé");
        // The row is removed and the day clicked again, so the next block starts from an empty
        // day.
        ASSERT_TRUE(db->probe().exec("DELETE FROM TimeByDay"));
        clickDay(w, QDate(2026, 6, 15));
    }
    {
        SCOPED_TRACE("the service down through the next press");
        first();
        w->ComboDuree->setEditText(QStringLiteral("02h00"));
        w->TxtDescription->setPlainText(QStringLiteral("Corrigé"));
        // The large count keeps the service down for the whole press and 0 brings it back. The
        // first save's fate cannot be looked up meanwhile, so the edit has to wait for the press
        // after it.
        losing->down = 1000;
        press();
        losing->down = 0;
        EXPECT_EQ(db->probe().count("TimeByDay"), 1);
        EXPECT_FALSE(toldNotSaved()) << messages.join('|').toStdString();
        EXPECT_FALSE(messages.isEmpty()) << "the person is told the save is still unknown";
        press();
        EXPECT_FALSE(toldNotSaved()) << messages.join('|').toStdString();
        storedAs(120, "Corrigé");
        ASSERT_TRUE(db->probe().exec("DELETE FROM TimeByDay"));
        clickDay(w, QDate(2026, 6, 15));
    }
    {
        SCOPED_TRACE("another day shown, the entry kept for several days");
        // With this box ticked the editor keeps its text when another day is clicked, so the
        // unsettled entry of the 15th meets a save meant for the 16th.
        QTest::mouseClick(w->CheckJoursMultiples, Qt::LeftButton);
        ASSERT_TRUE(w->CheckJoursMultiples->isChecked());
        first();
        clickDay(w, QDate(2026, 6, 16));
        ASSERT_EQ(w->TxtDescription->toPlainText(), "Premier");
        press();
        EXPECT_FALSE(toldNotSaved()) << messages.join('|').toStdString();
        // The first day keeps the entry it stored; the second day has its own.
        EXPECT_EQ(db->probe().count("TimeByDay", "ActivityDate = '2026-06-15'"), 1);
        // The second day gets a row of its own: matching the lost save to the new day would have
        // moved or dropped the first entry.
        EXPECT_EQ(db->probe().count("TimeByDay", "ActivityDate = '2026-06-16'"), 1);
        EXPECT_EQ(w->GridTemps->model()->rowCount(), 1);
        QTest::mouseClick(w->CheckJoursMultiples, Qt::LeftButton);
    }
    close(w);
    core::Session().dataServer = road;
}

TEST_F(GesTempsWindow, TheSwitchesListScheduleRowsAndCommentsAndAWeeklyRowOpensItsDay)
{
    // A schedule entry put straight into the table: from 13:00 for 60 minutes with an amount of
    // 20, and a line break in its text for the comment column.
    ASSERT_TRUE(db->probe().exec(
        "INSERT INTO TimeByDay (NoOrganisme, ContactNumber, PeriodStart, ActivityDate, "
        "ActivityDateTime, ScheduledTime, Deleted, AgendaItem, ActivityMinutes, Amount, "
        "Overtime, OvertimeRate, ActivityType, ActivityNumber, ActivityName, Description, "
        "TaskGLAccountExpense) VALUES ('ACME', ?, '2026-06-14', '2026-06-16', "
        "'2026-06-16 13:00:00', 1, 0, 0, 60, 20, 0, 1, 'Projet', 'GP00001', 'Chantier', ?, "
        "'5300')",
        {FieldValue(person("ANN")), FieldValue(QString::fromUtf8("Réunion\r\nsuite"))}))
        << db->probe().lastError().toStdString();
    actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
    GesTempsForm* w = open();
    ASSERT_TRUE(w);
    clickDay(w, QDate(2026, 6, 16));
    saveEntry(w, "03h00", "08", "00", false, "", "Relevés");
    ASSERT_EQ(w->GridTemps->model()->rowCount(), 1);

    QTest::mouseClick(w->CheckMontrerCedule, Qt::LeftButton);
    ASSERT_EQ(w->GridTemps->model()->rowCount(), 2);
    // The schedule row comes first, on light cyan, and counts in the expenses only.
    EXPECT_EQ(cellText(w, 0, "Amount"), "Schedule ");
    EXPECT_EQ(rowData(w, 0, Qt::BackgroundRole).value<QBrush>().color(), QColor(224, 255, 255));
    EXPECT_EQ(w->lblTotalRegulier->text(), "03h00");
    EXPECT_EQ(w->lblTotalAmount->text(), core::Money::fromCents(2000).toText());

    // The column does not exist before the switch is clicked, so the marker text comes back.
    EXPECT_EQ(cellText(w, 0, "Description"), "<no column>");
    QTest::mouseClick(w->CheckDisplayComments, Qt::LeftButton);
    EXPECT_EQ(cellText(w, 0, "Description"), QString::fromUtf8("Réunion < suite"));

    // A schedule row is copied into a new entry, never changed in place.
    clickEntry(w, 0);
    EXPECT_EQ(w->CmdSave->text(), "&Add");
    EXPECT_FALSE(w->CmdDeleteTime->isVisibleTo(w));
    EXPECT_EQ(w->ComboHeureFin->currentText(), "14");

    // The week lists the day's date with its weekday; a click opens that day.
    QTest::mouseClick(w->CmdTempsSemaine, Qt::LeftButton);
    ASSERT_TRUE(w->FrameTempsSemaine->isVisibleTo(w));
    EXPECT_EQ(cellText(w, 0, "ActivityDate"), "2026-06-16 - Tuesday");
    EXPECT_EQ(cellText(w, 1, "Description"), QString::fromUtf8("Relevés"));
    // Friday the 19th is in the same week. Moving there first proves that the date shown after the
    // click comes from the row and not from the day chosen before.
    clickDay(w, QDate(2026, 6, 19));
    QTest::mouseClick(w->CmdTempsSemaine, Qt::LeftButton);
    clickEntry(w, 1);
    EXPECT_TRUE(w->FrameTempsJour->isVisibleTo(w));
    EXPECT_EQ(w->LblSelectedDate->text(), "2026-06-16");
    // The schedule switch is still on, so the day lists the schedule row beside the saved one.
    EXPECT_EQ(w->GridTemps->model()->rowCount(), 2);
    close(w);
}

TEST_F(GesTempsWindow, TheWeeksNoteIsStoredFromItsStickyNoteAndTheReportHoldsTheTotals)
{
    const QString noteName =
        shared_windows::StickyNoteLogic::WindowName(shared_windows::StickyKind::TimeSheet);
    // SetUp registers the form alone, so the note's window is added here and taken out again at
    // the end.
    core::Windows().add(noteName, [](core::WindowHost& h) -> QWidget* {
        return new shared_windows::StickyNote(shared_windows::StickyKind::TimeSheet, h);
    });
    actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
    GesTempsForm* w = open();
    ASSERT_TRUE(w);
    clickDay(w, QDate(2026, 6, 15));
    saveEntry(w, "07h30", "08", "30", false, "", "Plans <b>d'été</b>");
    QTest::mouseClick(w->CmdTempsSemaine, Qt::LeftButton);
    // No sheet row yet: no note.
    EXPECT_FALSE(host->FindChildWindow(noteName));
    // Signing stores the sheet row, and the note hangs on that row, so it appears now.
    QTest::mouseClick(w->CmdSigner, Qt::LeftButton);
    QWidget* note = host->FindChildWindow(noteName);
    ASSERT_TRUE(note);
    auto* text = note->findChild<QPlainTextEdit*>("txtYellowSticker");
    ASSERT_TRUE(text);
    text->setPlainText("  Semaine d'inventaire  ");
    QTest::mouseClick(note->findChild<QPushButton*>("cmdSaveYellowSticker"), Qt::LeftButton);
    EXPECT_EQ(value("SELECT YellowSticker FROM TimeSheets").toText(), "Semaine d'inventaire");

    // The report: a safe file named by the caption, the grid and its escaped totals row.
    const QString folder =
        shared_windows::UserOutputFolder(shared_windows::report_folders::kWeeklyTimeSheets);
    const QString path = shared_windows::ReportFilePath(folder, w->windowTitle());
    // A file left by an earlier run would make the checks pass by itself, so it is removed and the
    // one read is from this click.
    QFile::remove(path);
    // The comment column carries the description into the report.
    QTest::mouseClick(w->CheckDisplayComments, Qt::LeftButton);
    QTest::mouseClick(w->CmdPrintScreen, Qt::LeftButton);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(path.startsWith(folder));
    EXPECT_FALSE(path.mid(folder.size()).contains('/'));
    EXPECT_TRUE(html.contains("&lt;b&gt;d'été&lt;/b&gt;")) << html.toStdString();
    EXPECT_FALSE(html.contains("<b>d'été"));
    EXPECT_TRUE(html.contains(">Total<"));
    EXPECT_TRUE(html.contains(">07h30<"));
    EXPECT_TRUE(html.contains(w->lblTimeSheetStatus[0]->text().toHtmlEscaped().left(10)));

    // The day view hides the note.
    QTest::mouseClick(w->CmdTempsJour, Qt::LeftButton);
    EXPECT_FALSE(note->isVisible() && note->parentWidget() && note->parentWidget()->isVisible());
    close(w);
    core::Windows().add(noteName, {});
}

// A week sent back carries its revision on line 2, which the report prints; a refused week
// shows "Refused on" on line 1 beside it.
TEST_F(GesTempsWindow, AWeekSentBackShowsItsRevisionOnLineTwoAndTheReportPrintsIt)
{
    // The first half goes through the buttons, the second writes the sheet's flags straight into
    // the table and compares the four status lines and the report with them.
    actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
    GesTempsForm* w = open();
    ASSERT_TRUE(w);
    clickDay(w, QDate(2026, 6, 15));
    saveEntry(w, "07h30", "08", "30", false, "", "Plans");
    QTest::mouseClick(w->CmdTempsSemaine, Qt::LeftButton);
    QTest::mouseClick(w->CmdSigner, Qt::LeftButton);
    close(w);

    // The reviewer sends the week back through its button.
    actAs("BOB", "Bob Lévesque", core::PadPermissions("11010"));
    w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->showWeekOf(person("ANN"), QDate(2026, 6, 17)));
    ASSERT_TRUE(w->CmdReject->isVisibleTo(w));
    QTest::mouseClick(w->CmdReject, Qt::LeftButton);
    // The date is read back from the row, not from the clock, so a run across midnight still
    // compares the right day; its first ten characters are yyyy-MM-dd.
    const QString today = value("SELECT Date_Reviewed FROM TimeSheets").toText().left(10);
    ASSERT_EQ(today.size(), 10);
    EXPECT_TRUE(w->lblTimeSheetStatus[2]->isVisibleTo(w));
    EXPECT_EQ(w->lblTimeSheetStatus[2]->text(), "Revision requested on " + today);
    EXPECT_FALSE(w->lblTimeSheetStatus[1]->isVisibleTo(w));
    close(w);

    // The sheet's flags, then the four status lines they should give. A refused week also keeps
    // Rejected set, so it shows both the refusal and the revision.
    const struct {
        const char* name;
        int isSigned, rejected, approved, refused, authorized;
        const char* lines[4]; // nullptr: hidden
        const char* reportStatus;
    } cases[] = {
        {"sent back",
         0,
         1,
         0,
         0,
         0,
         {nullptr, nullptr, "Revision requested on 2026-06-20", nullptr},
         "Revision requested on 2026-06-20"},
        {"refused",
         1,
         1,
         0,
         1,
         0,
         {"Signed on 2026-06-19 16:05", "Refused on 2026-06-20", "Revision requested on 2026-06-20",
          nullptr},
         "Signed on 2026-06-19 16:05"},
        {"approved",
         1,
         0,
         1,
         0,
         0,
         {"Signed on 2026-06-19 16:05", "Approved on 2026-06-20", nullptr, nullptr},
         "Signed on 2026-06-19 16:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The statement sets the five flags and the three dates anew for each case, so nothing
        // carries over from the case before.
        ASSERT_TRUE(db->probe().exec(
            "UPDATE TimeSheets SET Signed = ?, Rejected = ?, Approved = ?, Refused = ?, "
            "Authorized = ?, Date_Signed = '2026-06-19 16:05:00', Date_Reviewed = '2026-06-20', "
            "Date_Authorized = '2026-06-21'",
            {c.isSigned, c.rejected, c.approved, c.refused, c.authorized}));
        actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
        w = open();
        ASSERT_TRUE(w);
        clickDay(w, QDate(2026, 6, 15));
        QTest::mouseClick(w->CmdTempsSemaine, Qt::LeftButton);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(w->lblTimeSheetStatus[i]->isVisibleTo(w), c.lines[i] != nullptr);
            if (c.lines[i]) {
                EXPECT_EQ(w->lblTimeSheetStatus[i]->text(), QString::fromUtf8(c.lines[i]));
            }
        }
        const QString path = shared_windows::ReportFilePath(
            shared_windows::UserOutputFolder(shared_windows::report_folders::kWeeklyTimeSheets),
            w->windowTitle());
        // The name comes from the caption, which may repeat between cases, so an earlier report is
        // removed before the new one is checked.
        QFile::remove(path);
        QTest::mouseClick(w->CmdPrintScreen, Qt::LeftButton);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QString::fromUtf8(c.reportStatus)));
        close(w);
    }
}

TEST_F(GesTempsWindow, AnotherWindowShowsAPersonsWeekAndTheStopwatchCountsIntoTheDuration)
{
    actAs("BOB", "Bob Lévesque", core::PadPermissions("11010"));
    GesTempsForm* w = open();
    ASSERT_TRUE(w);
    // A day in the middle of the week is enough: the caption names its first day, Sunday
    // 2026-06-14.
    EXPECT_TRUE(w->showWeekOf(person("ANN"), QDate(2026, 6, 17)));
    EXPECT_EQ(w->ComboEmployeeName->currentText(), "Ann O'Neil");
    EXPECT_TRUE(w->FrameTempsSemaine->isVisibleTo(w));
    EXPECT_TRUE(w->windowTitle().contains("2026-06-14")) << w->windowTitle().toStdString();
    messages.clear();
    // An unknown person is refused with one message and a false answer, which OpenTimeSheetWeek
    // hands on to its own caller.
    EXPECT_FALSE(w->showWeekOf("ACME QuorMember NOBODY", QDate(2026, 6, 17)));
    EXPECT_EQ(messages.size(), 1);
    close(w);

    actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
    w = open();
    ASSERT_TRUE(w);
    clickDay(w, QDate(2026, 6, 15));
    // Starting the stopwatch sets start and end to the same time, so the count begins at 00h00,
    // and turns the button red while the timer runs.
    QTest::mouseClick(w->CmdHorloge, Qt::LeftButton);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->CmdHorloge->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    EXPECT_EQ(w->ComboDuree->currentText(), "00h00");
    EXPECT_EQ(w->ComboHeureDebut->currentText(), w->ComboHeureFin->currentText());
    EXPECT_NE(w->ComboHeureDebut->currentIndex(), 0);
    // Minutes go by faster here; the end follows the count.
    w->Timer1->start(5);
    // The timer was restarted with 5 milliseconds, so its ticks come at once; QTRY_VERIFY runs the
    // event loop until the duration has moved.
    QTRY_VERIFY(w->ComboDuree->currentText() != "00h00");
    QTest::mouseClick(w->CmdCancel, Qt::LeftButton);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->CmdHorloge->palette().color(QPalette::ButtonText), QColor(Qt::black));
    EXPECT_TRUE(w->ComboDuree->currentText().isEmpty())
        << w->ComboDuree->currentText().toStdString();
    close(w);
}

TEST_F(GesTempsWindow, LeavingTheAmountFormatsItAndOffersTheTaxBoxesWithARate)
{
    // The second tax has no rate in this team: its box is never offered.
    ASSERT_TRUE(db->probe().exec("UPDATE PostesGL SET GL_CAP = '' WHERE Code = 'TAX2'"));
    actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
    GesTempsForm* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->CheckTAX2applies->text(), "N/A");
    EXPECT_FALSE(w->CheckTAX2applies->isEnabled());
    EXPECT_EQ(w->CheckTAX1applies->toolTip(), " GL: 2310 ");
    clickDay(w, QDate(2026, 6, 15));
    EXPECT_FALSE(w->CheckTAX1applies->isVisibleTo(w));

    typeAmount(w, "12,5");
    // A comma is accepted in typing whatever the locale; the box is rewritten with the locale's
    // own mark and two decimals, so the expected text is built from QLocale.
    EXPECT_EQ(w->TxtAmount->text(),
              QStringLiteral("12") + QLocale().decimalPoint() + QStringLiteral("50"));
    EXPECT_TRUE(w->CheckTAX1applies->isVisibleTo(w));
    EXPECT_FALSE(w->CheckTAX2applies->isVisibleTo(w));
    w->CheckTAX1applies->setChecked(true);

    // Letters are no amount: refused aloud and kept as typed, the focus back in the box.
    messages.clear();
    typeAmount(w, "douze");
    // The events are run so that a focus given back after the Tab has arrived before it is
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(messages, QStringList({core::MsgNotANumber(QStringLiteral("douze"))}));
    EXPECT_EQ(w->TxtAmount->text(), "douze");
    EXPECT_TRUE(w->TxtAmount->hasFocus());
    EXPECT_TRUE(w->CheckTAX1applies->isVisibleTo(w));
    // Saved by its key without leaving the box, it is refused the same way and nothing is stored.
    w->GridTaches->selectRow(0);
    w->ComboDuree->setEditText("01h00");
    // Two texts with a letter among the digits, S and O, and a number of twenty digits; the three
    // are refused instead of being cut to a readable part.
    for (const char* typed : {"8S.00", "1O0.00", "99999999999999999999"}) {
        SCOPED_TRACE(typed);
        focusOn(w->TxtAmount);
        w->TxtAmount->setText(QString::fromLatin1(typed));
        messages.clear();
        // click() leaves the focus in the amount, so the save has to check the text itself,
        // without the help of the leave step.
        w->CmdSave->click();
        QApplication::processEvents();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages.front(), core::MsgNumbersRefused({QString::fromLatin1(typed)}));
        EXPECT_EQ(w->TxtAmount->text(), typed);
        EXPECT_TRUE(w->TxtAmount->hasFocus());
        EXPECT_TRUE(value("SELECT RecordID FROM TimeByDay").isNull());
    }
    // Emptied, the amount reads as none: the box is hidden, its tick kept.
    messages.clear();
    w->TxtAmount->clear();
    typeAmount(w, "");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(w->TxtAmount->text().isEmpty());
    EXPECT_FALSE(w->CheckTAX1applies->isVisibleTo(w));
    EXPECT_TRUE(w->CheckTAX1applies->isChecked());

    // A hidden box adds no tax to the entry, however it is ticked.
    w->GridTaches->selectRow(0);
    w->ComboDuree->setEditText("01h00");
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_TRUE(value("SELECT Tax1GLaccount FROM TimeByDay").isNull());

    // The reset hides both boxes and unticks them, whatever their rate.
    typeAmount(w, "8");
    EXPECT_TRUE(w->CheckTAX1applies->isVisibleTo(w));
    QTest::mouseClick(w->CmdCancel, Qt::LeftButton);
    EXPECT_FALSE(w->CheckTAX1applies->isVisibleTo(w));
    EXPECT_FALSE(w->CheckTAX1applies->isChecked());
    EXPECT_TRUE(w->TxtAmount->text().isEmpty());
    close(w);
}

TEST_F(GesTempsWindow, PickingAnActivityLocksTheOvertimeAndTheAmountItTakesNoneOf)
{
    addActivity("A0005", "Administration", "Maladie", "");
    addActivity("A0001", "Administration", "Travail de bureau", "");
    actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
    GesTempsForm* w = open();
    ASSERT_TRUE(w);
    clickDay(w, QDate(2026, 6, 15));
    ASSERT_EQ(w->GridTaches->model()->rowCount(), 3);

    // The project: overtime at 1½ and an expense with its tax.
    clickActivity(w, "GP00001");
    // The overtime, the amount and the tax are set first so that the next pick has something to
    // clear.
    QTest::mouseClick(w->CheckOvertime, Qt::LeftButton);
    w->OptionRealTime[1]->setChecked(true);
    typeAmount(w, "20");
    w->CheckTAX1applies->setChecked(true);

    // Sick time takes neither overtime nor an expense.
    clickActivity(w, "A0005");
    EXPECT_TRUE(w->GridTaches->selectionModel()->isRowSelected(activityRow(w, "A0005"), {}));
    EXPECT_FALSE(w->CheckOvertime->isEnabled());
    EXPECT_FALSE(w->CheckOvertime->isChecked());
    // The rate choice goes back to option 0 and is hidden with the box unticked, so no overtime
    // rate is left behind the locked box.
    EXPECT_FALSE(w->OptionRealTime[1]->isVisibleTo(w));
    EXPECT_TRUE(w->OptionRealTime[0]->isChecked());
    EXPECT_TRUE(w->TxtAmount->text().isEmpty());
    EXPECT_TRUE(w->TxtAmount->isReadOnly());
    // NoFocus makes Tab pass the locked field by, besides its being read-only.
    EXPECT_EQ(w->TxtAmount->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(w->TxtAmount->toolTip(), " There is no 'GL Expense Account' for this Activity. ");
    // The tax boxes keep their state.
    EXPECT_TRUE(w->CheckTAX1applies->isVisibleTo(w));
    EXPECT_TRUE(w->CheckTAX1applies->isChecked());

    // Office work may be overtime, though it has no expense account.
    clickActivity(w, "A0001");
    EXPECT_TRUE(w->CheckOvertime->isEnabled());
    QTest::mouseClick(w->CheckOvertime, Qt::LeftButton);
    EXPECT_TRUE(w->CheckOvertime->isChecked());
    EXPECT_TRUE(w->TxtAmount->isReadOnly());

    // Back to the project: the amount opens again, empty, and the overtime tick stays.
    clickActivity(w, "GP00001");
    EXPECT_TRUE(w->CheckOvertime->isEnabled());
    EXPECT_TRUE(w->CheckOvertime->isChecked());
    EXPECT_FALSE(w->TxtAmount->isReadOnly());
    EXPECT_EQ(w->TxtAmount->focusPolicy(), Qt::StrongFocus);
    // The 20 typed earlier does not come back: the lock emptied the field for good.
    EXPECT_TRUE(w->TxtAmount->text().isEmpty());
    EXPECT_EQ(w->TxtAmount->toolTip(),
              " If you are claiming an amount for expenses incurred, please enter this amount "
              "here. ");
    close(w);
}

TEST_F(GesTempsWindow, EnterMovesOnFromTheDurationAndTheAmountAsTabDoes)
{
    addActivity("A0005", "Administration", "Maladie", "");
    actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
    GesTempsForm* w = open();
    ASSERT_TRUE(w);
    clickDay(w, QDate(2026, 6, 15));
    clickActivity(w, "GP00001");
    // A start time is needed for the end to be worked out from the duration: 09:00 plus 02h30
    // gives 11:30 below.
    w->ComboHeureDebut->setCurrentText("09");
    w->ComboMinutesDebut->setCurrentText("00");

    // Typing moves the end at once; leaving writes the normal form and the end follows it.
    focusOn(w->ComboDuree);
    QTest::keyClicks(w->ComboDuree, "2,5");
    // Key_Return is the main key and Key_Enter the one on the keypad; both have to move the focus
    // on.
    QTest::keyClick(w->ComboDuree, Qt::Key_Return);
    EXPECT_TRUE(w->TxtAmount->hasFocus());
    EXPECT_EQ(w->ComboDuree->currentText(), "02h30");
    EXPECT_EQ(w->ComboHeureFin->currentText(), "11");
    EXPECT_EQ(w->ComboMinutesFin->currentText(), "30");

    QTest::keyClicks(w->TxtAmount, "7,25");
    QTest::keyClick(w->TxtAmount, Qt::Key_Enter);
    EXPECT_TRUE(w->TxtDescription->hasFocus());
    EXPECT_EQ(w->TxtAmount->text(),
              QStringLiteral("7") + QLocale().decimalPoint() + QStringLiteral("25"));
    EXPECT_TRUE(w->CheckTAX1applies->isVisibleTo(w));
    // The Enter was swallowed: the description took no line break.
    EXPECT_TRUE(w->TxtDescription->toPlainText().isEmpty());

    // With the amount locked, Enter in the duration goes straight to the description; an
    // emptied duration becomes 00h00 when it is left.
    clickActivity(w, "A0005");
    focusOn(w->ComboDuree);
    // The old text has to be selected first, or Backspace would take away just its last character.
    w->ComboDuree->lineEdit()->selectAll();
    QTest::keyClick(w->ComboDuree, Qt::Key_Backspace);
    QTest::keyClick(w->ComboDuree, Qt::Key_Return);
    EXPECT_TRUE(w->TxtDescription->hasFocus());
    EXPECT_EQ(w->ComboDuree->currentText(), "00h00");

    // More than a day typed is refused at once and emptied.
    focusOn(w->ComboDuree);
    w->ComboDuree->lineEdit()->selectAll();
    messages.clear();
    // "2" is still a possible duration; the message comes with the second digit, once, and the
    // field is emptied without being left.
    QTest::keyClicks(w->ComboDuree, "25");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("24")) << messages.first().toStdString();
    EXPECT_TRUE(w->ComboDuree->currentText().isEmpty())
        << w->ComboDuree->currentText().toStdString();
    close(w);
}

TEST_F(GesTempsWindow, TheActivityPickerSortsByItsHeadingsAndKeepsThePersonsWidths)
{
    addActivity("A0004", "Administration", "Vacances", "");
    addActivity("GP00002", "Projet", "Atelier", "5300");
    actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
    GesTempsForm* w = open();
    ASSERT_TRUE(w);
    clickDay(w, QDate(2026, 6, 15));
    QAbstractItemModel* m = w->GridTaches->model();
    ASSERT_EQ(m->rowCount(), 3);
    const auto names = [&] {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 2).data().toString();
        return out;
    };
    // The heading's colour tells the sort: red for ascending, blue for descending.
    const auto headingColour = [&](int c) {
        return m->headerData(c, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color();
    };
    // Number order to begin with; in English the standard activity shows its English name.
    EXPECT_EQ(names(), QStringList({"Vacation", "Chantier", "Atelier"}));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Activity Name");
    EXPECT_EQ(headingColour(0), QColor(255, 0, 0));

    QHeaderView* header = w->GridTaches->horizontalHeader();
    // The middle of the heading is clicked, since a press near its edge would drag the width
    // instead of sorting.
    const auto clickHeading = [&](int c) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, 5));
    };
    clickHeading(2);
    EXPECT_EQ(names(), QStringList({"Atelier", "Chantier", "Vacation"}));
    EXPECT_EQ(headingColour(2), QColor(255, 0, 0));
    clickHeading(2);
    EXPECT_EQ(names(), QStringList({"Vacation", "Chantier", "Atelier"}));
    EXPECT_EQ(headingColour(2), QColor(0, 0, 255));
    EXPECT_NE(headingColour(0), QColor(255, 0, 0));
    // A third click goes back to ascending, so the heading turns between the two orders and has no
    // unsorted state.
    clickHeading(2);
    EXPECT_EQ(names(), QStringList({"Atelier", "Chantier", "Vacation"}));
    EXPECT_EQ(headingColour(2), QColor(255, 0, 0));

    // A pick in the sorted list saves the activity shown on that row.
    clickActivity(w, "GP00002");
    w->ComboDuree->setEditText("01h00");
    // The widths the user drags go with the entry into the person's card.
    header->resizeSection(2, 200);
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Atelier is on row 0 in this order but on row 2 by number, so a save that used the wrong
    // order would store another activity.
    EXPECT_EQ(value("SELECT ActivityNumber FROM TimeByDay").toText(), "GP00002");
    // FAB holds the layout text that readLayout reads: widths in twips with a blank after each,
    // then the semicolons. Split at the blanks, index 2 is the third column, the one resized to
    // 200 pixels.
    const QString fab =
        value("SELECT FAB FROM Contacts WHERE ContactNumber = ?", {FieldValue(person("ANN"))})
            .toText();
    EXPECT_TRUE(fab.endsWith(" ;;")) << fab.toStdString();
    EXPECT_EQ(fab.split(' ').value(2), QString::number(core::PixelsToTwips(200)))
        << fab.toStdString();
    close(w);

    // Opened again, the grid takes the saved widths.
    w = open();
    ASSERT_TRUE(w);
    clickDay(w, QDate(2026, 6, 15));
    // 200 pixels went out as twips and came back as 200, so the conversion loses nothing at this
    // width.
    EXPECT_EQ(w->GridTaches->columnWidth(2), 200);
    close(w);
}

} // namespace

// The week and month views, and a week sent back or refused, play their sound and keep the
// hourglass while they reach the database; the pointer is normal once they are done.
TEST_F(GesTempsWindow, TheWeekViewSendBackAndRefuseSoundAndShowTheHourglassWhileTheyWork)
{
    core::testing::RecordedSounds sounds;
    // The wrapper notes at each call to the database whether the pointer was busy, and passes the
    // call on to the session's own server.
    auto road = std::make_shared<core::testing::PointerWatchingRoad>(core::Session().dataServer);
    core::Session().dataServer = road;
    const QStringList oneSound{QString::fromLatin1(core::kSoundDefault)};
    // The list must also not be empty: a view that made no call to the database would otherwise
    // count as busy throughout.
    const auto busyThroughout = [&] {
        return !road->busyAtCalls.isEmpty() && !road->busyAtCalls.contains(false);
    };
    actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
    GesTempsForm* w = open();
    ASSERT_TRUE(w);
    clickDay(w, QDate(2026, 6, 15));
    saveEntry(w, "07h30", "08", "30", false, "", "Plans");
    for (QRadioButton* view : {w->OptionByMonth, w->OptionByWeek}) {
        SCOPED_TRACE(view->objectName().toStdString());
        // The choice is made before the records are cleared, so its own sound or calls do not
        // count towards the click's.
        view->setChecked(true);
        sounds.clear();
        road->busyAtCalls.clear();
        QTest::mouseClick(w->CmdTempsSemaine, Qt::LeftButton);
        EXPECT_EQ(sounds.played(), oneSound);
        EXPECT_TRUE(busyThroughout()) << road->busyAtCalls.size();
        // No override cursor is left, so each busy pointer set during the work was taken back.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    QTest::mouseClick(w->CmdSigner, Qt::LeftButton);
    ASSERT_EQ(value("SELECT Signed FROM TimeSheets").toInteger(), 1);
    close(w);

    const struct {
        const char* name;
        const char* viewers; // Bob's right on Ann's weeks
        const char* before;  // the sheet as the reviewer finds it
        // A pointer to a member, because the form does not exist yet when the table is filled; it
        // is applied to each new window below.
        QPushButton* GesTempsForm::*button;
        const char* stored;
    } cases[] = {
        {"sent back", " $BOB  ", "UPDATE TimeSheets SET Signed = 1", &GesTempsForm::CmdReject,
         "Rejected"},
        {"refused", " +BOB  ", "UPDATE TimeSheets SET Signed = 1, Rejected = 0, Approved = 1",
         &GesTempsForm::cmdRefuse, "Refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Bob's right differs per case, since sending back and refusing are offered under
        // different rights and from different states of the sheet.
        ASSERT_TRUE(
            db->probe().exec("UPDATE Employes SET TimeSheetViewers = ? WHERE UserID = 'ANN'",
                             {FieldValue(c.viewers)}));
        ASSERT_TRUE(db->probe().exec(c.before));
        actAs("BOB", "Bob Lévesque", core::PadPermissions("11010"));
        w = open();
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->showWeekOf(person("ANN"), QDate(2026, 6, 17)));
        QPushButton* button = w->*c.button;
        ASSERT_TRUE(button->isVisibleTo(w));
        messages.clear();
        sounds.clear();
        road->busyAtCalls.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM TimeSheets").arg(c.stored)).toInteger(), 1);
        EXPECT_EQ(sounds.played(), oneSound);
        EXPECT_TRUE(busyThroughout()) << road->busyAtCalls.size();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        close(w);
    }
}
