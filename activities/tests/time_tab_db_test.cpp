// The activity window's time tab as a team member uses it, offscreen on a real engine: the
// listing with its footers, the period and its change notice, the billing view and its marks,
// the header sort and a click on a name.
#include "activities/activities_module.h"
#include "activities/card/activity_form.h"
#include "activities/tests/activity_support.h"
#include "activities/time_tab/time_tab.h"
#include "core/data/data_server.h"
#include "core/data/sql_data_server.h"
#include "core/testing/window_fixture.h"
#include "core/ui/entry_functions.h"
#include "core/ui/module_registry.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_registry.h"
#include "core/values/date_refusal.h"
#include "shared_windows/list_layouts/list_layout_family.h"
#include "shared_windows/list_layouts_session.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/shared_windows_module.h"
#include "shared_windows/tests/test_window_host.h"

#include "core/ui/web_view.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace quorvane;
using namespace quorvane::activities;
using namespace quorvane::activities::testing;
using core::FieldValue;
using core::Session;
using quorvane::testing::TestDatabase;

namespace
{

// The data access of the session, with its writes refused while `failWrites` is set.
class RefusingWrites : public core::DataServer
{
public:
    // Wraps the real data server and shares its ownership, so it can take that server's place in
    // the session while a test runs.
    explicit RefusingWrites(std::shared_ptr<core::DataServer> inner) : inner_(std::move(inner)) {}
    bool failWrites = false;

    int ExecuteSQL(const QString& sql, int& ms, const QString& who, QString& info) override
    {
        // The failure is reported through the return value and info, and the statement does not
        // reach the real server, so the database stays as it was.
        if (failWrites) {
            info = QStringLiteral("refused for the test");
            return -2;
        }
        return inner_->ExecuteSQL(sql, ms, who, info);
    }
    int ExecuteBatch(const core::SessionState& s, const core::SqlBatch& batch, int& ms,
                     const QString& who, QString& info) override
    {
        // The batch is refused as a whole before any of it is passed on, so a test can expect that
        // not one row has changed.
        if (failWrites) {
            info = QStringLiteral("refused for the test");
            return -2;
        }
        return inner_->ExecuteBatch(s, batch, ms, who, info);
    }
    // Passed on even while writes are refused, like the reads below, so that a window can still
    // list its rows and only the saving fails.
    QString GetNextTransactionNumber(const QString& p, int& ms, const QString& who,
                                     QString& info) override
    {
        return inner_->GetNextTransactionNumber(p, ms, who, info);
    }
    std::optional<core::Recordset> ReturnRs(const QString& sql, int& ms, const QString& who,
                                            QString& info) override
    {
        return inner_->ReturnRs(sql, ms, who, info);
    }
    std::optional<core::Recordset> ExecSQLReturnRs(const QString& e, const QString& q, int& ms,
                                                   const QString& who, QString& info) override
    {
        return inner_->ExecSQLReturnRs(e, q, ms, who, info);
    }
    QDateTime ReturnTwoRs(const QString& a, const QString& b, std::optional<core::Recordset>& r1,
                          std::optional<core::Recordset>& r2, int& ms, const QString& who,
                          QString& info) override
    {
        return inner_->ReturnTwoRs(a, b, r1, r2, ms, who, info);
    }

private:
    std::shared_ptr<core::DataServer> inner_;
};

class TimeTabWindow : public quorvane::testing::WindowFixture
{
protected:
    // The order matters: tables are registered before the database is created, sign-in comes
    // before the session settings are changed, and the rows are in place before a window reads
    // them. The host comes last, once the modules have registered their windows.
    void SetUp() override
    {
        WindowFixture::SetUp();
        RegisterTables();
        db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(SignIn(*db));
        // The captions and messages compared in these tests are the English ones.
        Session().UiLanguage = QStringLiteral("ENGLISH");
        // A member who may bill time: the first right is not "1".
        Session().UserPermissions[0] = QLatin1Char('0');
        Session().MaxRetries = 1;
        AddStandardActivities(db->probe());
        AddMember(db->probe(), "ANN", "Ann", "Zeller");
        AddMember(db->probe(), "BOB", "Bob", "Adams");
        AddActivity(db->probe(), "P0001", "Web site", "Projet");
        // Ann: two signed days and one in an unsigned week; Bob: one signed day.
        entry("ANN", "2006-03-06", "ann monday", 60, {{"ContactDollar3", 20.0}});
        entry("ANN", "2006-03-08", "ann wednesday", 90,
              {{"Overtime", 1}, {"OvertimeRate", 1.5}, {"TaskPriceBuy", 10.0}});
        entry("BOB", "2006-03-07", "bob tuesday", 30, {{"TaskPriceSell", 12.35}});
        entry("ANN", "2006-04-03", "ann april", 45);
        // Signs the week that begins on Sunday 2006-03-05, which covers the three March entries.
        // The April entry belongs to the week of 2006-04-02, which gets no sheet and so stays
        // unsigned.
        sheet("ANN", "2006-03-05");
        sheet("BOB", "2006-03-05");
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        activities::RegisterModule(registry);
        shared_windows::RegisterModule(registry);
        // Takes the place of the window that shows a week and records the arguments instead. It
        // captures this, so it must not outlive the fixture.
        core::Entries().add(QStringLiteral("OpenTimeSheetWeek"),
                            [this](core::WindowHost&, const QVariantMap& args) -> QVariant {
                                weeksOpened << args;
                                return true;
                            });
        host = std::make_unique<quorvane::testing::TestWindowHost>();
    }
    void TearDown() override
    {
        // Replaces the function that captured this fixture before the fixture goes away.
        core::Entries().add(QStringLiteral("OpenTimeSheetWeek"), {});
        // The windows go first, while the session and the database they use still exist.
        host.reset();
        // Widgets released with deleteLater() are destroyed only when this event is delivered.
        // Sending it now keeps their destructors from running after the database is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // This thread's connections are closed and the session's server is let go before the test
        // database is removed, so that nothing still holds it open. In the billing test that
        // server is the RefusingWrites wrapper, which in turn holds the real one.
        core::SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }

