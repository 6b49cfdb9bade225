// A person enters two days of time and an expense, signs the week, and a reviewer approves it:
// the refund cheque appears. Two sessions in turn on one real database, through the window's
// logic and the whole data road.
#include "core/data/recordset.h"
#include "core/testing/answer_losing_server.h"
#include "core/values/rights_string.h"
#include "time/entry/ges_temps_form_logic.h"
#include "time/tests/week_scenario_database.h"

using namespace quorvane;
using namespace quorvane::timesheets;
using core::FieldValue;
using core::Money;

namespace
{

// Stands in for the window: it keeps the last values the logic showed, so a test can read them
// without any widget. Of the recordsets only the row counts are kept.
class RecordingScreen : public GesTempsScreen
{
public:
    void showEmployees(const QList<EmployeeEntry>& e, int chosen) override
    {
        employees = e;
        chosenIndex = chosen;
    }
    void showActivities(const core::Recordset& a) override { activities = a.rowCount(); }
    void showDay(const core::Recordset& rows, const DayTotals& t, bool isLocked,
                 const QString& notice) override
    {
        dayRows = rows.rowCount();
        day = t;
        locked = isLocked;
        signedNotice = notice;
    }
    void showWeek(const core::Recordset& rows, const PeriodTotals& t, const SheetState& s) override
    {
        weekRows = rows.rowCount();
        week = t;
        sheet = s;
    }
    void setCaption(const QString& c) override { caption = c; }
    // Counts nested busy calls: true adds one and false takes one away, so matched pairs bring it
    // back to 0.
    void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    int busyDepth = 0;

