/*
 * Recognises account types, converts type words and codes between their stored French and
 * displayed English forms, and decides which fields an account card carries. Type tests go through
 * occursIn, which looks for the given text inside a fixed reference text, so fragments match.
 * Where several tests can match, their order settles the result. The rate functions leave the
 * reading of numbers to core, and nothing here keeps state between calls.
 */
#include "accounting/account_codes.h"

#include "core/values/typed_number.h"
#include "core/values/value_routines.h"

#include <limits>

namespace quorvane::accounting
{

namespace
{
// The text is searched for inside the reference, not the reverse: "Rev" is found in "Revenue",
// "Revenue account" is not. Letter case and accents count.
bool occursIn(const char* reference, const QString& text)
{
    return QString::fromUtf8(reference).contains(text, Qt::CaseSensitive);
}

const char* const kExpense = "Dépense Expense";
const char* const kRevenue = "Revenue";
const char* const kAsset = "Actif Asset";
const char* const kLiability = "Passif Liability Surplus Capital";

} // namespace

bool IsExpenseType(const QString& type)
{
    return occursIn(kExpense, type);
}
bool IsRevenueType(const QString& type)
{
    return occursIn(kRevenue, type);
}
bool IsAssetType(const QString& type)
{
    return occursIn(kAsset, type);
}
bool IsLiabilityType(const QString& type)
{
    return occursIn(kLiability, type);
}
bool IsCreditSideType(const QString& type)
{
    return occursIn("Passif Revenu Surplus Capital Liability Revenue", type);
}
bool IsDebitSideType(const QString& type)
{
    return occursIn("Actif Dépense Asset Expense", type);
}

QString StoredType(const QString& typeText)
{
    QString stored;
    // These tests are not exclusive and the last match wins. An empty text, found in all four,
    // ends as "Dépense" only because the expense test comes last.
    if (occursIn("Actif Asset", typeText))
        stored = QStringLiteral("Actif");
    if (occursIn("Passif Liability", typeText))
        stored = QStringLiteral("Passif");
    if (occursIn("Revenu Revenue", typeText))
        stored = QStringLiteral("Revenu");
    if (occursIn("Dépense Expense", typeText))
        stored = QStringLiteral("Dépense");
    return stored;
}

QString EnglishCardType(const QString& storedType)
{
    QString shown = storedType;
    if (occursIn("Actif Asset", storedType))
        shown = QStringLiteral("Asset");
    if (occursIn("Passif Liability", storedType))
        shown = QStringLiteral("Liability");
    if (occursIn("Revenu Revenue", storedType))
        shown = QStringLiteral("Revenue");
    if (occursIn("Dépense Expense", storedType))
        shown = QStringLiteral("Expense");
    return shown;
}

QString NormalizeCode(const QString& typed)
{
    QString code = core::TrimBlanks(typed).left(50);
    // The ending is tested after the trim and the cut, so only what survives them counts. "AP",
    // "CAP" and "MAP" all become "CAP".
    if (code.endsWith(QLatin1String("AP")))
        code = QStringLiteral("CAP");
    if (code.endsWith(QLatin1String("AR")))
        code = QStringLiteral("CAR");
    if (code == QLatin1String("Bank"))
        code = QStringLiteral("Banque");
    return code;
}

QString EnglishCode(const QString& storedCode)
{
    // Compares whole texts, unlike EnglishListWord: "CA" stays "CA" here but becomes "AR" there.
    if (storedCode == QLatin1String("Banque"))
        return QStringLiteral("Bank");
    if (storedCode == QLatin1String("CAP"))
        return QStringLiteral("AP");
    if (storedCode == QLatin1String("CAR"))
        return QStringLiteral("AR");
    return storedCode;
}

bool IsTaxCode(const QString& code)
{
    return code.startsWith(QLatin1String("TAX"));
}

QString EnglishListWord(const QString& stored)
{
    // Without this return an empty text would match the first entry and show as "Asset".
    if (core::TrimBlanks(stored).isEmpty())
        return stored;
    QString t = stored;
    const std::pair<const char*, const char*> steps[] = {{"Actif Asset", "Asset"},
                                                         {"Passif Liability", "Liability"},
                                                         {"Revenu Revenue", "Revenue"},
                                                         {"Dépense Expense", "Expense"},
                                                         {"Banque Bank", "Bank"},
                                                         {"CAR", "AR"},
                                                         {"CAP", "AP"}};
    for (const auto& [reference, word] : steps) {
        // A replaced word is still tested against the remaining entries. "CAR" becomes "AR", which
        // does not occur in "CAP", so it stays "AR"; a new entry must respect this.
        if (occursIn(reference, t))
            t = QString::fromUtf8(word);
    }
    return t;
}

QStringList CodeChoices(const QString& typeText, bool french)
{
    QStringList codes{QString()};
    if (IsAssetType(typeText))
        codes << (french ? QStringLiteral("CAR") : QStringLiteral("AR"))
              << (french ? QStringLiteral("Banque") : QStringLiteral("Bank"))
              << QStringLiteral("TAX1") << QStringLiteral("TAX2");
    if (IsLiabilityType(typeText))
        codes << (french ? QStringLiteral("CAP") : QStringLiteral("AP"));
    return codes;
}

CardFields TypeFields(const QString& typeText)
{
    CardFields f;
    // Each match overwrites the whole set, in the order code, payable, receivable, rate. An empty
    // type matches all four and ends with the liability row.
    if (IsExpenseType(typeText))
        f = {false, true, false, false};
    if (IsRevenueType(typeText))
        f = {false, false, true, false};
    if (IsAssetType(typeText))
        f = {true, true, true, false};
    if (IsLiabilityType(typeText))
        f = {true, false, false, false};
    return f;
}

CardFields AccountFields(const QString& typeText, const QString& code)
{
    CardFields f;
    f.code = TypeFields(typeText).code;
    const QString c = core::TrimBlanks(code);
    // The first match wins here, the reverse of TypeFields. The tax code is tested first: the rate
    // and the payable account share GL_CAP, so the two must not both be set. The empty liability
    // branch is needed, as it keeps an empty type from reaching the expense branch. An asset that
    // has a code carries neither account.
    if (IsTaxCode(c)) {
        f.rate = true;
    } else if (IsLiabilityType(typeText)) {
    } else if (IsExpenseType(typeText)) {
        f.payable = true;
    } else if (IsRevenueType(typeText)) {
        f.receivable = true;
    } else if (IsAssetType(typeText) && c.isEmpty()) {
        f.payable = f.receivable = true;
    }
    return f;
}

QString RateText(const QString& typed)
{
    const core::TypedNumber n = core::ReadTypedNumber(typed);
    const auto units = n.scaled(4, std::numeric_limits<qint64>::max());
    // Beyond any rate at all: left as typed, for the field's refusal to show.
    if (!units)
        return typed;
    // Negating in unsigned arithmetic stays defined even for the lowest qint64. The sign is
    // written apart because 5000 / 10000 is 0, which could not carry it: -5000 units give
    // "-0.5000".
    const quint64 mag = *units < 0 ? quint64(0) - quint64(*units) : quint64(*units);
    return (*units < 0 ? QStringLiteral("-") : QString()) + QString::number(mag / 10000) +
           QLatin1Char('.') + QStringLiteral("%1").arg(mag % 10000, 4, 10, QLatin1Char('0'));
}

bool RateHeld(const QString& typed)
{
    return core::DecimalTextHeld(typed);
}

bool SameRate(const QString& a, const QString& b)
{
    // Compares the parsed numbers without RateText's rounding to four decimals. It relies on
    // ReadTypedNumber giving equal numbers the same digits and exponent.
    const core::TypedNumber x = core::ReadTypedNumber(a);
    const core::TypedNumber y = core::ReadTypedNumber(b);
    return x.negative == y.negative && x.digits == y.digits && x.exponent == y.exponent;
}

} // namespace quorvane::accounting
