// What a document window keeps of the chart: the two sales taxes found by their codes and the
// accounts each window's line editor offers.
#include "accounting/lines/chart_lists.h"
#include "core/testing/case_rows.h"

#include <array>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::accounting;
using core::FieldValue;

namespace
{

// Builds a chart in memory and reads it through ReadChartLists(). Each row gives number,
// description, type, code and GL_CAP, the last being where the tests put the tax rate. A nullptr
// becomes a FieldValue without content, distinct from an empty text.
ChartLists Chart(std::initializer_list<std::array<const char*, 5>> rows)
{
    core::Recordset rs({"PosteGL", "Description", "Type", "Code", "GL_CAP"});
    for (const auto& r : rows) {
        std::vector<FieldValue> values;
        for (const char* v : r)
            values.push_back(v ? FieldValue(QString::fromUtf8(v)) : FieldValue());
        rs.appendRow(std::move(values));
    }
    return ReadChartLists(rs);
}

TEST(ChartTaxes, OnlyExactCodesFeedTheTwoTaxes)
{
    // Each row has its own rate, so a code matched too loosely would show up as a wrong number:
    // lower case, a longer code, a trailing blank or another last character must not feed a tax.
    const ChartLists c = Chart({{"2300", "Vieille TPS", "Passif", "TAX1", "7"},
                                {"2305", "minuscule", "Passif", "tax1", "1"},
                                {"2306", "Longue", "Passif", "TAX12", "2"},
                                {"2307", "Blanc", "Passif", "TAX1 ", "3"},
                                {"2308", "Lettre", "Passif", "TAXA", "4"},
                                {"2309", "Troisième", "Passif", "TAX3", "6"},
                                {"2310", "TPS", "Passif", "TAX1", "5"},
                                {"4000", "Ventes", "Revenu", nullptr, nullptr}});
    // Two accounts coded TAX1: the greater number wins; none is coded TAX2.
    EXPECT_EQ(c.taxes.rate1Percent, LineDecimal::fromInt(5));
    EXPECT_EQ(c.taxes.account1, "2310");
    EXPECT_EQ(c.tax1Name, "TPS");
    // With no TAX2 account the second tax is simply zero and nameless, not an error.
    EXPECT_TRUE(c.taxes.rate2Percent.isZero());
    EXPECT_EQ(c.taxes.account2, "");
    EXPECT_EQ(c.tax2Name, "");
    // Picking the taxes removes nothing from the list: all eight rows remain, and the code given
    // as nullptr reads as an empty text.
    EXPECT_EQ(c.accounts.size(), 8);
    EXPECT_EQ(c.accounts.last().code, "");
}

TEST(ChartTaxes, RatesAsStoredAndBlankNumbers)
{
    // Rates come as people type them: a percent sign after a blank is ignored and a comma works as
    // the decimal mark. The TVQ account's number is two blanks, which counts as none.
    const ChartLists comma =
        Chart({{"2310", "TPS", "Passif", "TAX1", "5 %"}, {"  ", "TVQ", "Passif", "TAX2", "9,975"}});
    EXPECT_EQ(comma.taxes.rate1Percent, LineDecimal::fromInt(5));
    EXPECT_EQ(comma.taxes.rate2Percent, LineDecimal::fromText("9.975"));
    // A tax account without a number still gives its tax, but is not offered.
    EXPECT_EQ(comma.tax2Name, "TVQ");
    EXPECT_EQ(comma.accounts.size(), 1);
    const ChartLists words = Chart({{"2310", "TPS", "Passif", "TAX1", "cinq"}});
    // A rate that is not a number becomes zero, so the account still loads but charges nothing.
    EXPECT_TRUE(words.taxes.rate1Percent.isZero());
}

// One account type and code with the answer expected from each window. PrintTo makes a failing
// case show its name instead of raw bytes.
struct FilterRow {
    const char* name;
    const char* type;
    const char* code;
    bool invoice, cheque;
    friend void PrintTo(const FilterRow& r, std::ostream* os) { *os << r.name; }
};
// The first eight rows vary only the type, in both languages; the later ones show the code
// overriding it. An Actif account is offered by both windows, yet with the code Banque by the
// cheque window alone and with CAP by neither, while IMM changes nothing.
const FilterRow kFilterRows[] = {
    {"Actif", "Actif", "", true, true},
    {"Asset", "Asset", "", true, true},
    {"Revenu", "Revenu", "", true, false},
    {"Revenue", "Revenue", "", true, false},
    {"Depense", "Dépense", "", false, true},
    {"Expense", "Expense", "", false, true},
    {"Passif", "Passif", "", false, false},
    {"Liability", "Liability", "", false, false},
    {"TaxCode", "Passif", "TAX1", false, false},
    {"Cap", "Actif", "CAP", false, false},
    {"Car", "Actif", "CAR", false, false},
    {"Bank", "Actif", "Banque", false, true},
    {"ReceivableInCar", "Actif", "AR", false, false},
    {"PayableInCap", "Passif", "AP", false, false},
    {"OwnCode", "Actif", "IMM", true, true},
    {"EmptyType", "", "", true, true},
};
class FilterRows : public ::testing::TestWithParam<FilterRow>
{
};
TEST_P(FilterRows, OfferedByEachWindow)
{
    const FilterRow& r = GetParam();
    // Number and description are fixed and the search is empty, so type and code alone decide.
    // Both go through UTF-8 because of the accent in "Dépense".
    const ChartAccount a{"1010", "Caisse", QString::fromUtf8(r.type), QString::fromUtf8(r.code)};
    EXPECT_EQ(OffersAccount(DocumentWindow::Invoice, a, QString()), r.invoice);
    EXPECT_EQ(OffersAccount(DocumentWindow::Cheque, a, QString()), r.cheque);
}
QUORVANE_CASE_ROWS(FilterRows, kFilterRows);

TEST(ChartSearch, PartOfTheNumberAnyCase)
{
    // Every account tried is an Actif without code, which the invoice window offers, so only the
    // search text can reject one.
    auto found = [](const char* search) {
        QStringList out;
        for (const char* n : {"100", "2100", "A10-B", "4000"})
            if (OffersAccount(DocumentWindow::Invoice, {n, "x", "Actif", ""}, search))
                out << n;
        return out;
    };
    // The search matches anywhere in the number, at the start of 100 as well as inside 2100 and
    // A10-B.
    EXPECT_EQ(found("10"), QStringList({"100", "2100", "A10-B"}));
    EXPECT_EQ(found("a1"), QStringList({"A10-B"}));
    EXPECT_EQ(found("9"), QStringList());
}

} // namespace