    QList<EmployeeEntry> employees;
    // Stays at -1 until the logic shows a list of employees.
    int chosenIndex = -1;
    int activities = 0;
    int dayRows = 0;
    DayTotals day;
    bool locked = false;
    QString signedNotice;
    int weekRows = 0;
    PeriodTotals week;
    SheetState sheet;
    QString caption;
};

using WeekScenario = test_support::WeekScenarioDatabase;

// Follows one week through entry, signing, approval and a late change. The steps build on each
// other, so those that later ones need are ASSERTs, which stop the test at the first failure.
TEST_F(WeekScenario, TheApprovedWeeksExpensesBecomeACheque)
{
    actAs("ANN", "Ann O'Neil", core::WithRightsChar(core::PadPermissions("11000"), 8, 4));
    RecordingScreen annScreen;
    GesTempsFormLogic ann(core::Session(), annScreen);
    ASSERT_TRUE(ann.activate());
    // The owner is offered her own sheet only, while the reviewer further down gets two people.
    ASSERT_EQ(annScreen.employees.size(), 1);
    EXPECT_EQ(SheetRightText(annScreen.employees[0].right), "Sign");
    EXPECT_EQ(ann.tax2Caption(), "TVQ incl.");

    // The input carries no date here: the entry goes to the day selected last, so selectDay must
    // come before save.
    ann.selectDay(QDate(2026, 6, 15));
    ASSERT_EQ(annScreen.activities, 1);
    EditorInput monday;
    monday.activityRow = 0;
    monday.duration = "07h30";
    monday.startHour = "08";
    monday.startMinute = "30";
    // Accents, a quote, a line break and a run of marks, all of which must come back unchanged
    // from the database at the end of the test.
    monday.description = "Plans d'été\r\n>%!%< deuxième ligne";
    ASSERT_EQ(ann.save(monday), SaveResult::Stored);
    EXPECT_EQ(annScreen.dayRows, 1);
    // Totals are in minutes: 07h30 is 7 x 60 + 30 = 450.
    EXPECT_DOUBLE_EQ(annScreen.day.regular, 450);

    ann.selectDay(QDate(2026, 6, 16));
    EditorInput tuesday = monday;
    // Hours may also be written as a decimal with a comma: 2,5 is 150 minutes, which brings the
    // week to 450 + 150 = 600.
    tuesday.duration = "2,5";
    // A blank hour together with a blank minute means no start time, and the save accepts it.
    tuesday.startHour = " ";
    tuesday.startMinute = " ";
    tuesday.amount = "114,98";
    tuesday.tax1 = true;
    tuesday.tax2 = true;
    ASSERT_EQ(ann.save(tuesday), SaveResult::Stored);

    ASSERT_TRUE(ann.showWeek());
    EXPECT_EQ(annScreen.weekRows, 2);
    EXPECT_DOUBLE_EQ(annScreen.week.regular, 600);
    EXPECT_EQ(annScreen.week.expenses, Money::fromCents(11498));
    EXPECT_TRUE(ann.canSign());
    // Signing comes after showWeek, and once it is stored the same sheet can be neither signed
    // again nor approved by its owner.
    ASSERT_EQ(ann.sign(), SaveResult::Stored);
    EXPECT_TRUE(annScreen.sheet.isSigned);
    EXPECT_FALSE(ann.canSign());
    EXPECT_FALSE(ann.canApprove());

    // The reviewer, in a session of his own.
    actAs("BOB", "Bob Lévesque", core::PadPermissions("11010"));
    // The reviewer gets a screen and a logic object of his own. The owner's objects stay alive
    // with the week they last showed and are used again once actAs has switched back to her.
    RecordingScreen bobScreen;
    GesTempsFormLogic bob(core::Session(), bobScreen);
    ASSERT_TRUE(bob.activate());
    ASSERT_EQ(bobScreen.employees.size(), 2);
    ASSERT_TRUE(bob.showTimeSheet(person("ANN"), QDate(2026, 6, 16)));
    EXPECT_TRUE(bob.canApprove());
    // Emptied so that the first message is surely one raised by the approval.
    messages.clear();
    ASSERT_EQ(bob.approve(), SaveResult::Stored);
    ASSERT_FALSE(messages.isEmpty());
    // The approval first puts the refund to the reviewer as a question, with the amount written to
    // the cent. Only the end is compared, which leaves the start of the sentence free.
    EXPECT_TRUE(messages.first().endsWith("in the amount of $114.98 to refund his/her expenses ?"))
        << messages.first().toStdString();
    EXPECT_TRUE(bobScreen.sheet.approved);
    const QString number = bobScreen.sheet.chequeNumber;
    EXPECT_EQ(number, "C0000000001");
    EXPECT_EQ(Money::fromValue(value("SELECT Invoice_Total FROM Transactions WHERE "
                                     "Transaction_Number = ?",
                                     {FieldValue(number)}))
                  .cents(),
              11498);
    // No WHERE is needed on TrxDetail: the approval writes a single detail row, as the count
    // further down confirms.
    EXPECT_EQ(Money::fromValue(value("SELECT Tax1Amount FROM TrxDetail")).cents(), 509);
    EXPECT_EQ(value("SELECT GLaccountName FROM TrxDetail").toText(), "Frais de voyage");
    EXPECT_EQ(value("SELECT ContactName FROM Transactions WHERE Transaction_Number = ?",
                    {FieldValue(number)})
                  .toText(),
              "Ann O'Neil");
    EXPECT_EQ(value("SELECT BankAccountGL FROM Transactions WHERE Transaction_Number = ?",
                    {FieldValue(number)})
                  .toText(),
              "1010");
    // A second press makes no second cheque.
    EXPECT_FALSE(bob.canApprove());
    EXPECT_EQ(db->probe().count("TrxDetail"), 1);

    // The owner can no longer change the signed week: the save says so and keeps the entry.
    actAs("ANN", "Ann O'Neil", core::WithRightsChar(core::PadPermissions("11000"), 8, 4));
    // Back from the weekly side to the day view of another day of the signed week.
    ann.selectDay(QDate(2026, 6, 17));
    ASSERT_TRUE(ann.showDay());
    EXPECT_TRUE(annScreen.locked);
    // Signed at the server's time, which the window's first reading set.
    EXPECT_TRUE(annScreen.signedNotice.startsWith("This TimeSheet was signed on ") &&
                annScreen.signedNotice.endsWith("hrs. It cannot be modified."))
        << annScreen.signedNotice.toStdString();
    messages.clear();
    // Monday's input is used again, but the selected day is now the 17th. A save let through would
    // add a third row, so the count of 2 below shows that nothing was written.
    EXPECT_EQ(ann.save(monday), SaveResult::Refused);
    EXPECT_EQ(messages.value(0), "This week is signed: the entry was not saved.");
    EXPECT_EQ(db->probe().count("TimeByDay"), 2);
    EXPECT_EQ(value("SELECT Description FROM TimeByDay WHERE ActivityDate = '2026-06-15'").toText(),
              monday.description);
}

// Each refused save has one faulty field, with the earlier fault put right before the next is
// made, so each message can be tied to its own check.
TEST_F(WeekScenario, SaveRefusesBadInputWithItsMessage)
{
    actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
    RecordingScreen screen;
    GesTempsFormLogic logic(core::Session(), screen);
    ASSERT_TRUE(logic.activate());
    logic.selectDay(QDate(2026, 6, 15));
    EditorInput in;
    in.activityRow = 0;
    in.duration = "deux heures";
    EXPECT_EQ(logic.save(in), SaveResult::Refused);
    in.duration = "02h00";
    // An hour without its minute, and one beyond 23 as well; the message speaks of an incomplete
    // start time.
    in.startHour = "25";
    in.startMinute = " ";
    EXPECT_EQ(logic.save(in), SaveResult::Refused);
    in.startHour = " ";
    in.activityRow = -1;
    EXPECT_EQ(logic.save(in), SaveResult::Refused);
    EXPECT_EQ(messages,
              (QStringList{"Please enter the time spent on this activity, then try again.",
                           "The start time is incomplete. Please correct it, then try again.",
                           "Please select an activity, then try again."}));
    // Three refusals have left no row behind, so the stored entry below is the first one.
    EXPECT_EQ(db->probe().count("TimeByDay"), 0);
    // An amount with the other decimal mark.
    in.activityRow = 0;
    in.amount = "12,50";
    EXPECT_EQ(logic.save(in), SaveResult::Stored);
    EXPECT_EQ(Money::fromValue(value("SELECT Amount FROM TimeByDay")).cents(), 1250);
    // The read-only user writes nothing.
    actAs("READONLY", "Read Only", core::PadPermissions("11000"));
    // The logic object is the same and the permission text equals the owner's; only the user has
    // changed. The refusal therefore shows that the right to write is looked up at the save and
    // not kept from activate.
    EXPECT_EQ(logic.save(in), SaveResult::ReadOnly);
    EXPECT_EQ(db->probe().count("TimeByDay"), 1);
}

// The user's list does not hold the other person, and asking for that sheet directly must not get
// round the list.
TEST_F(WeekScenario, AnotherPersonsSheetIsRefusedOutsideTheList)
{
    actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
    RecordingScreen screen;
    GesTempsFormLogic logic(core::Session(), screen);
    ASSERT_TRUE(logic.activate());
    EXPECT_FALSE(logic.showTimeSheet(person("BOB"), QDate(2026, 6, 16)));
    // value(0) gives an empty text when no message was raised, so the test fails plainly instead
    // of reading past the end of the list.
    EXPECT_EQ(messages.value(0), "You are not authorized to view this Time Sheet.");
}

} // namespace

