// The time tab's listing on a real engine: which entries each filter lists, and the footers the
// one walk over them gives, amounts exact to the cent.
#include "activities/tests/activity_support.h"
#include "activities/time_tab/time_listing_query.h"
#include "activities/time_tab/time_store.h"
#include "activities/time_tab/time_totals.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/testing/case_rows.h"
#include "core/values/messages.h"

#include <QHash>
#include <cstring>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::activities;
using namespace quorvane::activities::testing;
using core::FieldValue;
using core::Session;
using quorvane::testing::TestDatabase;

namespace
{

using Values = QList<QPair<QString, FieldValue>>;

// The fixture gives a test its own database, signed-in session and store. The helpers write rows
// with plain SQL through the probe and read them back through the store, so what a test checks is
// the listing and not the code that saves entries.
class TimeListing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The session is shared by the whole process, so it is reset before anything is registered
        // or signed in; TearDown resets it again for the next test.
        core::ResetSession();
        RegisterTables();
        db = std::make_unique<TestDatabase>();
        // A fatal failure here makes gtest skip the test body but still run TearDown, which must
        // therefore cope with a store that was not yet created.
        ASSERT_TRUE(SignIn(*db));
        core::SetMessageHandler([](const core::MessageRequest&) { return core::MsgAnswer::Ok; });
        AddStandardActivities(db->probe());
        AddMember(db->probe(), QStringLiteral("ANN"), QStringLiteral("Ann"),
                  QStringLiteral("Archer"));
        AddMember(db->probe(), QStringLiteral("BOB"), QStringLiteral("Bob"),
                  QStringLiteral("Baker"));
        // Made last, because it is built on the session that SignIn has just connected to this
        // test's database.
        store = std::make_unique<TimeStore>(Session());
    }
    void TearDown() override
    {
        // Set-up undone from the top: the store goes before the session it was built on, and the
        // connections and the data server go before the database they reach. Dropping the database
        // first would leave them pointing at something already gone.
        store.reset();
        core::SetMessageHandler({});
        core::SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        core::ResetSession();
        db.reset();
    }

    // A live worked entry of one hour for Ann on P0001 on 2006-03-08, with the changes given.
    void entry(const QString& description, const Values& changes = {},
               const QString& team = QString::fromLatin1(kTeam))
    {
        // The defaults are a hash so that a change can either replace a column, as
        // {"TaskBillable", 0} does, or add one that is not here, such as "Billed". ActivityMinutes
        // and ActivityDuration are separate columns: a test that changes only one leaves the other
        // at one hour.
        QHash<QString, FieldValue> v = {
            {"NoOrganisme", team},
            {"ContactNumber", ContactOf(QStringLiteral("ANN"))},
            {"PeriodStart", "2006-03-05"},
            {"ActivityDate", "2006-03-08"},
            {"ActivityDateTime", "2006-03-08 09:00:00"},
            {"ActivityNumber", "P0001"},
            {"ActivityType", "Projet"},
            {"Description", description},
            {"ActivityMinutes", 60},
            {"ActivityDuration", 1.0},
            {"TaskBillable", 1},
        };
        // Applied in list order, so when a column is given twice the last value wins; with()
        // relies on this.
        for (const auto& [column, value] : changes)
            v[column] = value;
        QStringList columns;
        QStringList marks;
        QList<FieldValue> values;
        // A QHash has no fixed order. Names, marks and values are collected in the same pass so
        // that the nth value belongs to the nth column.
        for (auto it = v.cbegin(); it != v.cend(); ++it) {
            columns << it.key();
            marks << QStringLiteral("?");
            values << it.value();
        }
        // An ASSERT in a helper returns from the helper only. The test is marked as failed but
        // runs on, so a later mismatch may merely follow from a row that was not inserted.
        ASSERT_TRUE(db->probe().exec(QStringLiteral("INSERT INTO TimeByDay (%1) VALUES (%2)")
                                         .arg(columns.join(','), marks.join(',')),
                                     values));
    }
    // Adds one week's sheet for the team ACME. The same person and week may be given twice, which
    // is how a test sets an adjustment beside the ordinary sheet.
    void sheet(const QString& userID, const QString& week, int signedFlag, int rejected = 0,
               int adjustment = 0)
    {
        // The values follow the order of the columns, not of the parameters: adjustment is bound
        // before signed and rejected. All three are ints, so a swap would compile and quietly
        // store the wrong flags.
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO TimeSheets (NoOrganisme, ContactNumber, PeriodStart, "
                           "Adjustment, Signed, Rejected) VALUES ('ACME', ?, ?, ?, ?, ?)"),
            {ContactOf(userID), week, adjustment, signedFlag, rejected}));
    }
    // Creates the activity, then sets its client and code by a second statement. The code holds
    // the words that the keyword filters search; the name is just the number followed by " name".
    void project(const QString& number, const QString& type, const QString& client,
                 const QString& code)
    {
        AddActivity(db->probe(), number, number + QStringLiteral(" name"), type);
        ASSERT_TRUE(
            db->probe().exec(QStringLiteral("UPDATE Groups SET ClientNumber = ?, Code = ? "
                                            "WHERE NoOrganisme = 'ACME' AND GroupNumber = ?"),
                             {client, code, number}));
    }
    // Gives the descriptions in row order, so comparing with a list checks the order as well as
    // the choice of rows.
    QStringList listed(const TimeFilter& f)
    {
        auto rs = store->list(f);
        // EXPECT, since ASSERT cannot be used in a function that returns a value. A failed call
        // also returns an empty list, and this line is what tells it apart from a case that
        // rightly expects no rows.
        EXPECT_TRUE(rs.has_value());
        QStringList out;
        if (rs)
            for (int r = 0; r < rs->rowCount(); ++r)
                out << rs->value(r, QStringLiteral("Description")).toText();
        return out;
    }
    // Lists and totals with one filter, so showSchedule both admits the scheduled rows and turns
    // on their footer texts. A failed listing is reported and then walked as an empty recordset.
    TimeListFooters footers(const TimeFilter& f, const QString& lang = QStringLiteral("ENGLISH"))
    {
        auto rs = store->list(f);
        EXPECT_TRUE(rs.has_value());
        return TimeTotals::walk(rs ? *rs : core::Recordset()).footers(lang, f.showSchedule);
    }
    // Leaves the scope at the filter's default, which lists by activity number.
    static TimeFilter thisActivity(const QString& number = QStringLiteral("P0001"))
    {
        TimeFilter f;
        f.activityNumber = number;
        return f;
    }

    // Declared before the store, so that it is destroyed after it even if TearDown did not release
    // them.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TimeStore> store;
};

