// The cheque register's statements on a real engine: the four lists with their totals, the
// next cheque number by value, and the reconciliation's changes guarded by the status shown.
#include "accounting/registers/cheque_register.h"
#include "accounting/registers/register_shell.h"
#include "accounting/tests/cheque_fixture.h"
#include "core/testing/forwarding_data_server.h"
#include "core/values/value_routines.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::accounting;
using core::Money;
using core::Session;

namespace
{

// Spoils the third statement of each batch, as an engine refusing it would.
class ThirdStatementFails : public core::testing::ForwardingDataServer
{
public:
    using ForwardingDataServer::ForwardingDataServer;
    // The batch arrives const, so a copy is altered and handed to the real server, whose engine
    // then refuses the unknown column itself. What follows is therefore the engine's own handling
    // of a failed batch, not a simulated return code. Batches of one or two statements pass
    // unchanged.
    int ExecuteBatch(const core::SessionState& s, const core::SqlBatch& b, int& ms,
                     const QString& c, QString& debug) override
    {
        core::SqlBatch spoiled = b;
        if (spoiled.size() >= 3)
            spoiled[2] = core::SqlStatement("UPDATE Transactions SET NoSuchColumn = 1");
        return ForwardingDataServer::ExecuteBatch(s, spoiled, ms, c, debug);
    }
};

using quorvane::testing::Cheque;

// The tests act through ChequeRegister but prepare and check rows through db->probe(), which
// reaches the data without passing through the register. That is also how they play another user
// changing a row in the meantime.
class ChequeRegisterDb : public quorvane::testing::ChequeFixture
{
protected:
    // The allowed types come from the session's rights through AllowedContactTypes, as they would
    // for a window. Branch and bank stay empty, which means no condition on either, so a test sets
    // only what it examines.
    cheque_sql::ListParams params(ChequeList type, const char* month = "2024-01")
    {
        cheque_sql::ListParams p;
        p.team = QString::fromUtf8(kTeam);
        for (const AllowedType& t : AllowedContactTypes(Session(), RegisterKind::Cheques))
            p.allowedFrench << t.french;
        p.type = type;
        p.month = QString::fromUtf8(month);
        return p;
    }
    // Keeps the order of the rows, so comparing the result checks the sorting as well as the
    // content.
    static QStringList numbers(const core::Recordset& rs)
    {
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.value(r, QStringLiteral("Trx_Number")).toText();
        return out;
    }
    // Finds the row by transaction number alone, whatever its team or status, and expects it to
    // exist. The result is a copy of that moment: read before a later UPDATE, it stands for what a
    // window still shows after the data has moved on.
    ChequeRow row(const char* tn)
    {
        const core::Recordset rs = db->probe().rows(
            QStringLiteral("SELECT ID, Transaction_Number, Invoice_Total, Trx_Date, "
                           "Trx_Printed_Date FROM Transactions WHERE Transaction_Number = ?"),
            {QString::fromUtf8(tn)});
        return ChequeRowAt(rs, 0);
    }
};

// One set of rows serves all the cases, so each list must also leave out what belongs to the
// others.
TEST_F(ChequeRegisterDb, ListsTheirTotalsAndOrder)
{
    // Stored in the opposite order of their numbers, so the expected 0010, 0012 proves the
    // sorting. Their amounts give the outstanding total of 1250 cents.
    add({"C1", "0012", "En Circulation", 1000});
    add({"C2", "0010", "En Circulation", 250});
    // The cashed dates sit on both sides of the month's bounds: 2024-01-31 must count in January,
    // while 2024-02-01 here and 2023-12-31 below must not.
    add({"C3", "0011", "Encaissé", 700, "2024-01-31"});
    add({"C4", "0013", "Encaissé", 800, "2024-02-01"});
    add({"C5", "0014", "Annulé", 300, "2024-01-15"});
    add({"C6", "0015", "Destroyed", 0, "2024-01-20"});
    // A cheque to be issued has no number yet, so its list is expected to hold one empty text,
    // which differs from the empty list of a month without rows.
    add({"C7", "", "À Émettre", 4200});
    // This row belongs to another team and the next to a contact type the user is not allowed.
    // Each is worth one cent, so if either slipped in, the count and the total of the outstanding
    // list would both be off.
    add({"C8", "0016", "En Circulation", 1, "", "1000", "", "OTHER"});
    add({"C9", "0017", "En Circulation", 1, "", "1000", "", "ACME", "Client"});
    add({"C10", "0018", "Encaissé", 900, "2023-12-31"});
    // Trx_Amount is what the reconciliation recorded; the cashed rows carry their amount.
    ASSERT_TRUE(db->probe().exec(QStringLiteral("UPDATE Transactions SET Trx_Amount = "
                                                "Invoice_Total WHERE Status = 'Encaissé'")));
    ChequeRegister reg(Session());
    struct Case {
        const char* name;
        ChequeList type;
        const char* month;
        QStringList rows;
        int count;
        qint64 invoiceCents, trxCents;
    } cases[] = {
        {"outstanding", ChequeList::Outstanding, "2024-01", {"0010", "0012"}, 2, 1250, 0},
        {"cashed in January", ChequeList::Cashed, "2024-01", {"0011"}, 1, 700, 700},
        {"cashed in December", ChequeList::Cashed, "2023-12", {"0018"}, 1, 900, 900},
        // The destroyed form counts in the cancelled totals, not in the list.
        {"cancelled", ChequeList::Cancelled, "2024-01", {"0014"}, 2, 300, 0},
        {"to issue", ChequeList::ToBeIssued, "2024-01", {""}, 1, 4200, 0},
        {"empty month", ChequeList::Cashed, "2024-03", {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = reg.search(params(c.type, c.month));
        ASSERT_TRUE(view);
        EXPECT_EQ(numbers(view->rows), c.rows);
        EXPECT_EQ(view->count, c.count);
        EXPECT_EQ(view->sumInvoiceTotal, Money::fromCents(c.invoiceCents));
        EXPECT_EQ(view->sumTrxAmount, Money::fromCents(c.trxCents));
    }
    // No allowed contact type: nothing listed, nothing counted.
    auto none = params(ChequeList::Outstanding);
    // With no type left, the condition must exclude everything. Were it simply dropped, the
    // outstanding cheques C1 and C2 would come back here.
    none.allowedFrench.clear();
    const auto empty = reg.search(none);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->rows.rowCount(), 0);
    EXPECT_EQ(empty->count, 0);
}

// Ten thousand cheques of ten cents and three of fifteen total 1000.45 to the cent, in the
// statement itself: the data file's binary numbers alone would sum to 1000.4499999998.
TEST_F(ChequeRegisterDb, TotalsOfManyChequesWithCentsAreExact)
{
    // The recursive query yields n from 1 to count, one row each. Adding count * 10 to n keeps the
    // two groups apart: the first is numbered 100001 to 110000, the second 31 to 33. The
    // parameters follow the order of the question marks, so the count that bounds the recursion
    // comes before the team.
    for (const auto& [count, amount] : {std::pair{10000, 0.10}, std::pair{3, 0.15}})
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral(
                "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
                "Obsolete, Trx_Number, Trx_Cashed_Date, Trx_Date, Invoice_Total, Trx_Amount, "
                "ContactType, BankAccountGL) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n "
                "+ 1 FROM s WHERE n < ?) SELECT ?, 'C' || CAST(n + ? AS TEXT), 'AP', 'Encaissé', "
                "0, CAST(n + ? AS TEXT), '2024-01-15', '2024-01-10', ?, ?, 'Fournisseur', '1000' "
                "FROM s"),
            {qint64(count), QString::fromUtf8(kTeam), qint64(count * 10), qint64(count * 10),
             amount, amount}))
            << db->probe().lastError().toStdString();
    const auto p = params(ChequeList::Cashed);
    // The statement is first run directly, so its sums are seen before Money could round them; the
    // register's own result is checked afterwards. The comparison with 1000.45 allows no
    // tolerance, and is 10000 times 0.10 plus 3 times 0.15.
    const core::SqlStatement totals = cheque_sql::Totals(p);
    const core::Recordset rs = db->probe().rows(totals.text, totals.params);
    ASSERT_EQ(rs.rowCount(), 1);
    for (const char* column : {"SumInvoice_Total", "SumTrx_Amount"})
        EXPECT_EQ(core::ParseNumber(rs.value(0, QString::fromLatin1(column))), 1000.45) << column;
    const auto view = ChequeRegister(Session()).search(p);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->count, 10003);
    EXPECT_EQ(view->sumInvoiceTotal, Money::fromCents(100045));
    EXPECT_EQ(view->sumTrxAmount, Money::fromCents(100045));
}

