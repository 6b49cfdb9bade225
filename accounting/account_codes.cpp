#include "accounting/account_codes.h"

#include "core/values/value_routines.h"

#include <string>

namespace quorvane::accounting
{

namespace
{
bool occursIn(const char* reference, const QString& text)
{
    return QString::fromUtf8(reference).contains(text, Qt::CaseSensitive);
}

const char* const kExpense = "Dépense Expense";
const char* const kRevenue = "Revenue";
const char* const kAsset = "Actif Asset";
const char* const kLiability = "Passif Liability Surplus Capital";

// The number at the start of a typed text as sign, whole digits and decimal digits, read as
// ParseNumber reads it (first comma as the point, blanks ignored); no digits reads as 0.
struct DecimalDigits {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

DecimalDigits readDigits(const QString& typed)
{
    QString t = typed;
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0)
        t[comma] = QLatin1Char('.');
    DecimalDigits d;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < t.size() &&
               (t[i] == QLatin1Char(' ') || t[i] == QLatin1Char('\t') || t[i] == QLatin1Char('\n')))
            ++i;
    };
    skipBlanks();
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        d.negative = t[i] == QLatin1Char('-');
        ++i;
    }
    bool point = false;
    for (; i < t.size(); ++i) {
        skipBlanks();
        if (i >= t.size())
            break;
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9')
            (point ? d.fraction : d.whole).push_back(char(c));
        else if (c == u'.' && !point)
            point = true;
        else
            break;
    }
    while (d.whole.size() > 1 && d.whole.front() == '0')
        d.whole.erase(d.whole.begin());
    if (d.whole.empty())
        d.whole = "0";
    while (!d.fraction.empty() && d.fraction.back() == '0')
        d.fraction.pop_back();
    if (d.whole == "0" && d.fraction.empty())
        d.negative = false;
    return d;
}

void addOne(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}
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
    const DecimalDigits d = readDigits(typed);
    std::string units = d.whole + (d.fraction + "0000").substr(0, 4);
    if (d.fraction.size() > 4 && d.fraction[4] >= '5')
        addOne(units);
    while (units.size() > 5 && units.front() == '0')
        units.erase(units.begin());
    while (units.size() < 5)
        units.insert(units.begin(), '0');
    const bool zero = units.find_first_not_of('0') == std::string::npos;
    std::string out = (d.negative && !zero) ? "-" : "";
    out += units.substr(0, units.size() - 4) + "." + units.substr(units.size() - 4);
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

bool SameRate(const QString& a, const QString& b)
{
    const DecimalDigits x = readDigits(a);
    const DecimalDigits y = readDigits(b);
    return x.negative == y.negative && x.whole == y.whole && x.fraction == y.fraction;
}

} // namespace quorvane::accounting