    // Stores one billable entry on P0001 starting at 09:00. The pairs in more are added as further
    // columns, so they must not name one that is already in the list, or the INSERT would name it
    // twice.
    void entry(const QString& user, const QString& day, const QString& description, int minutes,
               const QList<QPair<QString, FieldValue>>& more = {})
    {
        QStringList columns = {"NoOrganisme",      "ContactNumber",    "PeriodStart",
                               "ActivityDate",     "ActivityDateTime", "ActivityNumber",
                               "ActivityType",     "Description",      "ActivityMinutes",
                               "ActivityDuration", "TaskBillable"};
        const QDate d = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
        // Finds the Sunday that starts the week. Qt counts Monday as 1 and Sunday as 7, and the
        // remainder turns Sunday into 0. Wednesday 2006-03-08 has day 3 and gives 2006-03-05,
        // while a Sunday gives itself.
        const QDate sunday = d.addDays(-(d.dayOfWeek() % 7));
        QList<FieldValue> values = {QString::fromLatin1(kTeam),
                                    ContactOf(user),
                                    sunday.toString(QStringLiteral("yyyy-MM-dd")),
                                    day,
                                    day + QStringLiteral(" 09:00:00"),
                                    QStringLiteral("P0001"),
                                    QStringLiteral("Projet"),
                                    description,
                                    minutes,
                                    minutes / 60.0,
                                    1};
        for (const auto& [c, v] : more) {
            columns << c;
            values << v;
        }
        QStringList marks;
        // One mark per column, counted after the extra columns were added, so that marks, columns
        // and values stay equal in number.
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        ASSERT_TRUE(db->probe().exec(QStringLiteral("INSERT INTO TimeByDay (%1) VALUES (%2)")
                                         .arg(columns.join(','), marks.join(',')),
                                     values));
    }
    // Marks a member's week as signed and not rejected. The week must be the Sunday that entry()
    // works out, or the entries will not belong to this sheet. The team is written out here and
    // has to agree with kTeam.
    void sheet(const QString& user, const QString& week)
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO TimeSheets (NoOrganisme, ContactNumber, PeriodStart, "
                           "Adjustment, Signed, Rejected) VALUES ('ACME', ?, ?, 0, 1, 0)"),
            {ContactOf(user), week}));
    }

    // The activity window on P0001's time tab.
    TimeTab* openTimeTab()
    {
        // The cast gives null if the host opened nothing or a window of another class. The null is
        // returned so that the test's ASSERT_TRUE stops it before the tab is used.
        form = qobject_cast<ActivityForm*>(host->ShowChildWindow("ActivityForm"));
        if (!form)
            return nullptr;
        form->activate();
        processEvents();
        // A non-fatal check, because this function returns a value. If the activity does not open,
        // the failure is recorded and the tab is still returned.
        EXPECT_TRUE(form->openActivity(QStringLiteral("P0001")));
        // Index 1 is the time tab. Events are processed afterwards so that the listing is there
        // when the test looks at it.
        form->SSTab1->setCurrentIndex(1);
        processEvents();
        return &form->timeTab();
    }
    // Reads the rows in the model's present order, so one comparison covers both which entries are
    // listed and how they are sorted.
    QStringList descriptions(TimeTab& t) const
    {
        QStringList out;
        for (int r = 0; r < t.model().rowCount(); ++r)
            out << t.model().row(r).text(QStringLiteral("Description"));
        return out;
    }
    // Clicks the middle of a cell as a user would. The column is the model's index, not its place
    // on screen, and it must be visible, since a hidden column has no area to click.
    static void clickCell(QTableView* grid, int row, int column)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        processEvents();
    }
    static void clickHeader(QTableView* grid, int column)
    {
        QHeaderView* h = grid->horizontalHeader();
        // Takes the section's place on screen, so scrolled or moved columns are still hit. The
        // middle is used because pressing near an edge would resize the column instead of sorting.
        const int x = h->sectionViewportPosition(column) + h->sectionSize(column) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
        processEvents();
    }
    // Types into a date box and leaves it, as Tab does.
    static void typeDate(QLineEdit* box, const QString& text, QWidget* next)
    {
        box->setFocus();
        type(box, text);
        next->setFocus();
        processEvents();
    }
    // Counts straight from the table, past the window, so a test sees what was really written. The
    // condition becomes part of the SQL as it stands, so quotes inside it must already be doubled.
    qint64 stored(const QString& where)
    {
        return db->probe()
            .value(QStringLiteral("SELECT COUNT(*) FROM TimeByDay WHERE ") + where)
            .integer();
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<quorvane::testing::TestWindowHost> host;
    // Not owned here. It is null until openTimeTab() has run and must not be used after the host
    // is reset.
    ActivityForm* form = nullptr;
    // One set of arguments for each week that the tab asked to open, in the order of the clicks.
    QList<QVariantMap> weeksOpened;
};

