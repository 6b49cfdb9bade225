// The summary lists and the batch approval on a real engine: whole-word viewer lists, one
// cheque per week whatever is repeated, sheets changed meanwhile left as they are.
#include "core/testing/forwarding_data_server.h"
#include "core/values/rights_string.h"
#include "core/values/value_routines.h"
#include "time/summary/form_time_sheet_summary_logic.h"
#include "time/tests/time_database_fixture.h"

#include <QMutex>
#include <algorithm>
#include <atomic>
#include <barrier>
#include <map>
#include <thread>
#include <tuple>

using namespace quorvane;
using namespace quorvane::timesheets;
using core::FieldValue;

namespace
{

// Takes the place of the screen in the tests. It keeps the progress messages in the order they
// arrive and overrides nothing else of SummaryScreen.
class NoScreen : public SummaryScreen
{
public:
    void showProgress(const QString& text) override
    {
        // An empty text adds no entry, so the list holds only messages with words in them.
        if (!text.isEmpty())
            progress << text;
    }
    QStringList progress;
};

// The real data access, except that the reply of the first batch the test names is lost after
// the batch ran: the caller sees a broken connection and sends the same batch again.
class LosesOneReply : public core::testing::ForwardingDataServer
{
public:
    // Shares ownership of the inner server, which therefore lives at least as long as this
    // wrapper. The predicate is given the text of a whole batch and answers whether its reply is
    // to be dropped.
    LosesOneReply(std::shared_ptr<core::DataServer> inner, std::function<bool(const QString&)> lose)
        : ForwardingDataServer(std::move(inner)), lose_(std::move(lose))
    {
    }
    int ExecuteBatch(const core::SessionState& s, const core::SqlBatch& batch, int& ms,
                     const QString& contact, QString& debug) override
    {
        // The inner server runs the batch before anything is thrown. What the batch wrote is
        // therefore already in the database when the caller sees the error, and the resent batch
        // meets its own earlier effects.
        const int rows = inner().ExecuteBatch(s, batch, ms, contact, debug);
        // The texts of all statements are joined, one per line, so that the predicate can
        // recognise a batch by words from different statements. Parameter values are not part of
        // the text.
        QString text;
        for (const core::SqlStatement& st : batch)
            text += st.text + QLatin1Char('\n');
        // A batch whose debug text is not "OK" returns normally, so a refused batch never uses up
        // the one loss. The flag is tested first, so the predicate is not asked again once a reply
        // has been dropped.
        if (!lost && debug == QLatin1String("OK") && lose_(text)) {
            // Must be set before the throw: otherwise the resent batch would be dropped too, and
            // so would each later try.
            lost = true;
            throw core::TransportError("the reply was lost");
        }
        return rows;
    }
    // Read by the test to prove that a reply really was dropped. Without that check, a predicate
    // that matched no batch would let the test pass with no retry at all.
    bool lost = false;

private:
    std::function<bool(const QString&)> lose_;
};

// Builds its rows with direct SQL through the probe, past the logic under test. A person and a
// sheet belong together through the contact number "ACME QuorMember " followed by the user ID, so
// the helpers must all spell it the same way.
class Summary : public test_support::TimeDatabase
{
protected:
    // The profile is one character put after "1100000", which makes it the eighth character of
    // Permissions; the default blank asks for no refund. The viewers come as a FieldValue so that
    // a test can store null as well as text. A failed ASSERT leaves only this helper, not the
    // calling test.
    void addUser(const QString& id, const FieldValue& viewers, const QString& profile = " ")
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Employes (NoOrganisme, UserID, eContactNumber, eFirstName, eContactName, "
            "Permissions, TimeSheetViewers) VALUES ('ACME', ?, ?, 'First', ?, ?, ?)",
            {FieldValue(id), FieldValue("ACME QuorMember " + id), FieldValue("Name " + id),
             FieldValue("1100000" + profile), viewers}))
            << db->probe().lastError().toStdString();
    }
    // Adds a signed, unauthorised sheet of 150 minutes, the figure behind the hour footers: three
    // sheets make 07h30. It uses EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    qint64 addSheet(const QString& id, const char* week, double amount = 0, int approved = 0)
    {
        EXPECT_TRUE(db->probe().exec(
            "INSERT INTO TimeSheets (NoOrganisme, ContactNumber, PeriodStart, Adjustment, Signed, "
            "Approved, Authorized, Total_Amount, Minutes_RegTime) VALUES ('ACME', ?, ?, 0, 1, ?, "
            "0, ?, 150)",
            {FieldValue("ACME QuorMember " + id), FieldValue(week), FieldValue(approved),
             FieldValue(amount)}))
            << db->probe().lastError().toStdString();
        // The highest number is that of the row just added as long as numbers grow and nothing
        // else inserts sheets meanwhile, so call this from one thread only.
        return value("SELECT MAX(RecordID) FROM TimeSheets").toInteger();
    }
    // Adds one expense line on the first day of the week. The amount may be negative. The sheet's
    // own total is not touched: a test must give addSheet the sum of its lines, unless a mismatch
    // is what it wants to show.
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
    // The code tells what an account serves for, such as BAN for the bank. A non-zero obsolete
    // marks an account as retired.
    void addAccount(const char* number, const char* code, const char* rate, int obsolete = 0)
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Type, Code, GL_CAP, "
            "Obsolete) VALUES ('ACME', ?, 'Compte', 'Actif', ?, ?, ?)",
            {FieldValue(number), FieldValue(code), FieldValue(rate), FieldValue(obsolete)}))
            << db->probe().lastError().toStdString();
    }
    // The accounts a refund cheque needs here: the bank, the second tax that addExpense writes on
    // its lines, and the expense account. A test about a lacking account calls addAccount itself
    // instead.
    void chart()
    {
        addAccount("1010", "BAN", "");
        addAccount("2320", "TAX2", "20");
        addAccount("5300", "", "");
    }
    // Returns the user IDs in list order, so a comparison with it checks the sorting as well as
    // the content.
    QStringList listed(FormTimeSheetSummaryLogic& logic)
    {
        QStringList ids;
        for (int i = 0; i < logic.rows().rowCount(); ++i)
            ids << logic.rows().value(i, "UserID").toText();
        return ids;
    }
    // Yes/No questions get the given answer and other messages get Ok; all the texts are kept for
    // the failure output. The handler captures this fixture, so it can serve only while the
    // fixture lives.
    void answer(core::MsgAnswer a)
    {
        core::SetMessageHandler([this, a](const core::MessageRequest& r) {
            // Two approvals may report from their own threads at the same time, and appending to
            // the shared list without the lock would be a data race.
            const QMutexLocker lock(&messageLock);
            messages.append(r.text);
            return r.buttons == core::MsgButtons::YesNo ? a : core::MsgAnswer::Ok;
        });
    }
    // Counts by status over the whole table, so a second cheque for the same week shows up even if
    // no sheet points at it.
    qint64 issuedCheques()
    {
        return db->probe().count("Transactions", "Status = ?",
                                 {FieldValue(QString::fromUtf8("À Émettre"))});
    }
    // A summary opened by BOB on its first list, answered Yes.
    std::unique_ptr<FormTimeSheetSummaryLogic> openSummary(core::SessionState& session,
                                                           SummaryScreen& on, int list = ToApprove)
    {
        auto logic = std::make_unique<FormTimeSheetSummaryLogic>(session, on);
        // The date is a Wednesday, and the sheets' weeks start on Sundays: 2026-06-07 is the week
        // before the current one, which starts on 2026-06-14.
        logic->load(QDate(2026, 6, 17));
        // The order matters: load, then start, which already fills the first list, and only then
        // another list with a new reading of the rows.
        EXPECT_TRUE(logic->start());
        logic->chooseList(list);
        EXPECT_TRUE(logic->showTimeSummary());
        return logic;
    }
    // BOB's list: ANN's week with 100.00 repaid at approval (two lines, one negative), CAL's
    // week without expenses; their keys.
    std::pair<qint64, qint64> annRepaidCalNot()
    {
        // Signs in and adds the chart by itself, so a caller must not add the same accounts again.
        // The two lines make 120.00 - 20.00 = 100.00, the amount given to ANN's sheet. Braced
        // initialisers are evaluated from left to right, so ANN's sheet is added before CAL's.
        signInAs("BOB", "Bob Smith");
        chart();
        addUser("ANN", FieldValue(" $BOB "), "$");
        addUser("CAL", FieldValue(" $BOB "));
        addExpense("ANN", "2026-06-07", 120.00, "5300");
        addExpense("ANN", "2026-06-07", -20.00, "5300");
        return {addSheet("ANN", "2026-06-07", 100.00), addSheet("CAL", "2026-06-07")};
    }
    NoScreen screen;
    QMutex messageLock;
};

