/*
 * Converts an activity's values between what the user types, what the card shows and what the
 * database stores, and recognises the standard activities. Numbers are read through
 * core::ParseNumber and shown with the default locale, without grouping. The functions depend only
 * on their arguments, that locale and constant tables, so they can be called in any order. A
 * missing end date is stored as kNoEndDate: StoredEndDate puts it in and ShownEndDate turns it
 * back into a blank.
 */
#include "activities/activity_fields.h"

#include "core/values/value_routines.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace quorvane::activities
{

using core::FieldValue;

namespace
{
struct StandardActivity {
    const char* number;
    const char* french;
    const char* english;
};

// A further entry needs the array size raised and its number added to kAllStandard, because the
// lock test reads that text and not this table.
const std::array<StandardActivity, 8>& standards()
{
    static const std::array<StandardActivity, 8> table = {{
        {"A0001", "Travail de Bureau", "Office Work"},
        {"A0002", "Formation Reçue", "Training Received"},
        {"A0003", "Congé Férié", "Holiday"},
        {"A0004", "Vacances", "Vacation"},
        {"A0005", "Maladie", "Sick Time"},
        {"A0006", "Absent avec solde", "Absent with Pay"},
        {"A0007", "Absent sans solde", "Absent without Pay"},
        {"A0008", "Absent - SurTemps Repris", "Absent - OverTime Reclaimed"},
    }};
    return table;
}

// The numbers are tested by containment in these texts, as the time side does too.
const QString kAllStandard = QStringLiteral("A0001 A0002 A0003 A0004 A0005 A0006 A0007 A0008");
const QString kNoOvertime = QStringLiteral("A0003 A0004 A0005 A0006 A0007 A0008");

bool isAdministration(const QString& type)
{
    return type == QLatin1String("Administration");
}

// Two decimals (or none) with the computer's decimal mark and no grouping.
QString regional(double value, int decimals)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}
} // namespace

bool IsStandardActivity(const QString& number)
{
    for (const StandardActivity& s : standards())
        if (number == QLatin1String(s.number))
            return true;
    return false;
}

QString StandardActivityName(const QString& number, const QString& uiLanguage)
{
    for (const StandardActivity& s : standards())
        if (number == QLatin1String(s.number))
            return QString::fromUtf8(uiLanguage == QLatin1String("FRENCH") ? s.french : s.english);
    return {};
}

QString ShownActivityName(const QString& number, const QString& storedName,
                          const QString& uiLanguage)
{
    const QString standard = StandardActivityName(number.trimmed(), uiLanguage);
    return standard.isEmpty() ? storedName : standard;
}

bool IsLockedStandardActivity(const QString& number, const QString& type)
{
    // Any text contains the empty one, so an empty number must be ruled out before the containment
    // test.
    return !number.isEmpty() && kAllStandard.contains(number) && isAdministration(type);
}

bool IsWithoutOvertime(const QString& number, const QString& type)
{
    return !number.isEmpty() && kNoOvertime.contains(number) && isAdministration(type);
}

QString LeftRateText(const QString& typed)
{
    const double n = core::ParseNumber(FieldValue(typed));
    return n == 0 ? QString() : regional(n, 2);
}

QString LeftAmountText(const QString& typed)
{
    return regional(core::ParseNumber(FieldValue(typed)), 2);
}

QString LeftPercentText(const QString& typed)
{
    double n = core::ParseNumber(FieldValue(typed));
    // Only the upper end is limited: 250 becomes 100, 12.5 becomes 13, and -3 stays -3.
    if (n > 100)
        n = 100;
    return regional(std::round(n), 0);
}

std::optional<QString> LeftDateText(const QString& typed, const QDate& today)
{
    return core::LeftDateField(typed, today);
}

QString ShownMoney(const FieldValue& stored)
{
    // Null is turned into 0 first, so a value never written shows as blank, just like a stored 0.
    const double n = core::ParseNumber(core::NullToZero(stored));
    return n == 0 ? QString() : regional(n, 2);
}

QString ShownPercent(const FieldValue& stored)
{
    const double n = core::ParseNumber(core::NullToZero(stored));
    if (n == 0)
        return {};
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Up to 15 significant digits and no padding zeros: 12.5 keeps its one decimal and 40 shows
    // none.
    return locale.toString(n, 'g', 15);
}

QString ShownBudget(const FieldValue& stored)
{
    // Null is tested before the number is read; afterwards it could not be told from a budget of
    // 0, which is shown.
    if (stored.isNull())
        return {};
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(core::ParseNumber(stored), 'g', 15);
}

QString ShownEndDate(const FieldValue& stored)
{
    const QString d = core::FormatDateSql(stored);
    return d == QLatin1String(kNoEndDate) ? QString() : d;
}

QString StoredKeywords(const QString& typed)
{
    // One blank, at most 47 characters and two blanks make at most 50, the width of the Code
    // column in Groups.
    return QLatin1Char(' ') + typed.trimmed().left(47) + QStringLiteral("  ");
}

double StoredAmount(const QString& typed)
{
    // The detour through the formatted text is what rounds the amount; parsing the typed text
    // alone would keep further decimals.
    return core::ParseNumber(FieldValue(core::FormatAmount(FieldValue(typed))));
}

QString StoredEndDate(const QString& typed)
{
    const QString t = typed.trimmed();
    // The text must match the pattern and be a real day: 2024-02-30 is stored as 2050-01-01, as is
    // an empty box.
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd")).isValid() ? t : QString(kNoEndDate);
}

bool IsValidActivityNumber(const QString& trimmed)
{
    // The limit of 50 is the width of the GroupNumber column.
    return !trimmed.isEmpty() && trimmed.size() <= 50 && !trimmed.contains(QLatin1Char('\''));
}

} // namespace quorvane::activities