TEST_F(TimeTabWindow, APersonListsAPeriodMarksTwoEntriesAndOpensAWeek)
{
    TimeTab* t = openTimeTab();
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->gridTemps->isVisible());
    // The entries come in order of day, not by person, so Bob's Tuesday falls between Ann's Monday
    // and Wednesday.
    EXPECT_EQ(descriptions(*t),
              QStringList({"ann monday", "bob tuesday", "ann wednesday", "ann april"}));
    EXPECT_EQ(t->footerText(5), "4 lines");
    // 60 + 30 + 90 + 45 minutes make 225, which is 3 h 45.
    EXPECT_EQ(t->footerText(13), "03h45 ");
    EXPECT_EQ(t->footerText(14), "02h15");
    EXPECT_EQ(t->footerText(10), "Time Worked ");
    // 20 × 1 h; 10 × 1.5 h × 1.5; 12.35 × 0.5 h = 6.175, shown 6.18.
    EXPECT_EQ(t->footerText(21), "20.00 ");
    EXPECT_EQ(t->footerText(29), "22.50 ");
    EXPECT_EQ(t->footerText(31), "6.18 ");
    EXPECT_EQ(t->ComboTimeWorkedBy->count(), 3);
    EXPECT_EQ(t->ComboTimeWorkedBy->itemText(1), "Ann Zeller");
    EXPECT_FALSE(t->cmdDeleteActivity->isVisible());

    // A period typed waits for Refresh.
    typeDate(t->txtDateFrom, "2006-03-01", t->txtDateTo);
    typeDate(t->txtDateTo, "2006-03-31", t->ComboTimeWorkedBy);
    // Changing the period hides the old rows, because they no longer match the dates shown above
    // them.
    EXPECT_FALSE(t->gridTemps->isVisible());
    EXPECT_TRUE(t->lblDetectChange->isVisible());
    QTest::mouseClick(t->CmdRefreshTime, Qt::LeftButton);
    processEvents();
    EXPECT_TRUE(t->gridTemps->isVisible());
    EXPECT_FALSE(t->CmdRefreshTime->isVisible());
    // The period ends on 31 March, so the April entry drops out.
    EXPECT_EQ(descriptions(*t).size(), 3);

    // The billing view, unbilled signed time only, two rows chosen.
    QTest::mouseClick(t->CheckAccountingView, Qt::LeftButton);
    processEvents();
    ASSERT_TRUE(t->CmdBillTime->isVisible());
    QTest::mouseClick(t->CheckUnbilledTimeOnly, Qt::LeftButton);
    processEvents();
    // Ticking the check lists the time again by itself; Refresh is not needed here.
    ASSERT_EQ(descriptions(*t), QStringList({"ann monday", "bob tuesday", "ann wednesday"}));
    // While this is ticked, plain clicks add to the selection. Without it the second click would
    // not be expected to leave two rows chosen.
    QTest::mouseClick(t->CheckSelectLines, Qt::LeftButton);
    clickCell(t->gridTemps, 0, 0);
    clickCell(t->gridTemps, 2, 0);
    EXPECT_EQ(t->gridTemps->selectionModel()->selectedRows().size(), 2);
    QTest::mouseClick(t->CheckFacture, Qt::LeftButton);
    t->txtNofacture->setFocus();
    // Typed key by key, because the box is expected to turn letters into upper case as they
    // arrive.
    QTest::keyClicks(t->txtNofacture, "f-77");
    EXPECT_EQ(t->txtNofacture->text(), "F-77");
    messages.clear();
    // The answer has to be waiting before the click, since the question is asked and answered
    // while the click is being handled.
    answers.push_back(core::MsgAnswer::Yes);
    QTest::mouseClick(t->CmdBillTime, Qt::LeftButton);
    processEvents();
    ASSERT_EQ(texts(),
              QStringList({"Do you really want to change the values for all the highlighted "
                           "lines?"}));
    // Rows 0 and 2 are Ann's Monday and Wednesday. Both must carry the number and the user who
    // made the change, and the next check makes sure that the first of them is among the two.
    EXPECT_EQ(stored("Billed = 1 AND BillNumber = 'F-77' AND LastUpdatedBy = 'BOSS'"), 2);
    EXPECT_EQ(stored("Description = 'ann monday' AND Billed = 1"), 1);
    // The unbilled filter is still on, so the rows just billed leave the list when it is read
    // again, and the selection goes with them.
    EXPECT_EQ(descriptions(*t), QStringList({"bob tuesday"}));
    EXPECT_TRUE(t->gridTemps->selectionModel()->selectedRows().isEmpty());

    // A click on the name opens that person's week, even in multiple selection.
    clickCell(t->gridTemps, 0, 10);
    ASSERT_EQ(weeksOpened.size(), 1);
    // The week is asked for by contact number, not by user ID, together with the day of the entry
    // that was clicked.
    EXPECT_EQ(weeksOpened.at(0).value("EmployeeID").toString(), ContactOf("BOB"));
    EXPECT_EQ(weeksOpened.at(0).value("Date").toString(), "2006-03-07");
    // A click elsewhere opens nothing.
    clickCell(t->gridTemps, 0, 5);
    EXPECT_EQ(weeksOpened.size(), 1);
}