TEST_F(ChequeRegisterDb, BranchAndBankConditionsAreBound)
{
    add({"C1", "0001", "En Circulation", 100, "", "1000"});
    add({"C2", "0002", "En Circulation", 200, "", "1010"});
    // The doubled quote is SQL's way of writing one quote inside a literal; the stored branch is
    // O'B.
    ASSERT_TRUE(db->probe().exec(QStringLiteral("UPDATE Transactions SET Succursale = 'O''B' "
                                                "WHERE Transaction_Number = 'C2'")));
    ChequeRegister reg(Session());
    auto p = params(ChequeList::Outstanding);
    p.bank = QStringLiteral("1010");
    EXPECT_EQ(numbers(reg.search(p)->rows), QStringList({"0002"}));
    // The bank is cleared so that the branch alone must single out C2.
    p.bank.clear();
    p.branch = QStringLiteral("O'B");
    EXPECT_EQ(numbers(reg.search(p)->rows), QStringList({"0002"}));
    // Pasted into the statement, this text would close the literal and add a condition that is
    // true for every row. Bound as a parameter it is only the name of a branch that no row has, so
    // the list is empty.
    p.branch = QStringLiteral("x' OR '1'='1");
    EXPECT_TRUE(numbers(reg.search(p)->rows).isEmpty());
    // A sort named by stored text is taken only from the list's own columns.
    const core::SqlStatement st =
        cheque_sql::List(params(ChequeList::Outstanding), QStringLiteral("ID; DROP TABLE x"), true);
    // An unknown sort name falls back to the cheque number. The ID after it settles ties, so
    // cheques with equal numbers keep a fixed order from one read to the next.
    EXPECT_TRUE(st.text.endsWith(QStringLiteral("ORDER BY Trx_Number ASC, ID ASC")));
}

