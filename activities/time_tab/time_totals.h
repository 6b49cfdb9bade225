#pragma once

#include "activities/time_tab/time_amount.h"
#include "core/data/recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

namespace quorvane::activities
{

// The eight computed amounts of one entry, in the order of the listing's fields.
enum class TimeAmountField {
    ContactRegTime,
    ContactOverTime,
    ContactInternal,
    ContactBillable,
    TaskRegTime,
    TaskOverTime,
    TaskInternal,
    TaskBillable,
};
using EntryAmounts = std::array<TimeAmount, 8>;

// The footer texts of the last listing, which the header sort puts back.
struct TimeListFooters {
    QString rowCountText;
    QString workedHoursText;
    QString expensesText;
    QString scheduleText;
    QString scheduleLabel;
    QString scheduledHoursText;
    QString overtimeHoursText;
    EntryAmounts amounts{};
    TimeAmount regTimeTotal, overTimeTotal, internalTotal, billableTotal;
};

// One walk over a time listing: the row count, the minutes, expenses and amount totals of the
// worked rows, the scheduled minutes, and the persons in the order of their first row.
class TimeTotals
{
public:
    // The entry's amounts from its rates, hours and flags, exact.
    static EntryAmounts amountsOf(const core::Recordset& rs, int row);

    static TimeTotals walk(const core::Recordset& rs);
    TimeListFooters footers(const QString& uiLanguage, bool scheduleShown) const;

    int rows = 0;
    double workedMinutes = 0;
    double overtimeMinutes = 0; // weighted by the overtime rate
    double scheduledMinutes = 0;
    core::Money expenses;
    EntryAmounts amounts{};
    TimeAmount regTime, overTime, internal, billable; // each row's chosen source
    QStringList personNumbers;
    QStringList personNames;
};

} // namespace quorvane::activities