TEST_F(TimeTabWindow, HeaderClicksSortInMemoryAndPutTheFootersBack)
{
    TimeTab* t = openTimeTab();
    ASSERT_TRUE(t);
    // Kept from before the first sort, to be compared once the rows have been reordered several
    // times.
    const QString hours = t->footerText(13);
    clickHeader(t->gridTemps, 10);
    // The member column sorts by family name: Adams first.
    EXPECT_EQ(descriptions(*t).first(), "bob tuesday");
    // Red marks an ascending sort and blue a descending one; black is a column that is not sorted.
    // Repeated clicks on the same header go back and forth between the first two.
    EXPECT_EQ(t->headerColour(10), QColor(255, 0, 0));
    clickHeader(t->gridTemps, 10);
    EXPECT_EQ(descriptions(*t).last(), "bob tuesday");
    EXPECT_EQ(t->headerColour(10), QColor(0, 0, 255));
    clickHeader(t->gridTemps, 10);
    EXPECT_EQ(t->headerColour(10), QColor(255, 0, 0));
    EXPECT_EQ(descriptions(*t).first(), "bob tuesday");
    clickHeader(t->gridTemps, 13);
    // Only one column carries the sort, so choosing the minutes gives the member column its plain
    // colour back.
    EXPECT_EQ(t->headerColour(10), QColor(0, 0, 0));
    EXPECT_EQ(t->headerColour(13), QColor(255, 0, 0));
    // Ascending by minutes also puts Bob first, as his 30 are fewer than Ann's 45, 60 and 90.
    EXPECT_EQ(descriptions(*t).first(), "bob tuesday");
    EXPECT_EQ(t->footerText(13), hours);
    EXPECT_EQ(t->footerText(5), "4 lines");
    // The sort is also kept as text in the layout that the windows share, under the field's name
    // and with the blanks exactly as compared here.
    EXPECT_EQ(
        shared_windows::SharedGridLayout(shared_windows::ListLayoutKind::TimeWorked).SortSequence,
        "ActivityMinutes  ASC ");
}