// The digits at the end are the value, and what precedes them is kept as a prefix. The highest
// value wins and is raised by one in its own width, growing when needed: "A-0099" gives "A-0100",
// "999" gives "1000". Comparing as text would rank "999" above "1000" and hand out 1000 a second
// time. A number without digits at its end counts as zero, so "CHQ" gives "CHQ1".
TEST(NextChequeNumber, GrowsByValue)
{
    struct Case {
        QStringList stored;
        const char* next;
    } cases[] = {
        {{}, "0001"},
        {{"", ""}, "0001"},
        {{"A-0099"}, "A-0100"},
        {{"999"}, "1000"},
        {{"999", "1000"}, "1001"},
        {{"CHQ"}, "CHQ1"},
        {{"C-9", "C-10"}, "C-11"},
        // Equal values: the first in text order, whatever order the engine gave.
        {{"B-099", "A-99"}, "A-100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextChequeNumber(c.stored), QString::fromUtf8(c.next))
            << c.stored.join(',').toStdString();
}

// A print date after the month end refuses both actions, while a later cheque date only raises a
// question, and only for cashing. The month end itself is still allowed, and an empty date holds
// nothing back. The last case passes the month end as MonthEndEntries writes it, with the month's
// name behind the date.
TEST(ChequeGuards, PrintDateRefusesAndChequeDateAsks)
{
    struct Case {
        const char* printed;
        const char* dated;
        const char* monthEnd;
        ChequeGuard cash, cancel;
    } cases[] = {
        {"2024-02-03", "2024-01-10", "2024-01-31", ChequeGuard::RefusedNotYetPrinted,
         ChequeGuard::RefusedNotYetPrinted},
        {"2024-01-31", "2024-01-31", "2024-01-31", ChequeGuard::Allowed, ChequeGuard::Allowed},
        {"2024-01-20", "2024-02-15", "2024-01-31", ChequeGuard::AskChequeDate,
         ChequeGuard::Allowed},
        {"", "", "2024-01-31", ChequeGuard::Allowed, ChequeGuard::Allowed},
        {"", "2024-02-01", "2024-01-31  Janvier", ChequeGuard::AskChequeDate, ChequeGuard::Allowed},
    };
    for (const Case& c : cases) {
        // Only the two dates are filled in, so the guards must decide from these and the month end
        // alone.
        ChequeRow r;
        r.printedDate = QString::fromLatin1(c.printed);
        r.chequeDate = QString::fromLatin1(c.dated);
        const QString monthEnd = QString::fromUtf8(c.monthEnd);
        EXPECT_EQ(GuardCash(r, monthEnd), c.cash) << c.printed << " " << c.dated;
        EXPECT_EQ(GuardCancel(r, monthEnd), c.cancel) << c.printed << " " << c.dated;
    }
}

// Stored numbers read through the data road give the next number by value, trimmed.
TEST_F(ChequeRegisterDb, StoredNumbersGiveTheNextByValue)
{
    // Leading zeros add length but no value: "00000999" stays below "1000". On equal values the
    // first in text order gives the form, so "00100" wins over "100" and the next is "00101". The
    // thirty nines exceed any 64-bit integer, so the increment has to carry through the digits as
    // text. In "12A" the digits are not at the end and do not count, which leaves "0000012" to
    // give "0000013".
    struct Case {
        QStringList stored;
        const char* next;
    } cases[] = {
        {{"  "}, "0001"},
        {{"A-0099"}, "A-0100"},
        {{"999", "1000"}, "1001"},
        {{"1000", "0999", "00000999"}, "1001"},
        {{"CHQ", "BBB"}, "BBB1"},
        {{"CHQ", "7"}, "8"},
        {{"C-9", "C-10"}, "C-11"},
        {{"B-099", "A-99"}, "A-100"},
        {{"12A", "0000012"}, "0000013"},
        {{" 41 ", "x0041"}, "42"},
        {{"999999999999999999999999999999", "5"}, "1000000000000000000000000000000"},
        // Numbers of digits alone bound which rows the engine sends; the others still count.
        {{"100", "00100", "99"}, "00101"},
        {{"CHQ99999", "1000", "0999"}, "CHQ100000"},
        {{" 12345", "999"}, "12346"},
        {{"9 ", "10", "000"}, "11"},
        {{"000", "CHQ"}, "001"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.join(',').toStdString());
        // Each case starts from an empty table, since a higher number left by an earlier case
        // would win.
        ASSERT_TRUE(db->probe().exec(QStringLiteral("DELETE FROM Transactions")));
        for (const QString& number : c.stored)
            add({qPrintable(QStringLiteral("C%1").arg(++n)), qPrintable(number), "Encaissé", 100});
        // The same answer is expected from the register, which works on stored rows, and from
        // NextChequeNumber given the whole list. A change to how the rows are selected or to the
        // rule itself must keep the two in step.
        EXPECT_EQ(ChequeRegister(Session()).nextNumber(QString()), QString::fromUtf8(c.next));
        EXPECT_EQ(NextChequeNumber(c.stored), QString::fromUtf8(c.next)) << "the client's rule";
    }
}

// An empty bank asks for the next number over all the team's cheques; a named bank looks at its
// own rows only.
TEST_F(ChequeRegisterDb, NextNumberFromTheTeamsOrTheBanksChequeRows)
{
    ChequeRegister reg(Session());
    EXPECT_EQ(reg.nextNumber(QString()), QStringLiteral("0001"));
    add({"C1", "999", "En Circulation", 100, "", "1000"});
    // A destroyed form has used up its number. If it were passed over, the highest would be 999
    // and the next 1000, which is already taken.
    add({"C2", "1000", "Destroyed", 0, "", "1000"});
    // A reservation and a cheque not yet printed carry no number; another team's is its own.
    add({"C3", "", "Réservé", 0, "", "1000"});
    add({"C4", "", "À Émettre", 100, "", "1000"});
    add({"C5", "5000", "En Circulation", 100, "", "1000", "", "OTHER"});
    // Another bank's lower series: it does not affect the team's 1001, and gives 0043 when its own
    // bank is asked for.
    add({"C6", "0042", "En Circulation", 100, "", "1010"});
    EXPECT_EQ(reg.nextNumber(QString()), QStringLiteral("1001"));
    EXPECT_EQ(reg.nextNumber(QStringLiteral("1000")), QStringLiteral("1001"));
    EXPECT_EQ(reg.nextNumber(QStringLiteral("1010")), QStringLiteral("0043"));
}

// Every action carries the list it was started from, and a row is changed only while its stored
// status is still the one that list shows.
TEST_F(ChequeRegisterDb, SingleChequeActionsChangeOnlyFromTheShownStatus)
{
    add({"C1", "0001", "En Circulation", -1});
    add({"C2", "0002", "En Circulation", 1234});
    add({"C3", "0003", "Encaissé", 500, "2024-01-31"});
    // Direct SQL writes the amount in whole units, so 5 here is the 500 cents expected after the
    // cheque has been put back.
    ASSERT_TRUE(db->probe().exec(QStringLiteral("UPDATE Transactions SET Trx_Amount = 5 WHERE "
                                                "Transaction_Number = 'C3'")));
    ChequeRegister reg(Session());
    const auto outstanding = params(ChequeList::Outstanding);

    // A null amount is cashed as 0.00; the re-read list no longer holds the cheque.
    ChequeAction a = reg.cash(outstanding, "Trx_Number", false, row("C1"), "2024-01-31");
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.notChanged, 0);
    ASSERT_TRUE(a.rows);
    // The action returns the list read again with the same conditions: C1 has just left it and C3
    // was never outstanding, so C2 remains.
    EXPECT_EQ(numbers(*a.rows), QStringList({"0002"}));
    EXPECT_EQ(column("C1", "Status"), QStringLiteral("Encaissé"));
    EXPECT_EQ(column("C1", "Trx_Cashed_Date"), QStringLiteral("2024-01-31"));
    EXPECT_EQ(Money::fromValue(
                  db->probe().value(QStringLiteral("SELECT Trx_Amount FROM Transactions WHERE "
                                                   "Transaction_Number = 'C1'"))),
              Money());
    EXPECT_EQ(column("C1", "LastUpdatedBy"), QStringLiteral("BOSS"));

    // Another user cashed C2 meanwhile: cancelling it from the outstanding list leaves it.
    const ChequeRow c2 = row("C2");
    ASSERT_TRUE(db->probe().exec(QStringLiteral("UPDATE Transactions SET Status = 'Encaissé' "
                                                "WHERE Transaction_Number = 'C2'")));
    a = reg.cancel(outstanding, "Trx_Number", false, c2, "2024-01-31");
    // A row left alone because its status moved on is not a failure: ok stays true and notChanged
    // reports it, so a caller has to look at both.
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.notChanged, 1);
    EXPECT_EQ(column("C2", "Status"), QStringLiteral("Encaissé"));

    // Put back keeps the amount and stores an empty cashed date.
    a = reg.putBack(params(ChequeList::Cashed), "Trx_Number", false, row("C3"));
    EXPECT_EQ(a.notChanged, 0);
    EXPECT_EQ(column("C3", "Status"), QStringLiteral("En Circulation"));
    // Qt treats a null and an empty QString as equal, so this comparison would hold for either.
    EXPECT_EQ(column("C3", "Trx_Cashed_Date"), QString());
    EXPECT_EQ(Money::fromValue(
                  db->probe().value(QStringLiteral("SELECT Trx_Amount FROM Transactions WHERE "
                                                   "Transaction_Number = 'C3'"))),
              Money::fromCents(500));
}

