// One table of typed texts that every reader of typed numbers must read alike: amounts (to the
// cent), quantities, prices and rates (to six decimals), and ParseNumber. A text that is not
// wholly a number, or a reading that the fields cannot hold, is refused (nullopt) rather than
// read by its leading digits or clamped; ParseNumber alone reads the leading number.
#pragma once

#include <QString>
#include <optional>
#include <ostream>
#include <vector>

namespace quorvane::testing
{

struct TypedNumberRow {
    const char* name;
    QString typed;
    std::optional<qint64> cents;       // as an amount
    std::optional<qint64> millionths;  // as a quantity, a price or a rate
    std::optional<double> parsed = {}; // ParseNumber, where the row states it
    friend void PrintTo(const TypedNumberRow& row, std::ostream* os) { *os << row.name; }
};

inline std::vector<TypedNumberRow> TypedNumberRows()
{
    const auto none = std::nullopt;
    return {
        {"Plain", "12.34", 1234, 12340000, 12.34},
        {"CommaMark", "12,345", 1235, 12345000, 12.345},
        {"BlanksIgnored", "1 234,5", 123450, 1234500000, 1234.5},
        {"MinusZero", "-0", 0, 0, 0.0},
        {"HalfCentRoundsAway", "0,005", 1, 5000, 0.005},
        {"NegativeHalfCent", "-0.005", -1, -5000, -0.005},
        {"Exponent", "1e15", none, none, 1e15},
        {"SmallExponent", "1e3", 100000, 1000000000, 1000.0},
        {"ExponentD", "1d2", 10000, 100000000, 100.0},
        {"NegativeExponent", "25E-1", 250, 2500000, 2.5},
        {"SignedExponent", "1e+2", 10000, 100000000, 100.0},
        {"LetterWithoutDigits", "2e", none, none, 2.0},
        {"TrailingText", "12abc", none, none, 12.0},
        {"CurrencyAfter", "12.50 $", none, none, 12.5},
        {"CurrencyBefore", "$12.50", none, none, 0.0},
        {"SecondPointEnds", "12.345,67", none, none, 12.345},
        {"TwoCommas", "1,234,567", none, none, 1.234},
        {"TwoPoints", "1.2.3", none, none, 1.2},
        {"LetterForADigit", "8S.00", none, none, 8.0},
        {"LetterOForZero", "1O0.00", none, none, 1.0},
        {"Letters", "abc", none, none, 0.0},
        {"LoneMinus", "-", none, none, 0.0},
        {"LonePlus", " + ", none, none, 0.0},
        {"LonePoint", ".", none, none, 0.0},
        {"SignInside", "12-3", none, none, 12.0},
        {"TwoSigns", "--5", none, none, 0.0},
        {"BlanksAround", "  7  ", 700, 7000000, 7.0},
        {"BlanksInside", "1 000 000", 100000000, 1000000000000, 1000000.0},
        {"PointLast", "12.", 1200, 12000000, 12.0},
        {"PointFirst", ",5", 50, 500000, 0.5},
        {"CarriageReturn", "12\r", none, none, 12.0},
        {"Empty", "", 0, 0, 0.0},
        {"LongFraction", "0.123456789", 12, 123457},
        {"RateAboveHundred", "100.0001", 10000, 100000100, 100.0001},
        {"NegativeQuantity", "-1", -100, -1000000, -1.0},
        {"LargestAmount", "9999999999999.99", 999999999999999, none},
        {"LargestDecimal", "999999999.999999", 100000000000, 999999999999999},
        {"AmountTooLarge", "10000000000000", none, none},
        {"AmountTooPrecise", "123456789012345.67", none, none},
        {"TwentyNines", "99999999999999999999", none, none},
        {"ThirtyDigits", QString(30, QLatin1Char('9')), none, none},
        {"FiveHundredCharacters", QLatin1Char('1') + QString(499, QLatin1Char('0')), none, none},
        {"LeadingZeros", QString(498, QLatin1Char('0')) + QStringLiteral("12"), 1200, 12000000},
        {"BeyondDouble", "1e309", none, none, 0.0},
        {"LongExponent", "1e99999999999999999999", none, none, 0.0},
        {"TinyExponent", "1e-400", 0, 0},
    };
}

} // namespace quorvane::testing