TEST_F(WeekScenario, ASigningAfterAnEntryWhoseEveryAnswerWasLostSignsTheWeekWithIt)
{
    // The week is shown, then an entry's commit is carried out and its answers all lost: the
    // signing counts that entry, or waits while it cannot be told.
    actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
    // Kept so the session can be given its own server back at the end; the wrapper passes calls on
    // to it.
    const auto road = core::Session().dataServer;
    auto losing = std::make_shared<core::testing::AnswerLosingServer>(road);
    // Put in place before the logic is built, so that its calls go through the wrapper from the
    // start.
    core::Session().dataServer = losing;
    const int tries = core::Session().MaxRetries;
    RecordingScreen screen;
    GesTempsFormLogic ann(core::Session(), screen);
    ASSERT_TRUE(ann.activate());
    const QDate day(2026, 6, 15);
    ann.selectDay(day);
    EditorInput entry;
    entry.activityRow = 0;
    entry.duration = "07h30";
    ASSERT_EQ(ann.save(entry), SaveResult::Stored);
    ASSERT_TRUE(ann.showWeek());
    // The same input is saved again on the same day with another duration. A save adds a row and
    // does not replace the first, so two entries are expected in the end.
    entry.duration = "01h00";
    // One more than the tries, so that no retry gets an answer through.
    losing->lose = tries + 1;
    messages.clear();
    // Failed does not mean undone here: the row is in the database, but the logic has no answer to
    // tell it so. Hence the message says it may have been stored.
    EXPECT_EQ(ann.save(entry), SaveResult::Failed);
    EXPECT_TRUE(messages.join('|').contains(QStringLiteral("may have been stored")))
        << messages.join('|').toStdString();
    // Reads through the database's own probe and not the session's server, so the lost answers do
    // not touch the check. The value is null while the week has no signed sheet.
    const auto signedMinutes = [&] {
        return db->probe().value(QStringLiteral("SELECT Minutes_RegTime FROM TimeSheets WHERE "
                                                "PeriodStart = '%1' AND Signed = 1")
                                     .arg(WeekSunday(day).toString(Qt::ISODate)));
    };
    // With the service down the open question about the entry cannot be settled, so the signing
    // must fail rather than sign a total that may lack an hour.
    losing->down = 1000;
    messages.clear();
    EXPECT_EQ(ann.sign(), SaveResult::Failed);
    losing->down = 0;
    EXPECT_TRUE(signedMinutes().isNull()) << "nothing is signed while the entry is not known";
    EXPECT_TRUE(messages.join('|').contains(QStringLiteral("still not known")))
        << messages.join('|').toStdString();
    messages.clear();
    // With the service back, this press first finds out what became of the entry and then signs
    // with it counted.
    EXPECT_EQ(ann.sign(), SaveResult::Stored);
    // 450 minutes from the first entry and 60 from the one whose answers were lost.
    EXPECT_EQ(signedMinutes().real(), 510.0);
    // Two rows and not three: settling the doubtful entry did not store it a second time.
    EXPECT_EQ(db->probe().count("TimeByDay", "Deleted = 0"), 2);
    EXPECT_TRUE(screen.sheet.isSigned);
    EXPECT_EQ(screen.week.regular, 510.0);
    core::Session().dataServer = road;
}