TEST_F(TimeListing, FieldsStandInTheGridsColumnOrder)
{
    project("P0001", "Projet", "", "");
    entry("one");
    auto rs = store->list(thisActivity());
    ASSERT_TRUE(rs);
    // Fatal, because the loop below indexes both lists up to this count.
    ASSERT_EQ(rs->columnCount(), TimeListingQuery::kFieldCount);
    // Case is left out of the comparison: PostgreSQL folds unquoted column names to lower case.
    for (int i = 0; i < TimeListingQuery::kFieldCount; ++i)
        EXPECT_EQ(rs->columns().at(i).toLower(), TimeListingQuery::fieldNames().at(i).toLower());
    // Two fixed positions besides the loop. A field inserted in both the statement and the name
    // list would still match pair by pair, but would shift these.
    EXPECT_EQ(TimeListingQuery::fieldNames().at(21), "ContactRegTimeAmount");
    EXPECT_EQ(TimeListingQuery::fieldNames().at(70), "RecordID");
    EXPECT_EQ(rs->value(0, QStringLiteral("eFirstName")).toText(), "Ann");
}

// One entry's amounts: the eight exact products and the four chosen totals, in cents.
struct AmountRow {
    const char* name;
    Values entry;
    // The four kinds in the order regular, overtime, internal, billable, first from the person's
    // rates (ContactDollar3, 3, 5, 6), then from the task's (buy, buy, internal, sell).
    std::array<qint64, 8> eight;  // ContactRegTime ... TaskBillable
    // The totals take the task's amounts unless a flag on the entry says otherwise: ContactYesNo2
    // moves regular time to the person's rate, ContactYesNo3 moves internal and billable. With
    // kRates, regular time is 1000 without the flag and 2000 with it.
    std::array<qint64, 4> chosen; // RegTime, OverTime, Internal, Billable
    // Worked hours are clock time and end in a space. Overtime hours are weighted by the rate and
    // do not: 60 minutes at 1.5 show as "01h00 " worked and "01h30" overtime.
    const char* workedHours;
    const char* overtimeHours;
    friend void PrintTo(const AmountRow& r, std::ostream* os) { *os << r.name; }
};

// Six different rates on an entry of one hour, so a product equals its rate and an amount taken
// from the wrong column shows up at once: 3000 cents can only be ContactDollar5.
const Values kRates = {{"ContactDollar3", 20.0},    {"ContactDollar5", 30.0},
                       {"ContactDollar6", 40.0},    {"TaskPriceBuy", 10.0},
                       {"TaskPriceInternal", 15.0}, {"TaskPriceSell", 25.0}};

// Appends without removing what is there; entry() lets the later value win. With ContactDollar3 at
// 20.0 in kRates and 12.35 in the additions, 12.35 is stored. The base is taken by value, so
// kRates itself stays as it is.
Values with(Values base, const Values& more)
{
    base += more;
    return base;
}

