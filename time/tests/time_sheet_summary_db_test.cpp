// The summary lists and the batch approval on a real engine: whole-word viewer lists, one
// cheque per week whatever is repeated, sheets changed meanwhile left as they are.
#include "core/values/rights_string.h"
#include "time/form_time_sheet_summary_logic.h"
#include "time/tests/time_database_fixture.h"

using namespace quorvane;
using namespace quorvane::timesheets;
using core::FieldValue;

namespace
{

class NoScreen : public SummaryScreen
{
public:
    void showProgress(const QString& text) override
    {
        if (!text.isEmpty())
            progress << text;
    }
    QStringList progress;
};

class Summary : public test_support::TimeDatabase
{
protected:
    // The profile is the eighth character of Permissions and decides when expenses are repaid; the
    // default blank means never. The viewers text is stored as given, so null and empty stay two
    // different cases.
    void addUser(const QString& id, const FieldValue& viewers, const QString& profile = " ")
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Employes (NoOrganisme, UserID, eContactNumber, eFirstName, eContactName, "
            "Permissions, TimeSheetViewers) VALUES ('ACME', ?, ?, 'First', ?, ?, ?)",
            {FieldValue(id), FieldValue("ACME QuorMember " + id), FieldValue("Name " + id),
             FieldValue("1100000" + profile), viewers}))
            << db->probe().lastError().toStdString();
    }
    // Adds a signed, unauthorized sheet of 150 minutes. The highest RecordID is taken as the new
    // row's, which holds while the tests insert one sheet at a time.
    qint64 addSheet(const QString& id, const char* week, double amount = 0, int approved = 0)
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does
        // not compile in a function that returns one.
        EXPECT_TRUE(db->probe().exec(
            "INSERT INTO TimeSheets (NoOrganisme, ContactNumber, PeriodStart, Adjustment, Signed, "
            "Approved, Authorized, Total_Amount, Minutes_RegTime) VALUES ('ACME', ?, ?, 0, 1, ?, "
            "0, ?, 150)",
            {FieldValue("ACME QuorMember " + id), FieldValue(week), FieldValue(approved),
             FieldValue(amount)}))
            << db->probe().lastError().toStdString();
        return value("SELECT MAX(RecordID) FROM TimeSheets").toInteger();
    }
    // The expense falls on the first day of the week and carries tax account 2320, so chart()
    // should provide that account wherever a cheque is expected.
    void addExpense(const QString& id, const char* week, double amount, const char* account)
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TimeByDay (NoOrganisme, ContactNumber, PeriodStart, ActivityDate, "
            "ActivityDateTime, Amount, TaskGLAccountExpense, Tax2GLaccount, Deleted, AgendaItem, "
            "ScheduledTime) VALUES ('ACME', ?, ?, ?, ?, ?, ?, '2320', 0, 0, 0)",
            {FieldValue("ACME QuorMember " + id), FieldValue(week), FieldValue(week),
             FieldValue(QString::fromLatin1(week) + " 10:00:00"), FieldValue(amount),
             FieldValue(account)}))
            << db->probe().lastError().toStdString();
    }
    void addAccount(const char* number, const char* code, const char* rate, int obsolete = 0)
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Type, Code, GL_CAP, "
            "Obsolete) VALUES ('ACME', ?, 'Compte', 'Actif', ?, ?, ?)",
            {FieldValue(number), FieldValue(code), FieldValue(rate), FieldValue(obsolete)}))
            << db->probe().lastError().toStdString();
    }
    // A bank, a second tax of 20 percent and one expense account: what the cheque tests draw on.
    // There is no first tax.
    void chart()
    {
        addAccount("1010", "BAN", "");
        addAccount("2320", "TAX2", "20");
        addAccount("5300", "", "");
    }
    // Keeps the order of the rows, so comparing the result also checks the sorting.
    QStringList listed(FormTimeSheetSummaryLogic& logic)
    {
        QStringList ids;
        for (int i = 0; i < logic.rows().rowCount(); ++i)
            ids << logic.rows().value(i, "UserID").toText();
        return ids;
    }
    // Replaces the fixture's handler, which answers Ok to everything. Only Yes/No questions get
    // the chosen answer, and the texts are still recorded.
    void answer(core::MsgAnswer a)
    {
        core::SetMessageHandler([this, a](const core::MessageRequest& r) {
            messages.append(r.text);
            return r.buttons == core::MsgButtons::YesNo ? a : core::MsgAnswer::Ok;
        });
    }
    NoScreen screen;
};

