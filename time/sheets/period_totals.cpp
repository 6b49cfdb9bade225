/*
 * Adds up the minutes, overtime and expenses of time-sheet rows for a day or for a longer period,
 * then converts period totals into the whole minutes that signing stores. CountPeriod feeds
 * ShownSheetTotals, while CountDay stands alone. Minutes are summed as doubles and rounded only in
 * that last conversion. Overtime due is minutes multiplied by the row's rate, not time worked.
 */
#include "time/sheets/period_totals.h"

#include "core/data/row_reader.h"
#include "core/values/value_routines.h"

#include <QDate>
#include <cmath>

namespace quorvane::timesheets
{

using core::FieldValue;
using core::RowReader;

namespace
{

double number(const RowReader& r, const char* column)
{
    return core::ParseNumber(core::NullToZero(r.value(QString::fromLatin1(column))));
}

bool isSet(const RowReader& r, const char* column)
{
    return number(r, column) != 0;
}

// What a label of the week view shows, read back as the sign command reads it.
qint64 shown(double minutes)
{
    return std::llround(core::HoursToMinutes(core::MinutesToHours(FieldValue(minutes))));
}

} // namespace

// Looks at the "A000" prefix and the last character only: "A0007" gives 7, "A0008" gives 0 and
// "A0009" gives -1.
int AdminKind(const QString& activityType, const QString& activityNumber)
{
    if (activityType.trimmed().compare(QLatin1String("Administration"), Qt::CaseInsensitive) != 0)
        return -1;
    const QString number = activityNumber.trimmed();
    if (!number.startsWith(QLatin1String("A000"), Qt::CaseInsensitive) || number.isEmpty())
        return -1;
    const QChar last = number.back();
    int k = last.isDigit() ? last.digitValue() : 0;
    if (k == 8)
        k = 0;
    return k < 8 ? k : -1;
}

DayTotals CountDay(const core::Recordset& rows)
{
    DayTotals t;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const RowReader r(rows, i);
        // Added before the schedule test, so planned amounts count here; CountPeriod tests first
        // and leaves them out.
        t.expenses += r.money(QStringLiteral("Amount"));
        if (isSet(r, "ScheduledTime"))
            continue;
        const double m = number(r, "ActivityMinutes");
        if (isSet(r, "Overtime")) {
            t.overtime += m;
            t.overtimeDue += number(r, "OvertimeRate") * m;
        } else {
            t.regular += m;
        }
    }
    return t;
}

PeriodTotals CountPeriod(const core::Recordset& rows)
{
    PeriodTotals t;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const RowReader r(rows, i);
        if (isSet(r, "ScheduledTime"))
            continue;
        const double m = number(r, "ActivityMinutes");
        const QString dayText = core::FormatDateSql(r.value(QStringLiteral("ActivityDate")));
        const QDate day = QDate::fromString(dayText, QStringLiteral("yyyy-MM-dd"));
        // A row without a readable date still counts in the overall totals but in no day slot.
        if (day.isValid())
            t.monthDay[size_t(day.day())] += m;
        t.allMinutes += m;
        // Qt numbers Monday 1 to Sunday 7; this turns Sunday into 1, Monday into 2 and Saturday
        // into 7. Zero marks an invalid date.
        const int w = day.isValid() ? day.dayOfWeek() % 7 + 1 : 0;
        if (!isSet(r, "Overtime")) {
            t.regular += m;
            if (w > 0)
                t.dayRegular[size_t(w)] += m;
        } else {
            const double due = number(r, "OvertimeRate") * m;
            t.overtimeDue += due;
            if (w > 0)
                t.dayOvertime[size_t(w)] += due;
        }
        const int kind = AdminKind(r.text(QStringLiteral("ActivityType")),
                                   r.text(QStringLiteral("ActivityNumber")));
        // Administrative minutes are added unweighted, even for overtime, and on top of the
        // regular or overtime totals rather than instead of them.
        if (kind >= 0)
            t.adminKind[size_t(kind)] += m;
        t.expenses += r.money(QStringLiteral("Amount"));
    }
    return t;
}

// Each figure is converted on its own, so the stored days need not add up exactly to the stored
// total. The overtime fields hold minutes already multiplied by their rate.
SheetTotals ShownSheetTotals(const PeriodTotals& totals)
{
    SheetTotals s;
    for (size_t i = 0; i < 8; ++i) {
        s.adminKind[i] = shown(totals.adminKind[i]);
        s.dayRegular[i] = shown(totals.dayRegular[i]);
        s.dayOvertime[i] = shown(totals.dayOvertime[i]);
    }
    s.regular = shown(totals.regular);
    s.overtime = shown(totals.overtimeDue);
    s.amount = totals.expenses;
    return s;
}

} // namespace quorvane::timesheets