// Must stay below kRates: both are initialised at program start in the order they stand in the
// file. In the overtime row, 20.00 × 1.5 fills the overtime slot with 3000 and leaves regular at
// 0, while internal and billable ignore the overtime rate. A null rate adds nothing to a total.
const AmountRow kAmountRows[] = {
    {"Regular",
     kRates,
     {2000, 0, 3000, 4000, 1000, 0, 1500, 2500},
     {1000, 0, 1500, 2500},
     "01h00 ",
     "none"},
    {"OvertimeAtOneAndAHalf",
     with(kRates, {{"Overtime", 1}, {"OvertimeRate", 1.5}}),
     {0, 3000, 3000, 4000, 0, 1500, 1500, 2500},
     {0, 1500, 1500, 2500},
     "01h00 ",
     "01h30"},
    {"NotBillable",
     with(kRates, {{"TaskBillable", 0}}),
     {2000, 0, 3000, 0, 1000, 0, 1500, 0},
     {1000, 0, 1500, 0},
     "01h00 ",
     "none"},
    {"PersonsPaidRate",
     with(kRates, {{"ContactYesNo2", 1}}),
     {2000, 0, 3000, 4000, 1000, 0, 1500, 2500},
     {2000, 0, 1500, 2500},
     "01h00 ",
     "none"},
    {"PersonsSoldRates",
     with(kRates, {{"ContactYesNo3", 1}}),
     {2000, 0, 3000, 4000, 1000, 0, 1500, 2500},
     {1000, 0, 3000, 4000},
     "01h00 ",
     "none"},
    // 12.35 × 0.50 is 6.175; a binary double holds it as 6.17499… and would show 6.17.
    {"HalfCentRoundsAway",
     {{"TaskPriceSell", 12.35}, {"ActivityDuration", 0.5}, {"ActivityMinutes", 30}},
     {0, 0, 0, 0, 0, 0, 0, 618},
     {0, 0, 0, 618},
     "00h30 ",
     "none"},
    {"NullRates",
     {{"TaskPriceSell", FieldValue::null()}, {"ContactDollar6", FieldValue::null()}},
     {0, 0, 0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0},
     "01h00 ",
     "none"},
};

// WithParamInterface adds only GetParam, since the gtest base already comes through TimeListing.
class TimeAmounts : public TimeListing, public ::testing::WithParamInterface<AmountRow>
{
};

// With a single entry listed, the footers are that entry's own amounts, so a wrong cent can be
// traced to one product or one flag.
TEST_P(TimeAmounts, FootersSumTheExactProducts)
{
    const AmountRow& row = GetParam();
    project("P0001", "Projet", "", "");
    entry("e", row.entry);
    const TimeListFooters f = footers(thisActivity());
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(f.amounts[i].rounded().cents(), row.eight[i]) << "amount " << i;
    EXPECT_EQ(f.regTimeTotal.rounded().cents(), row.chosen[0]);
    EXPECT_EQ(f.overTimeTotal.rounded().cents(), row.chosen[1]);
    EXPECT_EQ(f.internalTotal.rounded().cents(), row.chosen[2]);
    EXPECT_EQ(f.billableTotal.rounded().cents(), row.chosen[3]);
    EXPECT_EQ(f.workedHoursText, row.workedHours);
    EXPECT_EQ(f.overtimeHoursText, row.overtimeHours);
}
QUORVANE_CASE_ROWS(TimeAmounts, kAmountRows);

TEST_F(TimeListing, TotalsAddExactProductsBeforeRounding)
{
    project("P0001", "Projet", "", "");
    for (int i = 0; i < 3; ++i)
        entry(QStringLiteral("e%1").arg(i),
              {{"TaskPriceInternal", 10.005}, {"ActivityDuration", 0.5}});
    // 10.005 is read as the cent amount 10.01: three halves of it are 15.015, shown 15.02,
    // where rounding each 5.005 first would give 15.03.
    const TimeListFooters f = footers(thisActivity());
    EXPECT_EQ(f.amounts[size_t(TimeAmountField::TaskInternal)].footerText(), "15.02 ");
}