// Each user tests one form of viewers text: null, empty, a word that merely begins with BOB, lower
// case, a name without a sign, and an underscore. A $ before the name puts the sheet on the
// approval list and a + on the authorization list, where AUTH appears because its sheet is already
// approved.
TEST_F(Summary, ViewerListsMatchWholeWordsOnly)
{
    signInAs("BOB", "Bob Smith");
    addUser("BOB", FieldValue(""));
    addUser("NULLV", FieldValue::null());
    addUser("EMPTY", FieldValue(""));
    addUser("NONE", FieldValue("_NONE_"));
    addUser("APPR", FieldValue(" $BOB "));
    addUser("BOBBY", FieldValue(" $BOBBY "));
    addUser("AUTH", FieldValue(" +bob "));
    addUser("VIEW", FieldValue("ALICE BOB"));
    addUser("UNDER", FieldValue(" $B_B "));
    for (const char* id :
         {"BOB", "NULLV", "EMPTY", "NONE", "APPR", "BOBBY", "AUTH", "VIEW", "UNDER"})
        addSheet(id, "2026-06-07", 0, QString(id) == "AUTH" ? 1 : 0);
    FormTimeSheetSummaryLogic logic(core::Session(), screen);
    // 17 June 2026 is a Wednesday; the week before it begins on Sunday 7 June, the week of the
    // sheets.
    logic.load(QDate(2026, 6, 17));
    ASSERT_TRUE(logic.start());
    EXPECT_EQ(listed(logic), QStringList{"APPR"});
    // The first five entries are skipped and the rest name users. A null viewers text leaves NULLV
    // listed, while the empty one hides EMPTY; BOB, also empty, is still there as the signed-in
    // user.
    EXPECT_EQ(logic.listTypeEntries().mid(5),
              (QStringList{"by APPR - First Name APPR", "by AUTH - First Name AUTH",
                           "by BOB - First Name BOB", "by NULLV - First Name NULLV",
                           "by VIEW - First Name VIEW"}));
    logic.chooseList(ToAuthorize);
    ASSERT_TRUE(logic.showTimeSummary());
    EXPECT_EQ(listed(logic), QStringList{"AUTH"});
    logic.chooseList(HaveSigned);
    ASSERT_TRUE(logic.showTimeSummary());
    // Any whole-word mention is enough here, with or without a sign, so VIEW joins the other two.
    EXPECT_EQ(listed(logic), (QStringList{"APPR", "AUTH", "VIEW"}));
    EXPECT_EQ(logic.footer(3), "3 lines");
    // Three sheets of 150 minutes make 450 minutes, or 7h30.
    EXPECT_EQ(logic.footer(16), "07h30");

    // "B_B" stands for those three characters only.
    signInAs("BOB", "Bob Smith");
    // Only the role changes; the current user stays BOB. Were the underscore taken as a LIKE
    // wildcard, APPR's $BOB would match as well and be listed.
    core::Session().RoleUserID = "B_B";
    FormTimeSheetSummaryLogic other(core::Session(), screen);
    other.load(QDate(2026, 6, 17));
    ASSERT_TRUE(other.start());
    EXPECT_EQ(listed(other), QStringList{"UNDER"});
}

// Ann's profile "$" has her expenses repaid at approval, while Cal's blank one does not. Both
// sheets are approved, yet only Ann gets a cheque.
TEST_F(Summary, ApprovalWritesOneChequeAndARepeatWritesNone)
{
    signInAs("BOB", "Bob Smith");
    chart();
    addUser("ANN", FieldValue(" $BOB "), "$");
    addUser("CAL", FieldValue(" $BOB "));
    // 120.00 less 20.00 gives 100.00, the total stored on the sheet; the two have to agree for the
    // cheque to be written.
    addExpense("ANN", "2026-06-07", 120.00, "5300");
    addExpense("ANN", "2026-06-07", -20.00, "5300");
    const qint64 paid = addSheet("ANN", "2026-06-07", 100.00);
    const qint64 plain = addSheet("CAL", "2026-06-07");
    FormTimeSheetSummaryLogic logic(core::Session(), screen);
    logic.load(QDate(2026, 6, 17));
    ASSERT_TRUE(logic.start());
    ASSERT_EQ(logic.rows().rowCount(), 2);
    EXPECT_EQ(logic.totals().expenseTotal.cents(), 10000);
    EXPECT_EQ(logic.question({0, 1}, false),
              "Do you really want to approve all these time sheets and generate 1 check to refund "
              "the expenses shown in red for a total of $100.00 ?");
    answer(core::MsgAnswer::Yes);
    // An empty selection means every listed row: Cal's sheet is approved too and the list is empty
    // afterwards.
    const ApprovalOutcome out = logic.approve({}, false);
    ASSERT_TRUE(out.confirmed);
    EXPECT_FALSE(out.failed);
    ASSERT_EQ(out.chequeNumbers.size(), 1);
    EXPECT_EQ(value("SELECT Invoice_Total FROM Transactions WHERE Transaction_Number = ?",
                    {FieldValue(out.chequeNumbers[0])})
                  .toText()
                  .toDouble(),
              100.0);
    EXPECT_EQ(db->probe().count("TrxDetail", "Transaction_Number = ?",
                                {FieldValue(out.chequeNumbers[0])}),
              2);
    EXPECT_EQ(value("SELECT Approved FROM TimeSheets WHERE RecordID = ?", {FieldValue(plain)})
                  .toInteger(),
              1);
    EXPECT_EQ(logic.rows().rowCount(), 0);

    // The same sheet approved again by a second window that listed it before: no cheque.
    db->probe().exec("UPDATE TimeSheets SET Approved = 0 WHERE RecordID = ?", {FieldValue(paid)});
    FormTimeSheetSummaryLogic again(core::Session(), screen);
    again.load(QDate(2026, 6, 17));
    ASSERT_TRUE(again.start());
    EXPECT_EQ(again.refundOf(0).cents(), 0);
    again.approve({}, false);
    EXPECT_EQ(db->probe().count("Transactions", "Status = ?",
                                {FieldValue(QString::fromUtf8("À Émettre"))}),
              1);
}