TEST_F(ChequeRegisterDb, AnotherTeamsRowIsNeverChanged)
{
    add({"C1", "0001", "En Circulation", 100, "", "1000", "", "OTHER"});
    ChequeRegister reg(Session());
    const ChequeAction a =
        reg.cash(params(ChequeList::Outstanding), "Trx_Number", false, row("C1"), "2024-01-31");
    // The row helper ignores the team, so the cheque passed in is a real one in the right status.
    // Only the team condition of the update keeps it from being cashed, and the row is then
    // counted as not changed.
    EXPECT_EQ(a.notChanged, 1);
    EXPECT_EQ(db->probe()
                  .value(QStringLiteral("SELECT Status FROM Transactions WHERE "
                                        "Transaction_Number = 'C1'"))
                  .toText(),
              QStringLiteral("En Circulation"));
}

TEST_F(ChequeRegisterDb, SelectionsNameTheRowsReadAndCountTheOnesLeft)
{
    add({"C1", "0001", "En Circulation", 100});
    add({"C2", "0002", "En Circulation", 200});
    add({"C3", "0003", "En Circulation", 300});
    add({"C4", "0004", "En Circulation", 400});
    ChequeRegister reg(Session());
    const auto outstanding = params(ChequeList::Outstanding);
    // All four are read before anything changes, and the same copies serve the three actions
    // below, as a selection made earlier would.
    const ChequeRow c1 = row("C1"), c2 = row("C2"), c3 = row("C3"), c4 = row("C4");

    // Nothing selected: nothing written.
    EXPECT_EQ(reg.cancelSelection(outstanding, "Trx_Number", false, {}, "2024-01-31").notChanged,
              0);

    ASSERT_TRUE(db->probe().exec(QStringLiteral("UPDATE Transactions SET Status = 'Annulé' "
                                                "WHERE Transaction_Number = 'C2'")));
    // C1 can be cashed and C2, cancelled meanwhile, cannot. The selection is not all or nothing in
    // this respect: the valid row is written and the other is counted.
    ChequeAction a = reg.cashSelection(outstanding, "Trx_Number", false, {c1, c2}, "2024-01-31");
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.notChanged, 1);
    EXPECT_EQ(column("C1", "Status"), QStringLiteral("Encaissé"));
    EXPECT_EQ(column("C2", "Status"), QStringLiteral("Annulé"));
    ASSERT_TRUE(a.rows);
    EXPECT_EQ(numbers(*a.rows), QStringList({"0003", "0004"}));

    // C1 was cashed by the step before, so it is now the one left out while C3 and C4 are
    // cancelled.
    a = reg.cancelSelection(outstanding, "Trx_Number", false, {c3, c4, c1}, "2024-01-31");
    EXPECT_EQ(a.notChanged, 1);
    EXPECT_EQ(column("C3", "Status"), QStringLiteral("Annulé"));
    // Cancelling records the month end in the cashed date too; putting the cheque back empties it
    // again, as checked at the end.
    EXPECT_EQ(column("C4", "Trx_Cashed_Date"), QStringLiteral("2024-01-31"));
    EXPECT_EQ(column("C1", "Status"), QStringLiteral("Encaissé"));

    // The list passed has to be the cancelled one, since it names the status from which the rows
    // may change. With the outstanding list, neither would be put back.
    auto cancelled = params(ChequeList::Cancelled);
    a = reg.putBackSelection(cancelled, "Trx_Number", false, {c3, c4});
    EXPECT_EQ(a.notChanged, 0);
    EXPECT_EQ(column("C3", "Status"), QStringLiteral("En Circulation"));
    EXPECT_EQ(column("C4", "Trx_Cashed_Date"), QString());
}

