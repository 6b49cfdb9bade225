// The rules of account types and codes: how a typed code and a chosen type are stored, how
// stored words are shown in English, which values each type and code carries, and the rate's
// written form.
#include "accounting/account_codes.h"
#include "core/testing/case_rows.h"
#include "core/testing/typed_number_rows.h"

#include <QRegularExpression>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace quorvane::accounting;

namespace
{

// One input and its expected output, as UTF-8 text because the words carry accents. PrintTo makes
// a failing case show its name instead of the raw bytes of the struct.
struct TextRow {
    const char* name;
    const char* in;
    const char* out;
    friend void PrintTo(const TextRow& r, std::ostream* os) { *os << r.name; }
};

// The ending decides the whole stored code, not just its last letters: "XAP" becomes "CAP",
// dropping what came before. Matching respects case, so "ap" and "bank" are kept as typed, and
// trimming comes before matching, so " Bank " still becomes "Banque".
const TextRow kCodeRows[] = {
    {"EndingAPIsPayable", "XAP", "CAP"},
    {"EndingARIsReceivable", "XAR", "CAR"},
    {"BankTrimmedFirst", " Bank ", "Banque"},
    {"BankInLowerCaseKept", "bank", "bank"},
    {"LowerCaseEndingKept", "ap", "ap"},
    {"EnglishAR", "AR", "CAR"},
    {"TaxCodeKept", "TAX1", "TAX1"},
    {"TypedTaxCodeKept", "TAX3", "TAX3"},
    {"TrailingBlankTrimmed", "bank ", "bank"},
    {"Empty", "", ""},
    // The cut comes first: the 50 characters kept end in "AP".
    {"CutTo50BeforeTheEnding", "123456789012345678901234567890123456789012345678AP-more", "CAP"},
};

class CodeRows : public ::testing::TestWithParam<TextRow>
{
};

TEST_P(CodeRows, IsStoredNormalised)
{
    EXPECT_EQ(NormalizeCode(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}
QUORVANE_CASE_ROWS(CodeRows, kCodeRows);

// An empty type and an unknown one differ: the first falls back to "Dépense", the second gives an
// empty text. French and English words are both accepted as input.
const TextRow kTypeRows[] = {
    {"EmptyIsExpense", "", "Dépense"},
    {"EnglishAsset", "Asset", "Actif"},
    {"FrenchRevenue", "Revenu", "Revenu"},
    {"EnglishRevenue", "Revenue", "Revenu"},
    {"EnglishLiability", "Liability", "Passif"},
    {"FrenchExpense", "Dépense", "Dépense"},
    {"UnknownStoresNothing", "Equity", ""},
    // Surplus is a liability for the code rules but no type the card stores.
    {"SurplusIsNoStoredWord", "Surplus", ""},
};

class TypeRows : public ::testing::TestWithParam<TextRow>
{
};

TEST_P(TypeRows, IsStoredInFrench)
{
    EXPECT_EQ(StoredType(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}
QUORVANE_CASE_ROWS(TypeRows, kTypeRows);

// A part of the bank word is enough, so "Ba" shows as "Bank", yet case still counts and "banque"
// stays as it is. A lone blank must not be taken for such a part.
const TextRow kListWordRows[] = {
    {"Bank", "Banque", "Bank"},
    {"PartOfBank", "Ba", "Bank"},
    {"Receivable", "CAR", "AR"},
    {"Payable", "CAP", "AP"},
    {"Tax", "TAX1", "TAX1"},
    {"Asset", "Actif", "Asset"},
    {"Expense", "Dépense", "Expense"},
    {"Revenue", "Revenu", "Revenue"},
    {"Surplus", "Surplus", "Surplus"},
    {"BlankStays", " ", " "},
    {"CaseCounts", "banque", "banque"},
};

class ListWordRows : public ::testing::TestWithParam<TextRow>
{
};

TEST_P(ListWordRows, ShowsInEnglish)
{
    EXPECT_EQ(EnglishListWord(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}
QUORVANE_CASE_ROWS(ListWordRows, kListWordRows);

TEST(AccountCodes, CardShowsEnglishCodesAndTypesAndStoresThemBack)
{
    // Each stored code must survive being shown in English and stored again, the empty code
    // included; otherwise saving an unchanged card would alter the account.
    for (const char* code : {"Banque", "CAP", "CAR", "TAX1", ""})
        EXPECT_EQ(NormalizeCode(EnglishCode(QString::fromUtf8(code))), QString::fromUtf8(code));
    // The round trip alone would also hold for codes shown untranslated, so the English words are
    // checked directly.
    EXPECT_EQ(EnglishCode("Banque"), "Bank");
    EXPECT_EQ(EnglishCode("CAR"), "AR");
    for (const char* type : {"Actif", "Passif", "Revenu", "Dépense"})
        EXPECT_EQ(StoredType(EnglishCardType(QString::fromUtf8(type))), QString::fromUtf8(type));
    // A type without an English form here passes through unchanged.
    EXPECT_EQ(EnglishCardType("Capital"), "Capital");
}

// The four flags are the fields expected for a type and code together, in the order code, payable,
// receivable, rate.
struct FieldsRow {
    const char* name;
    const char* type;
    const char* code;
    bool codeField, payable, receivable, rate;
    friend void PrintTo(const FieldsRow& r, std::ostream* os) { *os << r.name; }
};

// A code can take fields away: an asset without one shows payable and receivable, but with
// "Banque" or "AR" it loses both. A tax code brings the rate on any type tested, and on an expense
// it also removes the payable field. An empty type behaves as a liability.
const FieldsRow kFieldsRows[] = {
    {"AssetWithoutCode", "Actif", "", true, true, true, false},
    {"AssetBank", "Actif", "Banque", true, false, false, false},
    {"AssetReceivableControl", "Asset", "AR", true, false, false, false},
    {"AssetTax", "Actif", "TAX1", true, false, false, true},
    {"TypedTaxCode", "Actif", "TAX3", true, false, false, true},
    {"Liability", "Passif", "", true, false, false, false},
    {"LiabilityPayableControl", "Passif", "CAP", true, false, false, false},
    {"Surplus", "Surplus", "", true, false, false, false},
    {"Capital", "Capital", "", true, false, false, false},
    {"Expense", "Dépense", "", false, true, false, false},
    {"Revenue", "Revenue", "", false, false, true, false},
    {"TaxOnAnyType", "Dépense", "TAX2", false, false, false, true},
    {"EmptyTypeAsLiability", "", "", true, false, false, false},
};

class FieldsRows : public ::testing::TestWithParam<FieldsRow>
{
};

TEST_P(FieldsRows, ShowsTheFieldsOfItsTypeAndCode)
{
    const FieldsRow& r = GetParam();
    const CardFields f = AccountFields(QString::fromUtf8(r.type), QString::fromUtf8(r.code));
    EXPECT_EQ(f.code, r.codeField);
    EXPECT_EQ(f.payable, r.payable);
    EXPECT_EQ(f.receivable, r.receivable);
    EXPECT_EQ(f.rate, r.rate);
}
QUORVANE_CASE_ROWS(FieldsRows, kFieldsRows);

TEST(AccountCodes, EachTypeOffersItsCodes)
{
    // List equality includes order, so these lines also fix the order of the choices, with the
    // empty code first. The flag selects the language of the codes offered: true gives "CAR" and
    // "Banque", false "AR" and "Bank".
    EXPECT_EQ(CodeChoices("Actif", true), QStringList({"", "CAR", "Banque", "TAX1", "TAX2"}));
    EXPECT_EQ(CodeChoices("Asset", false), QStringList({"", "AR", "Bank", "TAX1", "TAX2"}));
    EXPECT_EQ(CodeChoices("Passif", true), QStringList({"", "CAP"}));
    EXPECT_EQ(CodeChoices("Expense", false), QStringList({""}));
    // An empty type meets every test: both lists.
    EXPECT_EQ(CodeChoices("", false), QStringList({"", "AR", "Bank", "TAX1", "TAX2", "AP"}));
}

// Rounding to four decimals goes half away from zero on both sides: 0.00005 gives 0.0001 and
// -0.00005 gives -0.0001, while 1.23454 falls to 1.2345. Reading stops at the first character that
// cannot continue the number, so "14.975%" keeps 14.975, and text with no leading number counts as
// zero. Zero never carries a minus sign.
const TextRow kRateRows[] = {
    {"CommaMark", "7,5", "7.5000"},
    {"PointMark", "7.50", "7.5000"},
    {"NotANumber", "abc", "0.0000"},
    {"Empty", "", "0.0000"},
    {"HalfAwayFromZero", "0.00005", "0.0001"},
    {"NegativeHalf", "-0.00005", "-0.0001"},
    {"BelowHalf", "1.23454", "1.2345"},
    {"CarryIntoWhole", "9.99995", "10.0000"},
    {"LeadingNumberOnly", "14.975%", "14.9750"},
    {"NegativeZero", "-0", "0.0000"},
    {"Exponent", "75e-1", "7.5000"},
    {"ExponentD", "1d1", "10.0000"},
};

class RateRows : public ::testing::TestWithParam<TextRow>
{
};

TEST_P(RateRows, IsWrittenWithFourDecimals)
{
    EXPECT_EQ(RateText(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}
QUORVANE_CASE_ROWS(RateRows, kRateRows);

TEST(AccountCodes, RatesCompareAsNumbers)
{
    EXPECT_TRUE(SameRate("7.50", "7.5000"));
    EXPECT_TRUE(SameRate("7,5", "7.5"));
    // Rates are compared before rounding: both of these would be written as 7.5000, yet they
    // differ.
    EXPECT_FALSE(SameRate("7.50001", "7.5000"));
    EXPECT_FALSE(SameRate("-7.5", "7.5"));
    EXPECT_TRUE(SameRate("1e1", "10.0000"));
    // Negative zero and unreadable text both count as zero, so they compare equal.
    EXPECT_TRUE(SameRate("-0", "abc"));
}

class RateReading : public ::testing::TestWithParam<quorvane::testing::TypedNumberRow>
{
};

// The rate box reads a typed text as a quantity or a price is read: held alike, and its four
// decimals those six rounded.
TEST_P(RateReading, ReadsAsEveryTypedNumber)
{
    const auto& row = GetParam();
    // An assertion rather than an expectation, since the value is dereferenced below; a text that
    // holds no rate has nothing more to compare.
    ASSERT_EQ(RateHeld(row.typed), row.millionths.has_value());
    if (!row.millionths)
        return;
    const QString written = RateText(row.typed);
    // Exactly four decimals must be present, because the next step drops the point and takes the
    // remaining digits as ten-thousandths.
    ASSERT_TRUE(written.contains(QRegularExpression(QStringLiteral("^-?[0-9]+\\.[0-9]{4}$"))))
        << written.toStdString();
    const qint64 tenThousandths = QString(written).remove(QLatin1Char('.')).toLongLong();
    // One ten-thousandth is 100 millionths, so correct rounding is off by at most 50. For 1.23454
    // the text 1.2345 gives 12345, then 1234500 against 1234540: a difference of 40.
    EXPECT_LE(std::llabs(tenThousandths * 100 - *row.millionths), 50) << written.toStdString();
}
QUORVANE_CASE_ROWS(RateReading, quorvane::testing::TypedNumberRows());

} // namespace