// Rates that recur and rates that differ by less than a cent, regular and overtime, in one
// walk: its totals are each entry's own amounts added up.
TEST_F(TimeListing, OneWalkAddsEachEntrysOwnAmounts)
{
    project("P0001", "Projet", "", "");
    // 10.005 and 10.004 are both used twice, not side by side, and fall on different cents once
    // read (10.01 and 10.00). A total that used one rate's reading for the other would be out by a
    // cent times the hours.
    const double rates[] = {10.005, 10.004, 10.005, 0.0, 12.35, 10.004, 7.5};
    const int n = int(std::size(rates));
    for (int i = 0; i < n; ++i) {
        // Entries 1 and 4 are overtime, at 10.004 for 0.50 hours and 12.35 for 1.25 hours; the
        // other five are regular.
        const bool over = i % 3 == 1;
        entry(QStringLiteral("e%1").arg(i), {{"ContactDollar3", rates[i]},
                                             {"TaskPriceBuy", rates[i]},
                                             {"TaskPriceSell", rates[i] * 2},
                                             {"ContactDollar5", 3.333},
                                             {"ActivityDuration", 0.25 * (i + 1)},
                                             {"Overtime", over ? 1 : 0},
                                             {"OvertimeRate", over ? 1.5 : 1.0}});
    }
    auto rs = store->list(thisActivity());
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->rowCount(), n);
    EntryAmounts sum{};
    for (int r = 0; r < n; ++r) {
        // The expected sums are built row by row, apart from the walk, and compared below in
        // units(), before any rounding to cents could hide a small difference.
        const EntryAmounts a = TimeTotals::amountsOf(*rs, r);
        for (size_t k = 0; k < a.size(); ++k)
            sum[k] += a[k];
    }
    const TimeTotals t = TimeTotals::walk(*rs);
    for (size_t k = 0; k < sum.size(); ++k)
        EXPECT_EQ(t.amounts[k].units(), sum[k].units()) << "amount " << k;
    // 10.005 is read as 10.01 and 10.004 as 10.00. Regular: 10.01 × 0.25 + 10.01 × 0.75 +
    // 0 + 10.00 × 1.50 + 7.50 × 1.75 = 38.135; overtime: (10.00 × 0.50 + 12.35 × 1.25) × 1.5
    // = 30.65625.
    EXPECT_EQ(t.amounts[size_t(TimeAmountField::ContactRegTime)].rounded().cents(), 3814);
    // 30.65625 rounds up to 30.66. These two figures are worked out by hand because the comparison
    // above would also hold if amountsOf and walk shared the same mistake.
    EXPECT_EQ(t.amounts[size_t(TimeAmountField::ContactOverTime)].rounded().cents(), 3066);
}

// The eight amounts the program works out from each listed row are the very values the engine
// multiplies from the same columns, nulls and the sign of a zero included, whatever the flags.
TEST_F(TimeListing, TheRowsAmountsAreTheEnginesOwnProducts)
{
    project("P0001", "Projet", "", "");
    const FieldValue null = FieldValue::null();
    // Chosen for where two multiplications can part: fractions with no exact binary form, an
    // Overtime of 2, negative rates times a zero flag (which give -0.0), a very large rate, and a
    // null in each kind of factor. A null Overtime makes the overtime product null, but the
    // regular one 0, because the CASE then takes its ELSE.
    const Values entries[] = {
        kRates,
        with(kRates, {{"ActivityDuration", 0.1}, {"ContactDollar3", 12.35}}),
        with(kRates, {{"ActivityDuration", 1.0 / 3},
                      {"Overtime", 1},
                      {"OvertimeRate", 1.5},
                      {"TaskPriceBuy", 10.005}}),
        with(kRates, {{"Overtime", 2}, {"OvertimeRate", 2.25}, {"TaskBillable", 0}}),
        with(kRates, {{"ContactDollar3", -7.35}, {"TaskPriceSell", -0.01}, {"TaskBillable", 0}}),
        with(kRates, {{"ContactDollar6", 12345678901234.56}, {"ActivityDuration", 7.77}}),
        with(kRates, {{"Overtime", null}, {"TaskBillable", null}}),
        with(kRates, {{"OvertimeRate", null}, {"Overtime", 1}, {"ContactDollar5", null}}),
        with(kRates, {{"ActivityDuration", null}}),
        with(kRates, {{"TaskPriceInternal", 0.005}, {"ActivityDuration", -0.5}}),
    };
    for (const Values& e : entries)
        entry(QStringLiteral("e"), e);
    auto rs = store->list(thisActivity());
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->rowCount(), int(std::size(entries)));
    // The products as the statement once asked the engine for them.
    const QString d = QStringLiteral(" * ActivityDuration");
    // The order of the factors matters. Products of doubles are rounded at each step, so another
    // order can change the last bit, and the comparison below is bit for bit.
    const QString regular = d + QStringLiteral(" * (CASE WHEN Overtime = 0 THEN 1 ELSE 0 END)");
    const QString overtime = d + QStringLiteral(" * Overtime * OvertimeRate");
    const QString billable = d + QStringLiteral(" * TaskBillable");
    // The list order is also the column order of the engine's answer: RecordID is column 0 and
    // product k is column k + 1.
    const QList<QPair<const char*, QString>> products = {
        {"ContactRegTimeAmount", "ContactDollar3" + regular},
        {"ContactOverTimeAmount", "ContactDollar3" + overtime},
        {"ContactInternalAmount", "ContactDollar5" + d},
        {"ContactBillableAmount", "ContactDollar6" + billable},
        {"TaskRegTimeAmount", "TaskPriceBuy" + regular},
        {"TaskOverTimeAmount", "TaskPriceBuy" + overtime},
        {"TaskInternalAmount", "TaskPriceInternal" + d},
        {"TaskBillableAmount", "TaskPriceSell" + billable},
    };
    QStringList select;
    for (const auto& [name, expression] : products)
        select << expression;
    const core::Recordset engine =
        db->probe().rows(QStringLiteral("SELECT RecordID, %1 FROM TimeByDay ORDER BY RecordID")
                             .arg(select.join(", ")));
    ASSERT_EQ(engine.rowCount(), rs->rowCount());
    const int id = rs->columnIndex(QStringLiteral("RecordID"));
    for (int r = 0; r < rs->rowCount(); ++r) {
        // The entries share one description, so rows are paired by RecordID. This stops the test
        // if the listing's order ever differs from the ORDER BY above, instead of comparing the
        // amounts of two different entries.
        ASSERT_EQ(rs->value(r, id).integer(), engine.value(r, 0).integer());
        for (int k = 0; k < products.size(); ++k) {
            const FieldValue ours = rs->value(r, QLatin1String(products[k].first));
            const FieldValue theirs = engine.value(r, k + 1);
            SCOPED_TRACE(QStringLiteral("row %1, %2").arg(r).arg(products[k].first).toStdString());
            // Nullness is settled first, because a null has no number to compare; 0 in place of
            // null counts as a mismatch.
            ASSERT_EQ(ours.isNull(), theirs.isNull());
            if (ours.isNull())
                continue;
            ASSERT_TRUE(ours.isNumber());
            const double a = ours.real(), b = theirs.real();
            // Compares the bytes, since == holds 0.0 and -0.0 equal and would let a lost sign
            // through.
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " against " << b;
        }
    }
}