TEST_F(Summary, ViewerListsMatchWholeWordsOnly)
{
    // Each person stands for one form of the viewer list. "$" before BOB lets him approve, "+"
    // lets him authorise, and the bare ID only lets him view. "+bob" shows that case does not
    // count, and BOBBY that a longer ID is not a match.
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
    // AUTH's sheet alone is already approved, which moves it from the approval list to the
    // authorisation list.
    for (const char* id :
         {"BOB", "NULLV", "EMPTY", "NONE", "APPR", "BOBBY", "AUTH", "VIEW", "UNDER"})
        addSheet(id, "2026-06-07", 0, QString(id) == "AUTH" ? 1 : 0);
    FormTimeSheetSummaryLogic logic(core::Session(), screen);
    logic.load(QDate(2026, 6, 17));
    ASSERT_TRUE(logic.start());
    EXPECT_EQ(listed(logic), QStringList{"APPR"});
    // The first five entries are skipped; the others name one person each, sorted by ID. NULLV has
    // an entry and EMPTY has none, though neither one's sheet appears in the lists below.
    EXPECT_EQ(logic.listTypeEntries().mid(5),
              (QStringList{"by APPR - First Name APPR", "by AUTH - First Name AUTH",
                           "by BOB - First Name BOB", "by NULLV - First Name NULLV",
                           "by VIEW - First Name VIEW"}));
    logic.chooseList(ToAuthorize);
    ASSERT_TRUE(logic.showTimeSummary());
    EXPECT_EQ(listed(logic), QStringList{"AUTH"});
    logic.chooseList(HaveSigned);
    ASSERT_TRUE(logic.showTimeSummary());
    // A list of signed sheets takes all three kinds of viewer: "$", "+" and the bare ID. Three
    // sheets of 150 minutes give the 450 minutes of the footer, 07h30.
    EXPECT_EQ(listed(logic), (QStringList{"APPR", "AUTH", "VIEW"}));
    EXPECT_EQ(logic.footer(3), "3 lines");
    EXPECT_EQ(logic.footer(16), "07h30");

    // "B_B" stands for those three characters only.
    signInAs("BOB", "Bob Smith");
    // In a LIKE pattern "_" matches any character, so an unescaped "B_B" would also find " $BOB "
    // and list APPR. Only the role's ID is changed, which shows that the lists follow it and not
    // the user who signed in.
    core::Session().RoleUserID = "B_B";
    FormTimeSheetSummaryLogic other(core::Session(), screen);
    other.load(QDate(2026, 6, 17));
    ASSERT_TRUE(other.start());
    EXPECT_EQ(listed(other), QStringList{"UNDER"});
}