// The logic still holds the row as it read it, signed and waiting, while the stored sheet is no
// longer signed. Approval therefore has to go by the stored state when it writes, not by its own
// list.
TEST_F(Summary, ASheetSentBackMeanwhileStaysAsItIs)
{
    signInAs("BOB", "Bob Smith");
    addUser("ANN", FieldValue(" $BOB "));
    const qint64 id = addSheet("ANN", "2026-06-07");
    FormTimeSheetSummaryLogic logic(core::Session(), screen);
    logic.load(QDate(2026, 6, 17));
    ASSERT_TRUE(logic.start());
    ASSERT_EQ(logic.rows().rowCount(), 1);
    db->probe().exec("UPDATE TimeSheets SET Signed = 0, Rejected = 1 WHERE RecordID = ?",
                     {FieldValue(id)});
    answer(core::MsgAnswer::Yes);
    logic.approve({}, false);
    EXPECT_EQ(
        value("SELECT Approved FROM TimeSheets WHERE RecordID = ?", {FieldValue(id)}).toInteger(),
        0);
}

// Ann's expenses add up to 80.00 against 100.00 on her sheet, and Cal's expense is booked to an
// obsolete account. Each fault stops its own cheque, and with it the approval of that sheet: a
// sheet marked approved without its cheque would leave the list with the refund unpaid.
TEST_F(Summary, UnsoundChequesAreNotWrittenAndTheirSheetsStay)
{
    signInAs("BOB", "Bob Smith");
    chart();
    addAccount("5400", "", "", 1);
    addUser("ANN", FieldValue(" $BOB "), "$");
    addUser("CAL", FieldValue(" $BOB "), "$");
    addExpense("ANN", "2026-06-07", 80.00, "5300"); // unlike the sheet's 100.00
    addExpense("CAL", "2026-06-07", 50.00, "5400"); // a retired account
    const qint64 ann = addSheet("ANN", "2026-06-07", 100.00);
    const qint64 cal = addSheet("CAL", "2026-06-07", 50.00);
    FormTimeSheetSummaryLogic logic(core::Session(), screen);
    logic.load(QDate(2026, 6, 17));
    ASSERT_TRUE(logic.start());
    answer(core::MsgAnswer::Yes);
    const ApprovalOutcome out = logic.approve({}, false);
    EXPECT_EQ(out.notWritten.size(), 2);
    EXPECT_EQ(db->probe().count("TimeSheets", "Approved = 1 AND RecordID IN (?, ?)",
                                {FieldValue(ann), FieldValue(cal)}),
              0);
    // No detail rows at all, so a refused cheque leaves no half-written transaction behind.
    EXPECT_EQ(db->probe().count("TrxDetail"), 0);
}

// The chart has an expense account but none with the code BAN, and Ann's profile "," asks for a
// refund at approval. Yes is set as the answer so that a question, if one were asked, would not
// hold the approval back; asked must still be false.
TEST_F(Summary, WithoutABankAccountTheActionStopsBeforeTheQuestion)
{
    signInAs("BOB", "Bob Smith");
    addAccount("5300", "", "");
    addUser("ANN", FieldValue(" $BOB "), ",");
    addSheet("ANN", "2026-06-07", 10.00);
    FormTimeSheetSummaryLogic logic(core::Session(), screen);
    logic.load(QDate(2026, 6, 17));
    ASSERT_TRUE(logic.start());
    answer(core::MsgAnswer::Yes);
    const ApprovalOutcome out = logic.approve({}, false);
    EXPECT_FALSE(out.asked);
    EXPECT_EQ(db->probe().count("TimeSheets", "Approved = 1"), 0);
}

} // namespace