TEST_F(TimeListing, ScheduleRowsCountOnlyAsScheduled)
{
    project("P0001", "Projet", "", "");
    entry("worked", with(kRates, {{"Amount", 12.5}}));
    // Carries the same rates as the worked row, plus 150 minutes and an amount of 99.00, so that
    // if it leaked into a worked total the figure would visibly change.
    entry("plan", with(kRates, {{"ScheduledTime", 1}, {"ActivityMinutes", 150}, {"Amount", 99.0}}));
    TimeFilter f = thisActivity();
    TimeListFooters hidden = footers(f, QStringLiteral("FRENCH"));
    // The plural is used for one row too.
    EXPECT_EQ(hidden.rowCountText, "1 lignes");
    EXPECT_EQ(hidden.scheduleText, "");
    EXPECT_EQ(hidden.scheduleLabel, "");
    EXPECT_EQ(hidden.scheduledHoursText, "");
    EXPECT_EQ(hidden.overtimeHoursText, "aucun");
    f.showSchedule = true;
    const TimeListFooters shown = footers(f);
    // The row count takes in the scheduled row, the other totals do not: expenses stay at 12.50
    // rather than 111.50 and the first amount at 20.00 rather than 40.00. Its 150 minutes appear
    // only in the schedule texts, as 02h30.
    EXPECT_EQ(shown.rowCountText, "2 lines");
    EXPECT_EQ(shown.workedHoursText, "01h00 ");
    EXPECT_EQ(shown.expensesText, "12.50 ");
    EXPECT_EQ(shown.scheduleText, "  Scheduled Time 02h30");
    EXPECT_EQ(shown.scheduleLabel, "Scheduled");
    EXPECT_EQ(shown.scheduledHoursText, "02h30 ");
    EXPECT_EQ(shown.amounts[0].footerText(), "20.00 ");
}

TEST_F(TimeListing, EmptyListingShowsZeroes)
{
    // No entry has this number. The listing must still succeed with no rows, which footers()
    // checks, and the texts are zeroes rather than blanks.
    const TimeListFooters f = footers(thisActivity(QStringLiteral("P0404")));
    EXPECT_EQ(f.rowCountText, "0 lines");
    EXPECT_EQ(f.workedHoursText, "00h00 ");
    EXPECT_EQ(f.expensesText, "0.00 ");
    EXPECT_EQ(f.billableTotal.footerText(), "0.00 ");
    EXPECT_EQ(f.overtimeHoursText, "none");
}