TEST_F(TimeTabWindow, TypedDatesAndTheInvoiceBoxDecideTheNotice)
{
    TimeTab* t = openTimeTab();
    ASSERT_TRUE(t);
    // MMDD is a day of this year.
    typeDate(t->txtDateFrom, "0315", t->txtDateTo);
    // The expected year is read from the clock, since the window uses the real current day and not
    // a fixed one.
    EXPECT_EQ(t->txtDateFrom->text(),
              QString::number(QDate::currentDate().year()) + QStringLiteral("-03-15"));
    EXPECT_TRUE(t->lblDetectChange->isVisible());
    EXPECT_FALSE(t->CmdPrintTimeSpent->isVisible());
    // The old value again: no notice.
    typeDate(t->txtDateFrom, "", t->txtDateTo);
    EXPECT_FALSE(t->lblDetectChange->isVisible());
    EXPECT_TRUE(t->gridTemps->isVisible());
    // Not a day: the message, the focus kept, the state unchanged.
    for (const char* bad : {"2006-02-30", "31/12/2006"}) {
        messages.clear();
        typeDate(t->txtDateTo, QString::fromLatin1(bad), t->txtDateFrom);
        // Built with the same function and session text that the window is expected to use, so the
        // test checks which refusal is given and does not repeat its wording.
        EXPECT_EQ(texts(),
                  QStringList({core::DateRefusal(Session().MsgInvalidDate, QString::fromLatin1(bad),
                                                 Session().isFrench())}))
            << bad;
        // Offscreen there may be no active window and so no focus widget at all, and that is
        // accepted as well.
        EXPECT_TRUE(t->txtDateTo->hasFocus() || QApplication::focusWidget() == nullptr) << bad;
        EXPECT_FALSE(t->lblDetectChange->isVisible()) << bad;
    }
    // A listing ignores a box that is not a date.
    t->ComboTimeWorkedBy->setFocus();
    QTest::mouseClick(t->OptionActivityType, Qt::LeftButton);
    processEvents();
    // The end box still holds "31/12/2006" at this point. All four entries are listed, so the text
    // does not limit the period.
    EXPECT_EQ(descriptions(*t).size(), 4);
    // The invoice box's first change chooses the invoice option and shows the notice.
    QTest::mouseClick(t->CheckAccountingView, Qt::LeftButton);
    processEvents();
    t->txtFindNofacture->setFocus();
    QTest::keyClicks(t->txtFindNofacture, "x1");
    // Typing in the invoice box selects the option that goes with it, so the user does not have to
    // choose it as well.
    EXPECT_TRUE(t->OptionFacture->isChecked());
    EXPECT_EQ(t->txtFindNofacture->text(), "X1");
    EXPECT_TRUE(t->CmdRefreshTime->isVisible());
}