// Unlike a row whose status has moved on, a statement the engine refuses undoes the whole batch.
TEST_F(ChequeRegisterDb, ACashBatchThatFailsChangesNone)
{
    // Three cheques make the batch long enough to reach the spoiled third statement, while the
    // statements before it are good and would show up if they were kept.
    add({"C1", "0001", "En Circulation", 100});
    add({"C2", "0002", "En Circulation", 200});
    add({"C3", "0003", "En Circulation", 300});
    const QList<ChequeRow> rows{row("C1"), row("C2"), row("C3")};
    // The wrapper takes over the session's present server and passes everything on to it, so reads
    // still work and only the batch is affected.
    Session().dataServer = std::make_shared<ThirdStatementFails>(Session().dataServer);
    ChequeRegister reg(Session());
    const ChequeAction a =
        reg.cashSelection(params(ChequeList::Outstanding), "Trx_Number", false, rows, "2024-01-31");
    EXPECT_FALSE(a.ok);
    // The list still shows what is stored.
    ASSERT_TRUE(a.rows);
    // The list is read again even after a failure, and all three cheques are still outstanding in
    // it. The loop below confirms this in the stored rows themselves.
    EXPECT_EQ(numbers(*a.rows), QStringList({"0001", "0002", "0003"}));
    for (const char* tn : {"C1", "C2", "C3"})
        EXPECT_EQ(column(tn, "Status"), QStringLiteral("En Circulation")) << tn;
}

} // namespace