// A period list goes by last name, then by week, namesakes' weeks interleaved; it keeps the
// acting user's viewed people only, their first sheets of the chosen weeks in this team.
TEST_F(Summary, APeriodListGoesByNameThenWeekForNamesakesToo)
{
    signInAs("BOB", "Bob Smith");
    for (const auto& [id, name] :
         {std::pair{"ZED", "Zola"}, std::pair{"DU2", "Dupont"}, std::pair{"MAR", "Martin"},
          std::pair{"DU1", "Dupont"}, std::pair{"HID", "Aubry"}}) {
        // HID can be viewed by ALICE only. As "Aubry" comes first by name, a leak would show at
        // the top of the list.
        addUser(id, FieldValue(QString(id) == "HID" ? " $ALICE " : " ALICE bob "));
        ASSERT_TRUE(db->probe().exec("UPDATE Employes SET eContactName = ? WHERE UserID = ?",
                                     {FieldValue(name), FieldValue(id)}));
    }
    // Four weeks are added out of order, and two of them lie just outside the period: two weeks
    // from 2026-05-31 take in 05-31 and 06-07, but neither 05-24 nor 06-14.
    for (const char* week : {"2026-06-07", "2026-05-31", "2026-05-24", "2026-06-14"})
        for (const char* id : {"DU1", "DU2", "HID"})
            addSheet(id, week);
    addSheet("ZED", "2026-06-07");
    addSheet("MAR", "2026-05-31");
    // Not listed: a sheet without its person, another team's row for MAR. Listed as a week is:
    // a numbered adjustment row that meets the list's conditions.
    addSheet("GONE", "2026-05-31");
    // The two rows differ in team and in adjustment number. They set no minutes, so the adjustment
    // adds a line but no time: seven lines, of which six have 150 minutes, make the 15h00 checked
    // below.
    ASSERT_TRUE(db->probe().exec(
        "INSERT INTO TimeSheets (NoOrganisme, ContactNumber, PeriodStart, Adjustment, Signed) "
        "VALUES ('ACME', 'ACME QuorMember MAR', '2026-06-07', 1, 1), ('OTHER', 'ACME "
        "QuorMember MAR', '2026-06-07', 0, 1)"));

    FormTimeSheetSummaryLogic logic(core::Session(), screen);
    logic.load(QDate(2026, 6, 17));
    ASSERT_TRUE(logic.start());
    logic.chooseList(HaveSigned);
    logic.choice().startDate = "2026-05-31";
    logic.choice().weeks = 2;
    ASSERT_TRUE(logic.showTimeSummary());
    QStringList rows;
    for (int i = 0; i < logic.rows().rowCount(); ++i)
        rows << logic.rows().value(i, "eContactName").toText() + " " +
                    core::FormatDateSql(logic.rows().value(i, "PeriodStart"));
    EXPECT_EQ(rows, (QStringList{"Dupont 2026-05-31", "Dupont 2026-05-31", "Dupont 2026-06-07",
                                 "Dupont 2026-06-07", "Martin 2026-05-31", "Martin 2026-06-07",
                                 "Zola 2026-06-07"}));
    // Names alone cannot tell DU1 from DU2. The order of the two within one week is left open, so
    // each pair is sorted before the comparison; the split after two rows still proves that the
    // weeks interleave.
    QStringList namesakes;
    for (int i = 0; i < 4; ++i)
        namesakes << logic.rows().value(i, "UserID").toText();
    std::sort(namesakes.begin(), namesakes.begin() + 2);
    std::sort(namesakes.begin() + 2, namesakes.end());
    EXPECT_EQ(namesakes, (QStringList{"DU1", "DU2", "DU1", "DU2"}));
    EXPECT_EQ(logic.footer(3), "7 lines");
    EXPECT_EQ(logic.footer(16), "15h00");
}