TEST_F(WeekScenario, ASigningWhoseEveryAnswerWasLostIsSettledBeforeTheNextPress)
{
    // The signing's commit is carried out; more answers are lost than a press has tries, and the
    // service may be down through the next press.
    actAs("ANN", "Ann O'Neil", core::PadPermissions("11000"));
    const auto road = core::Session().dataServer;
    auto losing = std::make_shared<core::testing::AnswerLosingServer>(road);
    core::Session().dataServer = losing;
    const int tries = core::Session().MaxRetries;
    // The two texts that would tell the person the signing did not take place. As the commit went
    // through, neither may appear at any press.
    const auto toldNotSigned = [this] {
        return messages.join('|').contains(QStringLiteral("could not be made")) ||
               messages.join('|').contains(QStringLiteral("changed in the meantime"));
    };
    const struct {
        const char* name;
        QDate day;
        // The two days are Mondays of different weeks, so the second case starts on a week the
        // first has not signed.
        bool downThroughTheNextPress;
    } cases[] = {{"pressed again", QDate(2026, 6, 15), false},
                 {"the service down through the next press", QDate(2026, 6, 22), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingScreen screen;
        GesTempsFormLogic ann(core::Session(), screen);
        ASSERT_TRUE(ann.activate());
        ann.selectDay(c.day);
        EditorInput entry;
        entry.activityRow = 0;
        entry.duration = "07h30";
        ASSERT_EQ(ann.save(entry), SaveResult::Stored);
        ASSERT_TRUE(ann.showWeek());
        // Counts the signed sheets of this case's week: 0 would mean the commit was lost, 2 that a
        // press signed twice.
        const auto sheets = [&] {
            return db->probe().count("TimeSheets",
                                     QStringLiteral("PeriodStart = '%1' AND Signed = 1")
                                         .arg(WeekSunday(c.day).toString(Qt::ISODate)));
        };
        losing->lose = tries + 1;
        messages.clear();
        EXPECT_EQ(ann.sign(), SaveResult::Failed);
        // The press reported a failure, yet the signed sheet is already there. This is the state
        // the following presses have to cope with.
        EXPECT_EQ(sheets(), 1);
        EXPECT_TRUE(messages.join('|').contains(QStringLiteral("may have been stored")))
            << messages.join('|').toStdString();
        EXPECT_FALSE(toldNotSigned());
        if (c.downThroughTheNextPress) {
            losing->down = 1000;
            messages.clear();
            // The earlier signing still cannot be checked, so the press fails again, and it may
            // only say that the outcome is unknown.
            EXPECT_EQ(ann.sign(), SaveResult::Failed);
            losing->down = 0;
            EXPECT_FALSE(toldNotSigned()) << messages.join('|').toStdString();
            EXPECT_FALSE(messages.isEmpty()) << "the person is told the save is still unknown";
        }
        messages.clear();
        // The next press must recognise the sheet as its own earlier signing and report it stored,
        // without a conflict and without a second sheet.
        EXPECT_EQ(ann.sign(), SaveResult::Stored);
        EXPECT_FALSE(toldNotSigned()) << messages.join('|').toStdString();
        EXPECT_EQ(sheets(), 1);
        EXPECT_TRUE(screen.sheet.isSigned);
    }
    core::Session().dataServer = road;
}