TEST_F(TimeTabWindow, BillingRefusalsAndAFailedMarkingKeepEverything)
{
    TimeTab* t = openTimeTab();
    ASSERT_TRUE(t);
    QTest::mouseClick(t->CheckAccountingView, Qt::LeftButton);
    processEvents();
    // Nothing ticked.
    messages.clear();
    QTest::mouseClick(t->CmdBillTime, Qt::LeftButton);
    // This check comes first: no row is chosen either, yet the message is about the two boxes.
    EXPECT_EQ(texts(), QStringList({"Please check 'Invoice' and/or 'Reference', then try again."}));
    // Multiple selection with no row chosen.
    QTest::mouseClick(t->CheckReference, Qt::LeftButton);
    QTest::mouseClick(t->CheckSelectLines, Qt::LeftButton);
    messages.clear();
    QTest::mouseClick(t->CmdBillTime, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList({"No Time has been selected."}));
    // No at the confirmation: nothing written, the selection cleared, the list read again.
    clickCell(t->gridTemps, 1, 0);
    // Answering No is not treated as leaving things alone: the selection is dropped, and the user
    // has to choose the rows again.
    answers.push_back(core::MsgAnswer::No);
    QTest::mouseClick(t->CmdBillTime, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(stored("Billed = 1"), 0);
    EXPECT_TRUE(t->gridTemps->selectionModel()->selectedRows().isEmpty());
    // A failed marking says so and keeps the rows, the number and the reference.
    auto refusing = std::make_shared<RefusingWrites>(Session().dataServer);
    refusing->failWrites = true;
    Session().dataServer = refusing;
    clickCell(t->gridTemps, 0, 0);
    clickCell(t->gridTemps, 3, 0);
    // The apostrophe has to reach the database as part of the text, without ending the SQL string
    // early.
    t->txtNoReference->setText(QStringLiteral("Ref a'b"));
    messages.clear();
    answers.push_back(core::MsgAnswer::Yes);
    QTest::mouseClick(t->CmdBillTime, Qt::LeftButton);
    processEvents();
    // The last message is compared because the confirmation question comes before it.
    EXPECT_EQ(texts().last(), "The Time could not be associated with these values: nothing was "
                              "changed. Please try again.");
    EXPECT_EQ(stored("Billed = 1"), 0);
    // Rows and reference are kept after the failure, so the second try below works without
    // choosing or typing anything again.
    EXPECT_EQ(t->gridTemps->selectionModel()->selectedRows().size(), 2);
    EXPECT_EQ(t->txtNoReference->text(), "Ref a'b");
    refusing->failWrites = false;
    answers.push_back(core::MsgAnswer::Yes);
    QTest::mouseClick(t->CmdBillTime, Qt::LeftButton);
    processEvents();
    // Two quotes inside an SQL string stand for one, so this looks for the text Ref a'b exactly as
    // it was typed.
    EXPECT_EQ(stored("Billed = 1 AND BillReference = 'Ref a''b'"), 2);
    // A read-only user gets the notice before anything else.
    Session().CurrentUserID = QStringLiteral("READONLY");
    QTest::mouseClick(t->CheckReference, Qt::LeftButton);
    messages.clear();
    QTest::mouseClick(t->CmdBillTime, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    // A single message that is not the one about the two boxes shows that the read-only check runs
    // ahead of it.
    EXPECT_NE(texts().first(), "Please check 'Invoice' and/or 'Reference', then try again.");
}

TEST_F(TimeTabWindow, TheNormalViewShowsFiveColumnsWhateverTheChecks)
{
    TimeTab* t = openTimeTab();
    ASSERT_TRUE(t);
    // One flag for each column that can be chosen in a layout. Only number 3 is on, so any further
    // column in the normal view must come from the view's own rule.
    QList<bool> none(52, false);
    none[3] = true;
    // A reference to the layout shared by the windows, so the changes made here are what the tab
    // reads. Sort and pending mark are both set before ResetGridLayout is called.
    auto& layout = shared_windows::SharedGridLayout(shared_windows::ListLayoutKind::TimeWorked);
    layout.SortSequence = QStringLiteral(" ActivityName  DESC ");
    layout.LayoutPending = true;
    const int before = t->layoutCount();
    t->ResetGridLayout(none);
    // One re-lay for the whole layout.
    EXPECT_EQ(t->layoutCount(), before + 1);
    // Blue shows that DESC was read from the stored text in spite of the extra blanks around it.
    EXPECT_EQ(t->headerColour(3), QColor(0, 0, 255));
    QStringList shown;
    // Goes through the columns from left to right as they stand on screen, because their order can
    // differ from the model's. A hidden column still has a position and has to be skipped.
    for (int visual = 0; visual < t->gridTemps->horizontalHeader()->count(); ++visual) {
        const int c = t->gridTemps->horizontalHeader()->logicalIndex(visual);
        if (!t->gridTemps->isColumnHidden(c))
            shown << t->headerCaption(c);
    }
    EXPECT_EQ(shown, QStringList({"T", "Date", "QuorMember", "Minutes", "Description"}));
    QTest::mouseClick(t->CheckAccountingView, Qt::LeftButton);
    processEvents();
    shown.clear();
    for (int c = 0; c < 71; ++c)
        if (!t->gridTemps->isColumnHidden(c))
            shown << t->headerCaption(c);
    // In the billing view the flags do decide, and the single one that is on leaves a single
    // column.
    EXPECT_EQ(shown, QStringList({"Activity Name"}));
    // A hostile stored sort is read against the grid's own fields only.
    layout.SortSequence = QStringLiteral("1; DROP TABLE TimeByDay --");
    layout.LayoutPending = true;
    t->ResetGridLayout(none);
    // The text names no field of the grid, so the sort falls back to the member's family name. The
    // count below shows that the four entries are still stored.
    EXPECT_EQ(t->model().currentSort().firstColumn(), "eContactName");
    EXPECT_EQ(stored("1 = 1"), 4);
}

TEST_F(TimeTabWindow, TheReportWritesOneSafeFileWithEscapedTextsAndShowsIt)
{
    // An invoice number and a text that would climb out of the folder and into the markup.
    const QString invoice = QStringLiteral("../F/7:<B>");
    // Added before the tab is opened, so the first listing already holds it. It is billed under
    // the odd number, which lets the invoice filter find this one entry.
    entry("ANN", "2006-03-09", "<i>late</i> & co", 30, {{"Billed", 1}, {"BillNumber", invoice}});
    TimeTab* t = openTimeTab();
    ASSERT_TRUE(t);
    QTest::mouseClick(t->CheckAccountingView, Qt::LeftButton);
    processEvents();
    t->txtFindNofacture->setFocus();
    // Typed in lower case; the box raises the letters, which makes the text equal to the stored
    // number.
    QTest::keyClicks(t->txtFindNofacture, "../f/7:<b>");
    ASSERT_TRUE(t->OptionFacture->isChecked());
    QTest::mouseClick(t->CmdRefreshTime, Qt::LeftButton);
    processEvents();
    ASSERT_EQ(descriptions(*t), QStringList({"<i>late</i> & co"}));
    ASSERT_TRUE(t->CmdPrintTimeSpent->isVisible());
    // Back to the normal view, whose columns hold the description.
    QTest::mouseClick(t->CheckAccountingView, Qt::LeftButton);
    processEvents();

    messages.clear();
    QTest::mouseClick(t->CmdPrintTimeSpent, Qt::LeftButton);
    processEvents();
    EXPECT_TRUE(messages.empty()) << texts().join('|').toStdString();
    // The title keeps the number exactly as stored. Only the file name and the page need another
    // form of it.
    const QString title = QStringLiteral("Time of All on invoice '../F/7:<B>'");
    EXPECT_EQ(t->reportTitle(), title);
    const QString path = t->lastReportPath();
    ASSERT_FALSE(path.isEmpty());
    // One file right in the user's folder of this report kind, whatever the number held.
    const QFileInfo file(path);
    EXPECT_TRUE(file.exists());
    // The slashes and dots in the number must not add or leave a folder. The file has to lie
    // directly under team, user and report kind.
    EXPECT_EQ(QDir::cleanPath(file.absolutePath()),
              QDir::cleanPath(programFolder() + QStringLiteral("/ACME/BOSS/Time by Activity")));
    EXPECT_FALSE(file.fileName().contains(QStringLiteral("..")));
    EXPECT_FALSE(file.fileName().contains(QLatin1Char(':')));
    EXPECT_TRUE(file.fileName().startsWith(QStringLiteral("ACME - Time of All on invoice '")))
        << file.fileName().toStdString();

    QFile report(path);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(report.readAll());
    // The description must appear as readable text, so its angle brackets and ampersand are
    // written as entities. The raw form must be absent too, or the page would show it in italics.
    EXPECT_TRUE(page.contains(QStringLiteral("&lt;i&gt;late&lt;/i&gt; &amp; co")));
    EXPECT_FALSE(page.contains(QStringLiteral("<i>late")));
    EXPECT_TRUE(page.contains(QStringLiteral("on invoice '../F/7:&lt;B&gt;'")));
    // The number contains "<B>", so finding it unchanged would mean that the title had been put
    // into the page without escaping.
    EXPECT_FALSE(page.contains(invoice));
    EXPECT_TRUE(page.contains(QStringLiteral("1 lines")));

    // The viewer shows that file under the report's title.
    auto* viewer = qobject_cast<shared_windows::SavoirForm*>(
        host->FindChildWindow(QString::fromLatin1(shared_windows::SavoirForm::kWindowName)));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), title);
    EXPECT_EQ(viewer->browser()->url().toLocalFile(), QFileInfo(path).absoluteFilePath());

    // Printed again with the same filters: the same file, replaced.
    QTest::mouseClick(t->CmdPrintTimeSpent, Qt::LeftButton);
    processEvents();
    // The path depends on the title and the filters and not on the time of printing, so printing
    // again does not pile up files.
    EXPECT_EQ(t->lastReportPath(), path);
}