// Which entries one filter lists, over a fixed set of entries.
struct ConditionRow {
    const char* name;
    // Changes a filter that already has activityNumber P0001, so a case that sets another scope
    // also shows that the number then no longer limits the rows.
    std::function<void(TimeFilter&)> set;
    QStringList expected;
    friend void PrintTo(const ConditionRow& r, std::ostream* os) { *os << r.name; }
};

// Expected rows stand in listing order: by date, and on one date Ann before Bob. So "p1-late",
// dated in April, comes last although it is inserted before the entries of P0002 and P0003.
const ConditionRow kConditionRows[] = {
    {"ThisActivity", [](TimeFilter&) {}, {"p1-ann", "p1-bob", "p1-billed", "p1-late"}},
    {"ActivityTypeAsStoredInTheEntry",
     [](TimeFilter& f) {
         // The type is read from the entry, not from its activity: P0002 is a "Projet", but the
         // entry on it was stored as "Support".
         f.scope = TimeScope::ActivityType;
         f.activityType = "Support";
     },
     {"p2-old-type"}},
    {"Invoice",
     [](TimeFilter& f) {
         // Blanks around the number are dropped before it is compared.
         f.scope = TimeScope::Invoice;
         f.invoiceNumber = " F-100 ";
     },
     {"p1-billed"}},
    {"InvoiceWithPercentIsACharacter",
     [](TimeFilter& f) {
         // Taken as a LIKE pattern, this would find F-100.
         f.scope = TimeScope::Invoice;
         f.invoiceNumber = "F-%";
     },
     {}},
    {"UnbilledSignedOnly", [](TimeFilter& f) { f.unbilledSignedOnly = true; }, {"p1-ann"}},
    {"Client",
     [](TimeFilter& f) {
         f.scope = TimeScope::AllActivities;
         f.clientName = "Client Two";
         f.clientNumber = "C2";
     },
     {"p2-old-type", "p3"}},
    {"AllActivitiesWithNoClient",
     [](TimeFilter& f) { f.scope = TimeScope::AllActivities; },
     {"p1-ann", "p1-bob", "p1-billed", "p2-old-type", "p3", "p1-late"}},
    {"OneKeywordWholeWordAnyCase",
     [](TimeFilter& f) {
         // The word stands in P0001's code as " rouge L'ÉTÉ  "; the blanks around either text do
         // not count.
         f.scope = TimeScope::AllActivities;
         f.keywordSearch = true;
         f.keywords = " rouge ";
     },
     {"p1-ann", "p1-bob", "p1-billed", "p1-late"}},
    {"KeywordPartOfAWordFindsNothing",
     [](TimeFilter& f) {
         f.scope = TimeScope::AllActivities;
         f.keywordSearch = true;
         f.keywords = "roug";
     },
     {}},
    {"AllKeywords",
     [](TimeFilter& f) {
         // Both words are in P0001's code and only there. The second also needs É and é to match,
         // which folding ASCII letters alone would not do.
         f.scope = TimeScope::AllActivities;
         f.keywordSearch = true;
         f.keywords = "ROUGE l'été";
         f.allKeywords = true;
     },
     {"p1-ann", "p1-bob", "p1-billed", "p1-late"}},
    {"AnyKeyword",
     [](TimeFilter& f) {
         // One word from P0002's code and one from P0001's; allKeywords stays off, so either is
         // enough.
         f.scope = TimeScope::AllActivities;
         f.keywordSearch = true;
         f.keywords = "vert l'été";
     },
     {"p1-ann", "p1-bob", "p1-billed", "p2-old-type", "p1-late"}},
    {"KeywordPercentIsACharacter",
     [](TimeFilter& f) {
         // P0003's code, " 100 % net", has the sign as a word of its own. As a wildcard it would
         // list the other activities too.
         f.scope = TimeScope::AllActivities;
         f.keywordSearch = true;
         f.keywords = "%";
     },
     {"p3"}},
    {"KeywordHoldingSql",
     [](TimeFilter& f) {
         // Compared as plain words, none of which is in a code, so nothing is listed. With
         // allKeywords off, a single match would be enough to list rows.
         f.scope = TimeScope::AllActivities;
         f.keywordSearch = true;
         f.keywords = "x' OR '1'='1";
         f.allKeywords = false;
     },
     {}},
    {"Dates",
     [](TimeFilter& f) {
         // Both bounds are inclusive: entries dated on the 8th and on the 9th are listed. The end
         // date is trimmed before it is read.
         f.dateFrom = "2006-03-08";
         f.dateTo = " 2006-03-09 ";
     },
     {"p1-ann", "p1-bob", "p1-billed"}},
    {"DatesThatAreNotDatesBoundNothing",
     [](TimeFilter& f) {
         // February has no 30th, and the second text is not in year-month-day form. Such a bound
         // is ignored, so the rows are those of the plain activity listing.
         f.dateFrom = "2006-02-30";
         f.dateTo = "31/12/2006";
     },
     {"p1-ann", "p1-bob", "p1-billed", "p1-late"}},
    {"Person", [](TimeFilter& f) { f.person = ContactOf("BOB"); }, {"p1-bob"}},
};

