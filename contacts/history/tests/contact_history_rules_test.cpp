// The commercial history's rules without a database: ageing, the yearly and status totals, the
// English status words, the balance due and the statements the lists send.
#include "contacts/history/contact_history.h"
#include "core/data/row_reader.h"
#include "core/testing/case_rows.h"
#include "core/values/session_state.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::contacts;
using core::FieldValue;
using core::Money;

namespace
{

// Every age and year in these tests counts from this fixed day, so no result depends on the clock.
// It is the 74th day of 2026: an invoice 73 days old still falls in the current year, one 74 days
// old in the previous.
const QDate kToday(2026, 3, 15);

// Gives invoices, cheques and single balances the same four columns, so one builder serves
// SumInvoices, SumCheques and BalanceDue.
core::Recordset
headers(const QList<std::tuple<const char*, FieldValue, FieldValue, FieldValue>>& rows)
{
    core::Recordset rs(QStringList{"Status", "Trx_Date", "Invoice_Total", "Trx_Amount"});
    // A null status pointer becomes a stored null, which is a different case from an empty status
    // text.
    for (const auto& [status, date, total, paid] : rows)
        rs.appendRow({status ? FieldValue(status) : FieldValue::null(), date, total, paid});
    return rs;
}

QString daysAgo(int days)
{
    // Counts back from kToday, so 30 gives 2026-02-13 and a negative count gives a later day: -1
    // is 2026-03-16.
    return kToday.addDays(-days).toString(Qt::ISODate);
}

// ---- Ageing ----

struct AgeRow {
    const char* name;
    FieldValue date;
    int bucket; // -1: none
    // GoogleTest finds this by argument lookup and prints the row's name when a case fails,
    // instead of the raw bytes of the struct.
    friend void PrintTo(const AgeRow& r, std::ostream* os) { *os << r.name; }
};

// The rows come in pairs on each side of a limit: 29 days is still bucket 0 and 30 is already
// bucket 1, and so on in steps of 30. Bucket 4 has no upper limit and also takes an invoice
// without a date, while a date after today belongs to no bucket.
const AgeRow kAgeRows[] = {
    {"Today", FieldValue(daysAgo(0)), 0},
    {"Age29", FieldValue(daysAgo(29)), 0},
    {"Age30", FieldValue(daysAgo(30)), 1},
    {"Age59", FieldValue(daysAgo(59)), 1},
    {"Age60", FieldValue(daysAgo(60)), 2},
    {"Age89", FieldValue(daysAgo(89)), 2},
    {"Age90", FieldValue(daysAgo(90)), 3},
    {"Age119", FieldValue(daysAgo(119)), 3},
    {"Age120", FieldValue(daysAgo(120)), 4},
    {"Future", FieldValue(daysAgo(-1)), -1},
    {"Null", FieldValue::null(), 4},
    {"Year1900", FieldValue("1900-01-01"), 4},
    // A journal-like stamp: the time of day plays no part.
    {"StampAge30", FieldValue(daysAgo(30) + " 23:59:59"), 1},
};

class AgeingRows : public ::testing::TestWithParam<AgeRow>
{
};

TEST_P(AgeingRows, BalanceLandsInItsBucketOnly)
{
    const AgeRow& row = GetParam();
    // 100.00 invoiced less 40.00 paid leaves the 60.00 that must appear once.
    const InvoiceFigures f = SumInvoices(
        headers({{"À Recevoir", row.date, FieldValue(100.0), FieldValue(40.0)}}), kToday);
    // All five buckets are checked, so an amount counted twice or in a neighbouring bucket fails
    // as surely as a missing one.
    for (int b = 0; b < 5; ++b)
        EXPECT_EQ(f.buckets[size_t(b)], b == row.bucket ? Money::fromCents(6000) : Money()) << b;
    // An invoice dated after today stays out of the total due as well as out of the buckets.
    EXPECT_EQ(f.totalDue(), row.bucket < 0 ? Money() : Money::fromCents(6000));
}

QUORVANE_CASE_ROWS(AgeingRows, kAgeRows);

// ---- Totals by status and year ----

TEST(InvoiceFigures, StatusesAndYearsCountWhereTheyBelong)
{
    // Each row isolates one rule. The cancelled 500.00 must appear in no figure at all, and the
    // unissued 70.00 only in toBeIssued, although its 2020 date would otherwise put it among the
    // earlier years.
    const InvoiceFigures f = SumInvoices(
        headers({{"Annulé", "2026-01-10", 500.0, 0.0},
                 {"À Émettre", "2020-01-10", 70.0, 0.0},
                 {"Incomplet", "2026-02-01", 10.5, 0.0},
                 {"Encaissé", "2025-12-31", 200.0, 200.0},
                 {"À Recevoir", "2024-06-30", 30.25, 30.0},
                 {nullptr, FieldValue::null(), 1.0, FieldValue::null()},
                 // Dated in a later year than the current one: no yearly total, no bucket.
                 {"À Recevoir", "2027-01-02", 9.0, 0.0},
                 // A credit note lowers its year and its bucket.
                 {"À Recevoir", "2026-03-01", -25.0, 0.0}}),
        kToday);
    EXPECT_EQ(f.toBeIssued, Money::fromCents(7000));
    // The 10.50 of February and the credit of 25.00 in March give -14.50; the cancelled January
    // invoice is left out.
    EXPECT_EQ(f.current, Money::fromCents(1050 - 2500));
    EXPECT_EQ(f.previous, Money::fromCents(20000));
    // An invoice with neither status nor date counts as earlier than last year: 30.25 from 2024
    // plus its 1.00.
    EXPECT_EQ(f.earlier, Money::fromCents(3025 + 100));
    EXPECT_EQ(f.buckets[0], Money::fromCents(-2500));
    // From 1 February to 15 March is 42 days, hence the second bucket.
    EXPECT_EQ(f.buckets[1], Money::fromCents(1050));
    EXPECT_EQ(f.buckets[2], Money::fromCents(0)); // 2025-12-31 paid in full
    // Only the unpaid part ages: 30.25 less 30.00 leaves 0.25. The undated row adds its full 1.00,
    // since a null paid amount counts as nothing paid.
    EXPECT_EQ(f.buckets[4], Money::fromCents(25 + 100));
    // The total due is the sum of the buckets, -13.25 here, without the 70.00 still to be issued
    // or the 9.00 dated next year.
    EXPECT_EQ(f.totalDue(), Money::fromCents(-2500 + 1050 + 25 + 100));
}

TEST(InvoiceFigures, TheTurnOfTheYearMovesAnInvoiceBack)
{
    // One unchanged invoice is summed on three different days. Its yearly total depends on the
    // calendar year of the day passed in, not on its age: two days after its date it is already
    // last year's.
    const auto rs = headers({{"Incomplet", "2025-12-30", 10.0, 0.0}});
    EXPECT_EQ(SumInvoices(rs, QDate(2025, 12, 31)).current, Money::fromCents(1000));
    const InvoiceFigures next = SumInvoices(rs, QDate(2026, 1, 1));
    EXPECT_TRUE(next.current.isZero());
    EXPECT_EQ(next.previous, Money::fromCents(1000));
    EXPECT_EQ(SumInvoices(rs, QDate(2027, 1, 1)).earlier, Money::fromCents(1000));
}

TEST(ChequeFigures, StatusBoxesAndYearlyTotals)
{
    // The amounts are powers of two, so each mix of rows has its own sum and a wrong total shows
    // which rows went into it. Cheques take a year instead of a day, as they have no ageing.
    const ChequeFigures f = SumCheques(headers({{"À Émettre", "2026-01-01", 1.0, 0.0},
                                                {"Annulé", "2026-01-01", 2.0, 0.0},
                                                {"En Circulation", "2026-02-01", 4.0, 0.0},
                                                {"Encaissé", "2025-02-01", 8.0, 0.0},
                                                {"Incomplet", "2024-02-01", 16.0, 0.0},
                                                {"Encaissé", FieldValue::null(), 32.0, 0.0},
                                                {"En Circulation", "2027-01-01", 64.0, 0.0}}),
                                       2026);
    EXPECT_EQ(f.toBeIssued, Money::fromCents(100));
    EXPECT_EQ(f.cancelled, Money::fromCents(200));
    // The status boxes ignore the date: the 64.00 dated 2027 is in circulation although no yearly
    // total takes it.
    EXPECT_EQ(f.inCirculation, Money::fromCents(400 + 6400));
    EXPECT_EQ(f.cashed, Money::fromCents(800 + 3200));
    // The 1.00 to be issued and the 2.00 cancelled are dated in 2026 but stay out of the yearly
    // total.
    EXPECT_EQ(f.current, Money::fromCents(400));
    EXPECT_EQ(f.previous, Money::fromCents(800));
    // The cashed cheque without a date, 32.00, joins the 16.00 of 2024, as undated invoices do.
    EXPECT_EQ(f.earlier, Money::fromCents(1600 + 3200));
}

TEST(InvoiceFigures, SumsAreExactToTheCent)
{
    QList<std::tuple<const char*, FieldValue, FieldValue, FieldValue>> rows;
    // 0.1 has no exact binary form, so adding it a thousand times as a double drifts away from
    // 100. The sum is exact only if each amount is turned into cents before it is added.
    for (int i = 0; i < 1000; ++i)
        rows.append({"À Recevoir", daysAgo(1), FieldValue(0.1), FieldValue(0.0)});
    const InvoiceFigures f = SumInvoices(headers(rows), kToday);
    EXPECT_EQ(f.current, Money::fromCents(10000));
    EXPECT_EQ(f.buckets[0].toText(), "100.00");
}

// ---- Cells ----

TEST(HistoryCells, BalanceDueFromStoredValues)
{
    // The status decides before the amounts do: an invoice to be issued or cancelled owes nothing
    // even with nothing paid. A credit keeps its sign, and a null paid amount counts as zero.
    const auto rs = headers({{"À Recevoir", "2026-01-01", 100.0, 40.0},
                             {"À Émettre", "2026-01-01", 100.0, 0.0},
                             {"Annulé", "2026-01-01", 100.0, 0.0},
                             {"Incomplet", "2026-01-01", -25.0, FieldValue::null()}});
    EXPECT_EQ(BalanceDue(core::RowReader(rs, 0)).toText(), "60.00");
    EXPECT_EQ(BalanceDue(core::RowReader(rs, 1)).toText(), "0.00");
    EXPECT_EQ(BalanceDue(core::RowReader(rs, 2)).toText(), "0.00");
    EXPECT_EQ(BalanceDue(core::RowReader(rs, 3)).toText(), "-25.00");
}

TEST(HistoryCells, EnglishStatusWordsByList)
{
    struct Row {
        const char* stored;
        StatusList list;
        const char* shown;
    };
    // The same stored word can read differently by list: "Encaissé" is Paid for an invoice and
    // Cashed for a cheque. An empty invoice status reads as Incomplete, and words such as
    // "Deleted", or "Annulé" on invoice lines, come back as stored.
    const Row rows[] = {
        {"Incomplet", StatusList::Invoices, "Incomplete"},
        {"", StatusList::Invoices, "Incomplete"},
        {"À Émettre", StatusList::Invoices, "ToBeIssued"},
        {"À Recevoir", StatusList::Invoices, "UnPaid"},
        {"Encaissé", StatusList::Invoices, "Paid"},
        {"Annulé", StatusList::Invoices, "Cancelled"},
        {"Deleted", StatusList::Invoices, "Deleted"},
        {"Encaissé", StatusList::Cheques, "Cashed"},
        {"En Circulation", StatusList::Cheques, "NotCashed"},
        {"Annulé", StatusList::Cheques, "Cancelled"},
        {"Destroyed", StatusList::Cheques, "Destroyed"},
        {"Annulé", StatusList::InvoiceLines, "Annulé"},
        {"Encaissé", StatusList::InvoiceLines, "Paid"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(EnglishStatus(QString::fromUtf8(r.stored), r.list), QString::fromUtf8(r.shown))
            << r.stored;
}

TEST(HistoryCells, TypedBoundsAreWholeDates)
{
    // An empty entry is accepted and means no bound, which is not the same as a refused entry,
    // which tests false.
    EXPECT_EQ(CheckedBound("", kToday), QString());
    EXPECT_EQ(CheckedBound("2025-02-28", kToday), QStringLiteral("2025-02-28"));
    EXPECT_EQ(CheckedBound("20250228", kToday), QStringLiteral("2025-02-28"));
    // The form is right but the day does not exist, so matching the pattern alone is not enough.
    EXPECT_FALSE(CheckedBound("2025-02-30", kToday));
    EXPECT_FALSE(CheckedBound("31/12", kToday));
    // A valid date at the start does not save the entry: the whole text has to be a date.
    EXPECT_FALSE(CheckedBound("2025-01-01' OR 1=1 --", kToday));
}

// ---- Statements ----

HistoryScope scope(bool branches, bool all, const char* branch)
{
    core::SessionState s;
    s.CurrentTeam = "ACME";
    s.BranchContactType = branches ? "Succursale" : "";
    s.CanViewAllBranches = all;
    s.SessionBranch = branch;
    // The apostrophe in the contact key makes it easy to see whether the key was bound or written
    // into the SQL text.
    return HistoryScope::of(s, "ACME Client C'1");
}

TEST(HistoryStatements, TeamContactAndBranchAreBound)
{
    struct Row {
        const char* name;
        bool branches, all;
        const char* branch;
        bool limited;
    };
    // The branch limits the history only when three things hold together: branches are in use, the
    // user may not see all of them, and the session has one chosen.
    const Row rows[] = {{"NoBranches", false, false, "MTL", false},
                        {"TiedToBranch", true, false, "MTL", true},
                        {"SeesAll", true, true, "MTL", false},
                        {"NoneChosen", true, false, "", false}};
    for (const Row& r : rows) {
        const HistoryScope sc = scope(r.branches, r.all, r.branch);
        EXPECT_EQ(sc.branchSuffix(), r.limited ? " MTL" : "") << r.name;
        // The four lists are built separately but must apply the same team, contact and branch
        // rules, so each goes through the same checks.
        for (const core::SqlStatement& st :
             {InvoiceHistoryStatement(sc), ChequeHistoryStatement(sc), OrderHistoryStatement(sc),
              LineHistoryStatement(sc, LineKind::Other, "", "", "")}) {
            EXPECT_TRUE(st.text.contains("quor_key(NoOrganisme) = quor_key(?)") ||
                        st.text.contains("quor_key(d.NoOrganisme) = quor_key(?)"))
                << r.name;
            EXPECT_FALSE(st.text.contains("C'1")) << r.name;
            // This one stops the test, because the next lines index the first two parameters.
            ASSERT_GE(st.params.size(), 2) << r.name;
            EXPECT_EQ(st.params[0], FieldValue("ACME"));
            EXPECT_EQ(st.params[1], FieldValue("ACME Client C'1"));
            EXPECT_EQ(st.text.contains("Succursale = ?"), r.limited) << r.name;
            EXPECT_EQ(st.params.contains(FieldValue("MTL")), r.limited) << r.name;
        }
    }
    EXPECT_FALSE(InvoiceHistoryStatement(scope(false, false, "")).text.contains("Destroyed"));
    EXPECT_TRUE(ChequeHistoryStatement(scope(false, false, "")).text.contains("Destroyed"));
}

TEST(HistoryStatements, LineFilterColumnByKindAndWholeDayBounds)
{
    const HistoryScope sc = scope(false, false, "");
    struct Row {
        LineKind kind;
        const char* column;
        const char* date;
    };
    const char* lineDay = "d.EffectiveDate COLLATE quor_bytes";
    const Row rows[] = {{LineKind::Cheques, "d.DebitGLAccount LIKE", lineDay},
                        {LineKind::Invoices, "d.CreditGLAccount LIKE", lineDay},
                        {LineKind::Other, "d.DebitGLAccount LIKE", lineDay},
                        {LineKind::Orders, "d.Description1 LIKE", "t.Trx_Date"}};
    for (const Row& r : rows) {
        // The typed filter holds both LIKE wildcards and a quote, to show that they are matched as
        // plain characters.
        const auto st = LineHistoryStatement(sc, r.kind, "4_1%'", "2025-01-01", "2025-01-31");
        EXPECT_TRUE(st.text.contains(r.column)) << r.column;
        EXPECT_TRUE(st.text.contains(QString(r.date) + " >= ?")) << r.date;
        EXPECT_TRUE(st.text.contains(QString(r.date) + " < ?")) << r.date;
        // The first four parameters come before the filter. The wildcards are escaped with "!" and
        // the text is wrapped in "%". The upper bound 2025-01-31 becomes "before 2025-02-01", so
        // entries stamped late on the last day are still included.
        EXPECT_EQ(st.params.mid(4), (QList<FieldValue>{"%4!_1!%'%", "2025-01-01", "2025-02-01"}));
    }
    // An empty filter or lower bound adds no condition at all, and the day after the upper bound
    // rolls over into the next year.
    const auto none = LineHistoryStatement(sc, LineKind::Invoices, "", "", "2025-12-31");
    EXPECT_FALSE(none.text.contains("LIKE"));
    EXPECT_FALSE(none.text.contains(">="));
    EXPECT_EQ(none.params.last(), FieldValue("2026-01-01"));
}

} // namespace
