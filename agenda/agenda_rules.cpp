/*
 * Turns entry lengths, weekdays and activities into the agenda's display texts, and decides
 * whether a viewer list names a user. The functions keep no state and depend on their arguments
 * alone.
 */
#include "agenda/agenda_rules.h"

#include <QStringList>

namespace quorvane::agenda
{

namespace
{
// Zero and one stay singular in both languages; the plural "s" starts at 2.
QString dayWord(qint64 days, bool french)
{
    QString t = QString::number(days) + (french ? QStringLiteral(" jour") : QStringLiteral(" day"));
    if (days >= 2)
        t += QLatin1Char('s');
    return t;
}

QString hoursAndMinutes(qint64 hours, qint64 minutes)
{
    return QStringLiteral("%1h%2")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'));
}

QString dropTrailingDash(const QString& t)
{
    const QString dash = QStringLiteral(" - ");
    return t.endsWith(dash) ? t.left(t.size() - dash.size()) : t;
}
} // namespace

QString DurationText(double minutes, bool french)
{
    // Zero, negative and NaN lengths all become 0, and fractions of a minute are cut: 59.9 gives
    // "00h59".
    const qint64 m = minutes > 0 ? qint64(minutes) : 0;
    qint64 days = m / 1440;
    const qint64 hours = (m % 1440) / 60;
    if (days > 0) {
        // 1799 minutes is 1 day and 5 full hours, hence "1 day"; 1800 is 1 day and 6 hours, hence
        // "2 days".
        if (hours >= 6)
            ++days;
        return dayWord(days, french);
    }
    return hoursAndMinutes(hours, m % 60);
}

QString FreeTimeText(qint64 minutes, bool french)
{
    if (minutes < 1440)
        return hoursAndMinutes(minutes / 60, minutes % 60);
    // Three quarters of a day added before cutting: six hours or more count as a day.
    return dayWord((minutes + 1080) / 1440, french);
}

QString WeekdayPrefix(const QDate& day, bool french)
{
    const QString names = french ? QStringLiteral("   Dim Lun Mar Mer Jeu Ven Sam ")
                                 : QStringLiteral("   Sun Mon Tue Wed Thu Fri Sat ");
    // Qt counts Monday = 1 to Sunday = 7, so 7 % 7 + 1 makes Sunday 1. Each name takes four
    // characters starting at 4 * w - 1: Wednesday, w = 4, is cut from position 15.
    const int w = day.dayOfWeek() % 7 + 1; // Sunday = 1
    QString t = names.mid(4 * w - 1, 4);
    if (t == QLatin1String("Fri "))
        t = QStringLiteral("Frid ");
    else if (t == QLatin1String("Wed "))
        t = QStringLiteral(" We ");
    return t;
}

EntryTexts MakeEntryTexts(const QString& type, const QString& name, const QString& description)
{
    const QString dash = QStringLiteral(" - ");
    EntryTexts e;
    // Without a type the name moves into the description itself: "Toit" and "Mesurer" give "Toit -
    // Mesurer" in both texts, and an empty description leaves just "Toit".
    if (type.isEmpty() && !name.isEmpty()) {
        e.description = dropTrailingDash(name + dash + description);
        e.listText = e.description;
    } else if (type.isEmpty()) {
        e.description = description;
        e.listText = description;
    } else {
        e.description = description;
        e.listText = type + dash + name + dash + description;
    }
    e.listText = dropTrailingDash(e.listText);
    return e;
}

bool ViewerListNames(const core::FieldValue& viewers, const QString& userID)
{
    if (viewers.isNull() || viewers.isEmpty())
        return true;
    const QString id = userID.trimmed().toUpper();
    if (id.isEmpty())
        return false;
    const QStringList words =
        viewers.toText().toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString w : words) {
        // One leading mark is taken off before comparing whole words, so "+ANN" matches ANN but
        // "JOANNA" does not.
        if (w.startsWith(QLatin1Char('+')) || w.startsWith(QLatin1Char('$')))
            w.remove(0, 1);
        if (w == id)
            return true;
    }
    return false;
}

} // namespace quorvane::agenda