// Names in mixed case, with accents, empty or missing, sort alike on both engines and in both
// list shapes: missing first, then by the case-folded name, a case-only namesake by week.
TEST_F(Summary, NamesSortByTheirCaseFoldedFormWithTheMissingFirst)
{
    signInAs("BOB", "Bob Smith");
    // P6 and P7 differ in case only, and P7 has the earlier week although it is added later. Only
    // a case-folded comparison followed by the week puts P7 first.
    const std::pair<const char*, FieldValue> people[] = {
        {"P1", FieldValue("zoé")},     {"P2", FieldValue("Éric")}, {"P3", FieldValue("Zola")},
        {"P4", FieldValue(QString())}, {"P5", FieldValue("")},     {"P6", FieldValue("eric")},
        {"P7", FieldValue("ERIC")}};
    for (const auto& [id, name] : people) {
        addUser(id, FieldValue(" $BOB "));
        ASSERT_TRUE(db->probe().exec("UPDATE Employes SET eContactName = ? WHERE UserID = ?",
                                     {name, FieldValue(id)}));
        addSheet(id, QString(id) == "P7" ? "2026-05-31" : "2026-06-07");
    }
    // A signed sheet not yet approved belongs to both lists tried below, so one expected order
    // serves for both.
    ASSERT_TRUE(db->probe().exec(
        "UPDATE TimeSheets SET Signed = 1, Approved = 0 WHERE NoOrganisme = 'ACME'"));
    // Folded names go by their UTF-8 bytes, not by a dictionary. "é" starts with a byte above
    // every plain letter, so "zola" comes before "zoé", and "éric" comes after both.
    const QStringList expected{"P4", "P5", "P7", "P6", "P3", "P1", "P2"};
    for (const int list : {int(HaveSigned), int(ToApprove)}) {
        FormTimeSheetSummaryLogic logic(core::Session(), screen);
        logic.load(QDate(2026, 6, 17));
        ASSERT_TRUE(logic.start());
        logic.chooseList(list);
        logic.choice().startDate = "2026-05-31";
        logic.choice().weeks = 2;
        ASSERT_TRUE(logic.showTimeSummary());
        QStringList ids;
        for (int i = 0; i < logic.rows().rowCount(); ++i)
            ids << logic.rows().value(i, "UserID").toText();
        EXPECT_EQ(ids, expected) << "list " << list;
    }
}

// A period list longer than its first screen: the first rows come with the footers of the
// whole list, and the rest, read after the last row held, follows in the same order, namesakes
// of the same week split by the page boundary included; the whole list reads the same.
TEST_F(Summary, ALongPeriodListShowsAFirstScreenAndReadsTheRestInOrder)
{
    signInAs("BOB", "Bob Smith");
    // The eight names are dealt out in turn to thirty people. Three of them fold to "dupont" and
    // fall to twelve people, so each week has twelve rows alike in name and week, and only the
    // record number can order them.
    const FieldValue names[] = {FieldValue::null(),   FieldValue(""),       FieldValue("dupont"),
                                FieldValue("Dupont"), FieldValue("DUPONT"), FieldValue("Éric"),
                                FieldValue("eric"),   FieldValue("Zola")};
    // 30 shares no factor with the 7 used in the loop below, so (p * 7 + w) % kPeople meets each
    // person exactly once a week. For w = 8 it starts with P08, P15, P22. Another count must keep
    // this, or some people get two sheets for one week.
    constexpr int kPeople = 30;
    constexpr int kWeeks = 9;
    std::map<QString, QByteArray> keyOf;
    for (int p = 0; p < kPeople; ++p) {
        const QString id = QStringLiteral("P%1").arg(p, 2, 10, QLatin1Char('0'));
        const FieldValue& name = names[p % std::size(names)];
        addUser(id, FieldValue(" BOB "));
        ASSERT_TRUE(db->probe().exec("UPDATE Employes SET eContactName = ? WHERE UserID = ?",
                                     {name, FieldValue(id)}));
        // The leading digit keeps a missing name apart from an empty one: "0" sorts before "1",
        // the key of the empty name, and before "1dupont".
        keyOf[person(qPrintable(id))] =
            name.isNull() ? QByteArray("0") : "1" + name.toText().toLower().toUtf8();
    }
    // The weeks in no order of person or date, so that the sheets' numbers order nothing.
    for (int w = kWeeks - 1; w >= 0; --w)
        for (int p = 0; p < kPeople; ++p)
            addSheet(QStringLiteral("P%1").arg((p * 7 + w) % kPeople, 2, 10, QLatin1Char('0')),
                     qPrintable(QDate(2026, 4, 5).addDays(7 * w).toString("yyyy-MM-dd")));
    // Read without ORDER BY, because the expected order is worked out here in C++, apart from the
    // query under test.
    const core::Recordset all =
        db->probe().rows("SELECT RecordID, ContactNumber, PeriodStart FROM TimeSheets");
    std::vector<std::tuple<QByteArray, QString, qint64>> expected;
    for (int i = 0; i < all.rowCount(); ++i)
        expected.emplace_back(keyOf[all.value(i, 1).toText()], core::FormatDateSql(all.value(i, 2)),
                              all.value(i, 0).toInteger());
    // Tuples compare field by field: folded name, then the week as yyyy-MM-dd text, which sorts as
    // dates do, then the record number, which settles the remaining ties.
    std::sort(expected.begin(), expected.end());
    QList<qint64> expectedIDs;
    for (const auto& e : expected)
        expectedIDs << std::get<2>(e);

    FormTimeSheetSummaryLogic logic(core::Session(), screen);
    logic.load(QDate(2026, 6, 17));
    ASSERT_TRUE(logic.start());
    logic.chooseList(HaveSigned);
    // Weeks without sheets: nothing listed, nothing counted.
    logic.choice().startDate = "2026-01-04";
    ASSERT_TRUE(logic.showTimeSummary());
    EXPECT_EQ(logic.rows().rowCount(), 0);
    EXPECT_FALSE(logic.hasMoreRows());
    EXPECT_EQ(logic.footer(3), "0 line");
    EXPECT_EQ(logic.footer(16), "00h00");
    logic.choice().startDate = "2026-04-05";
    logic.choice().weeks = kWeeks;
    ASSERT_TRUE(logic.showTimeSummary());
    // The footers must not be summed from the rows held: the screen has only its first rows, while
    // 30 people by 9 weeks make 270 lines, and 270 times 150 minutes make 675 hours.
    EXPECT_EQ(logic.rows().rowCount(), FormTimeSheetSummaryLogic::kFirstRows);
    EXPECT_TRUE(logic.hasMoreRows());
    EXPECT_EQ(logic.footer(3), "270 lines");
    EXPECT_EQ(logic.footer(16), "675h00");
    // Returns only the rows that were still to be read, while logic.rows() then holds the whole
    // list. A further call gives an empty set, not a null result, which is why it can be
    // dereferenced directly.
    const auto rest = logic.readRemainingRows();
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->rowCount(), kPeople * kWeeks - FormTimeSheetSummaryLogic::kFirstRows);
    EXPECT_FALSE(logic.hasMoreRows());
    EXPECT_EQ(logic.readRemainingRows()->rowCount(), 0);
    const auto ids = [](const core::Recordset& rows) {
        QList<qint64> out;
        for (int i = 0; i < rows.rowCount(); ++i)
            out << rows.value(i, "RecordID").toInteger();
        return out;
    };
    EXPECT_EQ(ids(logic.rows()), expectedIDs);
    EXPECT_EQ(logic.footer(3), "270 lines");
    // The same choice read in one go, without pages. It must give the same order and, when
    // counted, the same totals as the paged list.
    const core::Recordset whole =
        db->probe().rows(TimeSheetSummaryQuery("ACME", "BOB").summary(logic.choice()).text,
                         TimeSheetSummaryQuery("ACME", "BOB").summary(logic.choice()).params);
    EXPECT_EQ(ids(whole), expectedIDs);
    EXPECT_EQ(CountSummary(whole, HaveSigned).columns, logic.totals().columns);
}