class TimeConditions : public TimeListing, public ::testing::WithParamInterface<ConditionRow>
{
};

TEST_P(TimeConditions, ListTheirEntries)
{
    project("P0001", "Projet", "C1", " rouge L'ÉTÉ  ");
    project("P0002", "Projet", "C2", " vert");
    project("P0003", "Projet", "C2", " 100 % net");
    // Of P0001's entries, only Ann's first one is both unbilled and in a signed week: Bob's sheet
    // is signed but rejected, "p1-billed" is billed, and "p1-late" falls in a week with no sheet.
    sheet("ANN", "2006-03-05", 1);
    sheet("BOB", "2006-03-05", 1, 1);
    entry("p1-ann");
    entry("p1-bob", {{"ContactNumber", ContactOf(QStringLiteral("BOB"))}});
    entry("p1-billed", {{"Billed", 1}, {"BillNumber", "F-100"}, {"ActivityDate", "2006-03-09"}});
    entry("p1-late", {{"ActivityDate", "2006-04-02"}, {"PeriodStart", "2006-04-02"}});
    entry(
        "p2-old-type",
        {{"ActivityNumber", "P0002"}, {"ActivityType", "Support"}, {"ActivityDate", "2006-03-10"}});
    entry("p3", {{"ActivityNumber", "P0003"}, {"ActivityDate", "2006-03-11"}});
    // The last four entries are in no expected list. Each differs from a listed one in a single
    // respect: deleted, an agenda item, an activity number with no activity behind it, or another
    // team.
    entry("deleted", {{"Deleted", 1}});
    entry("agenda", {{"AgendaItem", 1}});
    entry("no-activity", {{"ActivityNumber", "P0404"}});
    entry("other-team", {}, QStringLiteral("OTHER"));
    TimeFilter f = thisActivity();
    GetParam().set(f);
    EXPECT_EQ(listed(f), GetParam().expected);
}
QUORVANE_CASE_ROWS(TimeConditions, kConditionRows);

// The activity's own listing keeps one plan on PostgreSQL; a period or a person is planned at
// each call. Either way each call lists the same rows in the same order, on both engines.
TEST_F(TimeListing, TheActivitysOwnListingKeepsItsPlan)
{
    project("P0001", "Projet", "", "");
    project("P0002", "Projet", "", "");
    // Inserted out of order on purpose: the listing must give "a1", "b", "a2", by date and then
    // Ann before Bob.
    entry("b", {{"ContactNumber", ContactOf(QStringLiteral("BOB"))}});
    entry("a2", {{"ActivityDate", "2006-03-09"}});
    entry("a1");
    entry("other", {{"ActivityNumber", "P0002"}});
    TimeFilter dated = thisActivity();
    dated.dateFrom = QStringLiteral("2006-03-01");
    const struct {
        TimeFilter filter;
        // The second pattern starts at SELECT, so it does not match the text that opens with the
        // comment.
        const char* like;  // the listing's text as the server keeps it
        // Tied to the three calls below. PostgreSQL by default plans a statement's first five runs
        // individually, so "3 0" after only three calls shows that the generic plan was asked for.
        const char* plans; // generic, then custom
    } reads[] = {
        {thisActivity(), "/* kept plan */ SELECT TimeByDay.ScheduledTime%", "3 0"},
        {dated, "SELECT TimeByDay.ScheduledTime%", "0 3"},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.like);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(listed(r.filter), (QStringList{"a1", "b", "a2"}));
        // The counts come from a PostgreSQL view; on another engine only the rows and their order
        // are checked.
        if (db->engine() != quorvane::testing::TestEngine::Postgres)
            continue;
        // The view lists the statements of the connection that asks, so the question goes through
        // the session's data server and not through the probe.
        core::ServerCallRetry call(Session(), QStringLiteral("plans"));
        const auto plans = call.ReturnRs(
            core::SqlStatement(QStringLiteral("SELECT generic_plans || ' ' || custom_plans FROM "
                                              "pg_prepared_statements WHERE statement LIKE ?"),
                               {QString::fromLatin1(r.like)}));
        ASSERT_TRUE(plans);
        // One row means that the three calls shared one prepared statement.
        ASSERT_EQ(plans->rowCount(), 1);
        EXPECT_EQ(plans->value(0, 0).toText(), QLatin1String(r.plans));
    }
}