TEST_F(TimeTabWindow, AReportFolderThatCannotBeMadeSaysSo)
{
    TimeTab* t = openTimeTab();
    ASSERT_TRUE(t);
    // A file where the team's folder should be.
    QFile blocker(programFolder() + QStringLiteral("/ACME"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    messages.clear();
    QTest::mouseClick(t->CmdPrintTimeSpent, Qt::LeftButton);
    processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(texts().first().startsWith(QStringLiteral("The report folder could not be made: ")))
        << texts().first().toStdString();
    // After the failure no path is kept and no viewer opens, so nothing points to a report that
    // was not written.
    EXPECT_TRUE(t->lastReportPath().isEmpty());
    EXPECT_FALSE(
        host->FindChildWindow(QString::fromLatin1(shared_windows::SavoirForm::kWindowName)));
}

TEST_F(TimeTabWindow, EntriesOfAPersonWhoLeftSortFirstByNameAscendingAndLastDescending)
{
    // Nobody of that user ID is left in the team: the name fields come back null.
    entry("GONE", "2006-03-10", "gone friday", 15);
    TimeTab* t = openTimeTab();
    ASSERT_TRUE(t);
    // An entry without a matching member must still be listed, with an empty name, and not
    // disappear together with the person.
    ASSERT_EQ(descriptions(*t).size(), 5);
    const int name = t->model().columnOf(QStringLiteral("eContactName"));
    ASSERT_GE(name, 0);
    clickHeader(t->gridTemps, 10);
    // The empty name comes before Adams, and Adams before Zeller. Ann's three entries share one
    // name and keep their order by day.
    EXPECT_EQ(descriptions(*t), QStringList({"gone friday", "bob tuesday", "ann monday",
                                             "ann wednesday", "ann april"}));
    EXPECT_TRUE(t->model().data(t->model().index(0, name)).toString().isEmpty());
    clickHeader(t->gridTemps, 10);
    // Descending reverses the names but not the entries within one name: Ann's Monday still comes
    // first of her three.
    EXPECT_EQ(descriptions(*t).first(), "ann monday");
    EXPECT_EQ(descriptions(*t).last(), "gone friday");
    // A saved layout's sort on the name puts them in the same place.
    auto& layout = shared_windows::SharedGridLayout(shared_windows::ListLayoutKind::TimeWorked);
    // The stored sort takes another way than a header click, through ResetGridLayout, and must
    // place empty names the same way.
    layout.SortSequence = QStringLiteral("eContactName  ASC ");
    layout.LayoutPending = true;
    t->ResetGridLayout(QList<bool>(52, true));
    EXPECT_EQ(descriptions(*t).first(), "gone friday");
    // The entry without a name counts in the footer too, also after the layout has been applied
    // again.
    EXPECT_EQ(t->footerText(5), "5 lines");
}

} // namespace