TEST_F(Summary, ApprovalWritesOneChequeAndARepeatWritesNone)
{
    const auto [paid, plain] = annRepaidCalNot();
    FormTimeSheetSummaryLogic logic(core::Session(), screen);
    logic.load(QDate(2026, 6, 17));
    ASSERT_TRUE(logic.start());
    ASSERT_EQ(logic.rows().rowCount(), 2);
    // Both sheets are listed, but only ANN's is repaid: 10000 cents, hence one cheque in the
    // question for two sheets.
    EXPECT_EQ(logic.totals().expenseTotal.cents(), 10000);
    EXPECT_EQ(logic.question({0, 1}, false),
              "Do you really want to approve all these time sheets and generate 1 check to refund "
              "the expenses shown in red for a total of $100.00 ?");
    answer(core::MsgAnswer::Yes);
    // No row is named and the flag is false: the action then covers the whole list, as the empty
    // list after it shows.
    const ApprovalOutcome out = logic.approve({}, false);
    ASSERT_TRUE(out.confirmed);
    EXPECT_FALSE(out.failed);
    ASSERT_EQ(out.chequeNumbers.size(), 1);
    EXPECT_EQ(value("SELECT Invoice_Total FROM Transactions WHERE Transaction_Number = ?",
                    {FieldValue(out.chequeNumbers[0])})
                  .toText()
                  .toDouble(),
              100.0);
    // The negative line is written as a line of its own and is not netted: 120.00 and -20.00 give
    // two details under one total of 100.00.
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

TEST_F(Summary, ASheetSentBackMeanwhileStaysAsItIs)
{
    signInAs("BOB", "Bob Smith");
    addUser("ANN", FieldValue(" $BOB "));
    const qint64 id = addSheet("ANN", "2026-06-07");
    FormTimeSheetSummaryLogic logic(core::Session(), screen);
    logic.load(QDate(2026, 6, 17));
    ASSERT_TRUE(logic.start());
    ASSERT_EQ(logic.rows().rowCount(), 1);
    // Must come after start(), so that the logic still holds the row as it was read. The approval
    // has to check the sheet's state in the database, not in its own list.
    db->probe().exec("UPDATE TimeSheets SET Signed = 0, Rejected = 1 WHERE RecordID = ?",
                     {FieldValue(id)});
    answer(core::MsgAnswer::Yes);
    logic.approve({}, false);
    EXPECT_EQ(
        value("SELECT Approved FROM TimeSheets WHERE RecordID = ?", {FieldValue(id)}).toInteger(),
        0);
}

TEST_F(Summary, UnsoundChequesAreNotWrittenAndTheirSheetsStay)
{
    signInAs("BOB", "Bob Smith");
    chart();
    addAccount("5400", "", "", 1);
    addUser("ANN", FieldValue(" $BOB "), "$");
    addUser("CAL", FieldValue(" $BOB "), "$");
    // Each owner fails for a different reason, so neither check can stand in for the other: ANN's
    // lines make 80.00 against a sheet of 100.00, while CAL's amounts agree but the account is
    // obsolete.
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
    // A sheet whose cheque is refused must stay unapproved; otherwise it would leave the list with
    // its expenses unpaid. No detail line may be left behind either.
    EXPECT_EQ(db->probe().count("TimeSheets", "Approved = 1 AND RecordID IN (?, ?)",
                                {FieldValue(ann), FieldValue(cal)}),
              0);
    EXPECT_EQ(db->probe().count("TrxDetail"), 0);
}

TEST_F(Summary, WithoutABankAccountTheActionStopsBeforeTheQuestion)
{
    signInAs("BOB", "Bob Smith");
    // chart() is not called, so no account has the code BAN. The profile and the amount call for a
    // refund, which is what makes the bank account necessary.
    addAccount("5300", "", "");
    addUser("ANN", FieldValue(" $BOB "), ",");
    addSheet("ANN", "2026-06-07", 10.00);
    FormTimeSheetSummaryLogic logic(core::Session(), screen);
    logic.load(QDate(2026, 6, 17));
    ASSERT_TRUE(logic.start());
    answer(core::MsgAnswer::Yes);
    const ApprovalOutcome out = logic.approve({}, false);
    // The handler would have answered Yes, so this shows that the action stopped by itself before
    // the question and not because of the answer.
    EXPECT_FALSE(out.asked);
    EXPECT_EQ(db->probe().count("TimeSheets", "Approved = 1"), 0);
}

struct LostReplyCase {
    const char* name;
    // Which batch loses its reply: the cheque's, or the closing status statement's.
    bool chequeBatch;
};

class SummaryLostReply : public Summary, public ::testing::WithParamInterface<LostReplyCase>
{
};

TEST_P(SummaryLostReply, TheRetryApprovesOnceAndWritesOneCheque)
{
    const auto [paid, plain] = annRepaidCalNot();
    const bool cheque = GetParam().chequeBatch;
    auto lossy =
        std::make_shared<LosesOneReply>(core::Session().dataServer, [cheque](const QString& text) {
            // The equality binds tighter than the "and". Both batches update TimeSheets, but only
            // the cheque's also writes to TrxDetail, so that word tells them apart: with cheque
            // false, a batch that contains it is let through.
            return text.contains("UPDATE TimeSheets") && text.contains("TrxDetail") == cheque;
        });
    // Set before the summary is opened, so that its readings and batches go through the wrapper.
    core::Session().dataServer = lossy;
    auto logic = openSummary(core::Session(), screen);
    answer(core::MsgAnswer::Yes);
    const ApprovalOutcome out = logic->approve({}, false);
    ASSERT_TRUE(lossy->lost);
    EXPECT_FALSE(out.failed) << messages.join('\n').toStdString();
    // On the second run the sheets are already approved by the first. They must still count as
    // done, not as changed by someone else, so the count stays at two.
    EXPECT_EQ(out.sheetsDone, 2);
    ASSERT_EQ(out.chequeNumbers.size(), 1);
    EXPECT_EQ(issuedCheques(), 1);
    EXPECT_EQ(db->probe().count("TrxDetail", "Transaction_Number = ?",
                                {FieldValue(out.chequeNumbers[0])}),
              2);
    // The number reported, the cheque written and the number on the sheet must agree. A retry that
    // took a new number would break this link even if only one cheque remained.
    EXPECT_EQ(value("SELECT CheckTransaction_Number FROM TimeSheets WHERE RecordID = ?",
                    {FieldValue(paid)})
                  .toText(),
              out.chequeNumbers[0]);
    EXPECT_EQ(db->probe().count("TimeSheets", "Approved = 1 AND RecordID IN (?, ?)",
                                {FieldValue(paid), FieldValue(plain)}),
              2);
    EXPECT_EQ(logic->rows().rowCount(), 0);
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Batches, SummaryLostReply,
                         ::testing::Values(LostReplyCase{"ChequeBatch", true},
                                           LostReplyCase{"StatusStatement", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BothBitsCase {
    const char* name;
    // The owner's profile character while the sheet is approved, then while it is authorised.
    const char* atApproval;
    const char* atAuthorisation;
    // Tells at which step the single cheque is expected: true for the approval, false for the
    // authorisation.
    bool chequeAtApproval;
};

class SummaryBothBits : public Summary, public ::testing::WithParamInterface<BothBitsCase>
{
};

TEST_P(SummaryBothBits, TheWeekIsPaidOnceAndBothStepsStillChangeItsState)
{
    const BothBitsCase& c = GetParam();
    signInAs("BOB", "Bob Smith");
    chart();
    // BOB has both marks, so he can take the sheet through both steps.
    addUser("ANN", FieldValue(" $BOB +BOB "), c.atApproval);
    addExpense("ANN", "2026-06-07", 80.00, "5300");
    const qint64 id = addSheet("ANN", "2026-06-07", 80.00);
    answer(core::MsgAnswer::Yes);
    // The temporary summary lives until the end of this statement, long enough for approve; the
    // outcome is kept by value.
    const ApprovalOutcome approval = openSummary(core::Session(), screen)->approve({}, false);
    EXPECT_EQ(approval.chequeNumbers.size(), c.chequeAtApproval ? 1 : 0);
    // The owner's profile changes between the two steps, so the second step cannot tell from the
    // profile alone whether the week was paid. With "$" and then "," it was, and nothing is due;
    // with "(" and then "," it was not, and 80.00 is.
    ASSERT_TRUE(db->probe().exec("UPDATE Employes SET Permissions = ? WHERE UserID = 'ANN'",
                                 {FieldValue(QStringLiteral("1100000") + c.atAuthorisation)}));

    auto authorise = openSummary(core::Session(), screen, ToAuthorize);
    ASSERT_EQ(authorise->rows().rowCount(), 1);
    EXPECT_EQ(authorise->refundOf(0).cents(), c.chequeAtApproval ? 0 : 8000);
    // A step with nothing to repay must not speak of a check, though it still has a sheet to
    // authorise.
    EXPECT_EQ(authorise->question({0}, false).contains("check"), !c.chequeAtApproval);
    const ApprovalOutcome authorisation = authorise->approve({}, false);
    EXPECT_EQ(authorisation.sheetsDone, 1);
    EXPECT_EQ(authorisation.chequeNumbers.size(), c.chequeAtApproval ? 0 : 1);

    EXPECT_EQ(issuedCheques(), 1);
    EXPECT_EQ(db->probe().count("TrxDetail"), 1);
    EXPECT_EQ(db->probe().count("TimeSheets", "RecordID = ? AND Approved = 1 AND Authorized = 1",
                                {FieldValue(id)}),
              1);
}

// "$" is bit 4 (refund when approved), "(" bit 8 (when authorised), "," both.
INSTANTIATE_TEST_SUITE_P(
    Profiles, SummaryBothBits,
    ::testing::Values(BothBitsCase{"BothTogether", ",", ",", true},
                      BothBitsCase{"ApprovalBitThenBoth", "$", ",", true},
                      BothBitsCase{"AuthorisationBitThenBoth", "(", ",", false},
                      BothBitsCase{"BothThenAuthorisationBitOnly", ",", "(", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Summary, TwoApproversAtOnceWriteOneChequePerWeek)
{
    signInAs("BOB", "Bob Smith");
    chart();
    for (const char* id : {"ANN", "CAL", "DEB"}) {
        // Both approvers may act on each person. The lines make 30.00 + 12.50 = 42.50, the sheet's
        // amount; FAY's week has no expenses and goes through without a cheque.
        addUser(id, FieldValue(" $BOB $EVE "), "$");
        addExpense(id, "2026-06-07", 30.00, "5300");
        addExpense(id, "2026-06-07", 12.50, "5300");
        addSheet(id, "2026-06-07", 42.50);
    }
    addUser("FAY", FieldValue(" $BOB $EVE "));
    addSheet("FAY", "2026-06-07");
    answer(core::MsgAnswer::Yes);
    // Each thread works on its own copy of the session, with its own user and screen. The database
    // is what they share, along with the message handler and its lock.
    core::SessionState bob = core::Session();
    core::SessionState eve = core::Session();
    eve.CurrentUserID = eve.RoleUserID = "EVE";
    eve.UserFullName = "Eve Adams";
    NoScreen bobScreen;
    NoScreen eveScreen;
    auto bobList = openSummary(bob, bobScreen);
    auto eveList = openSummary(eve, eveScreen);
    ASSERT_EQ(bobList->rows().rowCount(), 4);
    ASSERT_EQ(eveList->rows().rowCount(), 4);

    // Both have listed the same four sheets; both approve them together.
    std::barrier ready(2);
    ApprovalOutcome outcomes[2];
    const auto run = [&](FormTimeSheetSummaryLogic* logic, ApprovalOutcome* out) {
        ready.arrive_and_wait();
        *out = logic->approve({}, false);
        // Connections belong to the thread that opened them, so each thread closes its own before
        // it ends.
        core::SqlDataServer::closeThreadConnections();
    };
    std::thread first(run, bobList.get(), &outcomes[0]);
    std::thread second(run, eveList.get(), &outcomes[1]);
    first.join();
    second.join();

    // Whoever comes second on a sheet must not report a failure. The outcomes and messages are
    // read only after both joins, so no lock is needed here.
    EXPECT_FALSE(outcomes[0].failed) << messages.join('\n').toStdString();
    EXPECT_FALSE(outcomes[1].failed) << messages.join('\n').toStdString();
    // Which thread writes which cheque is a matter of timing, so only the sum is fixed: three
    // cheques of two lines each, and four approved sheets with FAY's.
    EXPECT_EQ(outcomes[0].chequeNumbers.size() + outcomes[1].chequeNumbers.size(), 3);
    EXPECT_EQ(issuedCheques(), 3);
    EXPECT_EQ(db->probe().count("TrxDetail"), 6);
    EXPECT_EQ(db->probe().count("TimeSheets", "Approved = 1"), 4);
    // Every week points at a cheque of its own, whose lines are its own.
    EXPECT_EQ(value("SELECT COUNT(DISTINCT CheckTransaction_Number) FROM TimeSheets WHERE "
                    "CheckTransaction_Number <> ''")
                  .toInteger(),
              3);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Transactions WHERE Status = ? AND Invoice_Total = 42.5",
                    {FieldValue(QString::fromUtf8("À Émettre"))})
                  .toInteger(),
              3);
}

TEST_F(Summary, FiveThousandSheetsAreApprovedInOneAction)
{
    signInAs("BOB", "Bob Smith");
    constexpr int kOwners = 50;
    constexpr int kWeeks = 100;
    // One transaction around all the inserts spares a commit for each of the 5000 rows. It must be
    // committed before the summary reads them.
    ASSERT_TRUE(db->probe().exec("BEGIN"));
    for (int o = 0; o < kOwners; ++o) {
        const QString id = QStringLiteral("P%1").arg(o, 3, 10, QLatin1Char('0'));
        addUser(id, FieldValue(" $BOB "));
        for (int w = 0; w < kWeeks; ++w)
            ASSERT_TRUE(db->probe().exec(
                "INSERT INTO TimeSheets (NoOrganisme, ContactNumber, PeriodStart, Adjustment, "
                "Signed, Approved, Authorized, Rejected, Minutes_RegTime) VALUES ('ACME', ?, ?, "
                "0, 1, 0, 0, 0, 60)",
                {FieldValue("ACME QuorMember " + id),
                 FieldValue(QDate(2020, 1, 5).addDays(7 * w).toString("yyyy-MM-dd"))}));
    }
    ASSERT_TRUE(db->probe().exec("COMMIT"));
    auto logic = openSummary(core::Session(), screen);
    ASSERT_EQ(logic->rows().rowCount(), kOwners * kWeeks);
    // One of them is sent back between the listing and the approval.
    const qint64 sentBack = logic->recordID(1234);
    ASSERT_TRUE(
        db->probe().exec("UPDATE TimeSheets SET Signed = 0, Rejected = 1 WHERE RecordID = ?",
                         {FieldValue(sentBack)}));
    // Here the rows are named one by one, 0 to 4999, with the flag true, unlike the other tests,
    // which pass no rows.
    QList<int> all;
    for (int i = 0; i < kOwners * kWeeks; ++i)
        all << i;
    answer(core::MsgAnswer::Yes);
    const ApprovalOutcome out = logic->approve(all, true);
    EXPECT_FALSE(out.failed) << messages.join('\n').toStdString();
    // 50 people by 100 weeks make 5000 sheets, less the one sent back: 4999. That one leaves the
    // list too, as it is no longer signed.
    EXPECT_EQ(db->probe().count("TimeSheets", "Approved = 1"), kOwners * kWeeks - 1);
    EXPECT_EQ(value("SELECT Approved FROM TimeSheets WHERE RecordID = ?", {FieldValue(sentBack)})
                  .toInteger(),
              0);
    EXPECT_EQ(logic->rows().rowCount(), 0);
}

TEST_F(Summary, TheBatchDatesItsReviewsWithTheMomentOfTheAction)
{
    signInAs("BOB", "Bob Smith");
    addUser("ANN", FieldValue(" $BOB +BOB "));
    const qint64 id = addSheet("ANN", "2026-06-07");
    // Fixes the session's clock before each step. The two moments differ in both day and time, so
    // a date written by the wrong step, or without its time, would show.
    core::SyncServerClock(core::Session(), QDateTime(QDate(2026, 6, 17), QTime(14, 25, 36)));
    answer(core::MsgAnswer::Yes);
    openSummary(core::Session(), screen)->approve({}, false);
    core::SyncServerClock(core::Session(), QDateTime(QDate(2026, 6, 18), QTime(8, 5, 9)));
    openSummary(core::Session(), screen, ToAuthorize)->approve({}, false);
    const core::Recordset row = db->probe().rows(
        "SELECT Date_Reviewed, Date_Authorized, LastUpdatedDate, ReviewedBy, AuthorizedBy FROM "
        "TimeSheets WHERE RecordID = ?",
        {FieldValue(id)});
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(core::FormatDateTimeSql(row.value(0, "Date_Reviewed")), "2026-06-17 14:25:36");
    EXPECT_EQ(core::FormatDateTimeSql(row.value(0, "Date_Authorized")), "2026-06-18 08:05:09");
    // The last update follows the second step, while the review keeps the moment of the first:
    // authorising must not write over Date_Reviewed.
    EXPECT_EQ(core::FormatDateTimeSql(row.value(0, "LastUpdatedDate")), "2026-06-18 08:05:09");
    EXPECT_EQ(row.value(0, "ReviewedBy").toText(), "Bob Smith");
    EXPECT_EQ(row.value(0, "AuthorizedBy").toText(), "Bob Smith");
}

} // namespace