TEST_F(TimeListing, AnAdjustmentOnTheWeeksSundayListsTheWeekOnce)
{
    project("P0001", "Projet", "", "");
    sheet("ANN", "2006-03-05", 1);
    // A second sheet for the same person and week, an unsigned adjustment. Joined without regard
    // to the adjustment flag, it would list the entry twice.
    sheet("ANN", "2006-03-05", 0, 0, 1);
    entry("once");
    TimeFilter f = thisActivity();
    EXPECT_EQ(listed(f), QStringList{"once"});
    // The ordinary sheet decides whether the week is signed; the unsigned adjustment neither hides
    // the entry nor repeats it.
    f.unbilledSignedOnly = true;
    EXPECT_EQ(listed(f), QStringList{"once"});
}

TEST_F(TimeListing, AnEntryWhosePersonLeftIsStillListed)
{
    project("P0001", "Projet", "", "");
    // No member has this contact number, so the person's columns find no match and the entry must
    // survive the join without them.
    entry("gone", {{"ContactNumber", "ACME QuorMember GONE"}});
    auto rs = store->list(thisActivity());
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->rowCount(), 1);
    const TimeTotals t = TimeTotals::walk(*rs);
    EXPECT_EQ(t.personNumbers, QStringList{"ACME QuorMember GONE"});
    // An empty first name, the blank between, and an empty last name.
    EXPECT_EQ(t.personNames, QStringList{" "});
}

TEST_F(TimeListing, PersonsInTheOrderOfTheirFirstRow)
{
    project("P0001", "Projet", "", "");
    // Bob's earlier date puts him first, though Ann comes before him by name. His second entry, on
    // the 8th, must not add him again.
    entry("b",
          {{"ContactNumber", ContactOf(QStringLiteral("BOB"))}, {"ActivityDate", "2006-03-06"}});
    entry("a1");
    entry("b2", {{"ContactNumber", ContactOf(QStringLiteral("BOB"))}});
    const TimeTotals t = TimeTotals::walk(*store->list(thisActivity()));
    EXPECT_EQ(t.personNames, (QStringList{"Bob Baker", "Ann Archer"}));
}

// The team, the activity and the person are found and joined whatever the case their texts
// were written in, by the activity's listing and by the other scopes alike.
TEST_F(TimeListing, TextsInAnotherCaseStillFindTheEntryItsPersonItsWeekAndItsActivity)
{
    project("P0001", "Projet", "C1", "");
    sheet("BOB", "2006-03-05", 1);
    // Lowers the keys of the one sheet there is, so Bob's signed week matches his entry only if
    // case is ignored in the join. ContactNumber and NoOrganisme are both changed.
    ASSERT_TRUE(db->probe().exec(QStringLiteral(
        "UPDATE TimeSheets SET ContactNumber = lower(ContactNumber), NoOrganisme = 'acme'")));
    entry("upper");
    entry("lower",
          {{"ActivityNumber", "p0001"},
           {"ActivityType", "projet"},
           {"ContactNumber", ContactOf(QStringLiteral("BOB")).toLower()},
           {"ActivityDate", "2006-03-09"}},
          QStringLiteral("acme"));
    TimeFilter type;
    type.scope = TimeScope::ActivityType;
    type.activityType = QStringLiteral("PROJET");
    // Ann has no sheet here, so only Bob's entry can count as signed.
    TimeFilter signedOnly = thisActivity(QStringLiteral("p0001"));
    signedOnly.unbilledSignedOnly = true;
    const struct {
        const char* name;
        TimeFilter filter;
        QStringList expected;
    } reads[] = {
        {"activity", thisActivity(), {"upper", "lower"}},
        {"activity typed in another case",
         thisActivity(QStringLiteral("p0001")),
         {"upper", "lower"}},
        {"type", type, {"upper", "lower"}},
        {"signed weeks", signedOnly, {"lower"}},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.name);
        auto rs = store->list(r.filter);
        ASSERT_TRUE(rs);
        QStringList described, people;
        for (int row = 0; row < rs->rowCount(); ++row) {
            described << rs->value(row, QStringLiteral("Description")).toText();
            people << rs->value(row, QStringLiteral("eFirstName")).toText();
            // The client comes from the activity's row, so C1 on both entries shows that "p0001"
            // was joined to P0001.
            EXPECT_EQ(rs->value(row, QStringLiteral("ClientNumber")).toText(), "C1");
        }
        EXPECT_EQ(described, r.expected);
        // The signed case lists Bob's entry alone, so the pair of names is compared only where
        // both rows are there.
        if (r.expected.size() == 2) {
            EXPECT_EQ(people, (QStringList{"Ann", "Bob"}));
        }
    }
}

} // namespace
