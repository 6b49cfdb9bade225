/*
 * Sums a time listing in one pass and turns the sums into footer texts. walk finds the columns
 * once, splits the rows into scheduled and worked ones, and computes a worked row's eight amounts
 * with the helper that amountsOf uses for a single row. The person lists come from both kinds of
 * row. footers then formats the finished totals and changes nothing, so it can be called again for
 * another language.
 */
#include "activities/time_totals.h"

#include "activities/time_tab_texts.h"
#include "core/values/value_routines.h"

#include <QSet>
#include <string_view>
#include <unordered_set>

namespace quorvane::activities
{

using core::FieldValue;
using core::Money;
using core::Recordset;

namespace
{

// The listing's columns the walk reads, found once per walk.
struct Columns {
    // A column the recordset lacks has a negative index, which at() reads as zero, so a listing
    // with fewer columns can still be walked.
    int scheduled, minutes, overtime, overtimeRate, amount, duration, taskBillable, yesNo2, yesNo3;
    int dollar3, dollar5, dollar6, priceBuy, priceInternal, priceSell, contact, first, last;

    explicit Columns(const Recordset& rs)
    {
        auto c = [&](const char* name) { return rs.columnIndex(QLatin1String(name)); };
        scheduled = c("ScheduledTime");
        minutes = c("ActivityMinutes");
        overtime = c("Overtime");
        overtimeRate = c("OvertimeRate");
        amount = c("Amount");
        duration = c("ActivityDuration");
        taskBillable = c("TaskBillable");
        yesNo2 = c("ContactYesNo2");
        yesNo3 = c("ContactYesNo3");
        dollar3 = c("ContactDollar3");
        dollar5 = c("ContactDollar5");
        dollar6 = c("ContactDollar6");
        priceBuy = c("TaskPriceBuy");
        priceInternal = c("TaskPriceInternal");
        priceSell = c("TaskPriceSell");
        contact = c("ContactNumber");
        first = c("eFirstName");
        last = c("eContactName");
    }
};

FieldValue at(const Recordset& rs, int row, int column)
{
    return column < 0 ? FieldValue(0) : rs.value(row, column);
}

double number(const Recordset& rs, int row, int column)
{
    // Values that are not numbers go through ten-thousandths: 75000 of them give 7.5.
    const FieldValue v = at(rs, row, column);
    if (v.isNumber())
        return v.real();
    return double(TimeAmount::tenThousandths(v)) / 10000.0;
}

bool flag(const Recordset& rs, int row, int column)
{
    return number(rs, row, column) != 0.0;
}

EntryAmounts entryAmounts(const Recordset& rs, int row, const Columns& c)
{
    // Overtime moves the price from the regular to the overtime amount and multiplies it by the
    // rate: 2 hours at 40 with rate 1.5 give 0 regular and 120 overtime, against 80 and 0 without
    // the flag. The internal amounts ignore it.
    const FieldValue hours = at(rs, row, c.duration);
    const bool over = flag(rs, row, c.overtime);
    const bool billable = flag(rs, row, c.taskBillable);
    const FieldValue rate = at(rs, row, c.overtimeRate);
    auto regular = [&](int col) {
        return over ? TimeAmount() : TimeAmount::product(at(rs, row, col), hours);
    };
    auto overtime = [&](int col) {
        return over ? TimeAmount::product(at(rs, row, col), hours, rate) : TimeAmount();
    };
    auto sold = [&](int col) {
        return billable ? TimeAmount::product(at(rs, row, col), hours) : TimeAmount();
    };
    // The order must stay that of TimeAmountField, because walk picks amounts by casting that enum
    // to an index.
    return {regular(c.dollar3),
            overtime(c.dollar3),
            TimeAmount::product(at(rs, row, c.dollar5), hours),
            sold(c.dollar6),
            regular(c.priceBuy),
            overtime(c.priceBuy),
            TimeAmount::product(at(rs, row, c.priceInternal), hours),
            sold(c.priceSell)};
}

} // namespace

EntryAmounts TimeTotals::amountsOf(const Recordset& rs, int row)
{
    return entryAmounts(rs, row, Columns(rs));
}

TimeTotals TimeTotals::walk(const Recordset& rs)
{
    const Columns c(rs);
    TimeTotals t;
    QSet<QString> seen;
    std::unordered_set<std::string_view> seenBytes;
    const int n = rs.rowCount();
    for (int row = 0; row < n; ++row) {
        ++t.rows;
        const double minutes = number(rs, row, c.minutes);
        // A scheduled row adds its minutes to scheduledMinutes alone; it still counts in rows and
        // can bring in a person.
        if (!flag(rs, row, c.scheduled)) {
            // Weighted minutes: 60 minutes at rate 1.5 add 90 here, while workedMinutes below gets
            // the plain 60.
            if (flag(rs, row, c.overtime))
                t.overtimeMinutes += number(rs, row, c.overtimeRate) * minutes;
            t.workedMinutes += minutes;
            t.expenses += Money::fromValue(at(rs, row, c.amount));
            const EntryAmounts a = entryAmounts(rs, row, c);
            for (size_t i = 0; i < a.size(); ++i)
                t.amounts[i] += a[i];
            // yesNo2 chooses between the contact's and the task's regular and overtime amounts,
            // yesNo3 between their internal and billable ones, so one row can mix both sources.
            const bool own2 = flag(rs, row, c.yesNo2);
            const bool own3 = flag(rs, row, c.yesNo3);
            using F = TimeAmountField;
            auto pick = [&](bool own, F person, F task) { return a[size_t(own ? person : task)]; };
            t.regTime += pick(own2, F::ContactRegTime, F::TaskRegTime);
            t.overTime += pick(own2, F::ContactOverTime, F::TaskOverTime);
            t.internal += pick(own3, F::ContactInternal, F::TaskInternal);
            t.billable += pick(own3, F::ContactBillable, F::TaskBillable);
        } else {
            t.scheduledMinutes += minutes;
        }
        // Most rows repeat a person already met: their stored bytes decide, and only a new
        // person's number and name are made into texts.
        const char* bytes = nullptr;
        size_t size = 0;
        // The set keeps views, not copies, so the stored bytes have to stay in place until the
        // walk ends. The continue skips just the person step, which must therefore remain last in
        // the loop.
        if (c.contact >= 0 && rs.textBytesAt(row, c.contact, bytes, size) &&
            !seenBytes.insert(std::string_view(bytes, size)).second)
            continue;
        const QString person = at(rs, row, c.contact).toText();
        // Rows whose bytes could not be had skip the byte test, so this set catches their repeats.
        // Number and name are added together, which keeps the two lists parallel.
        if (!seen.contains(person)) {
            seen.insert(person);
            t.personNumbers << person;
            t.personNames << at(rs, row, c.first).toText() + QLatin1Char(' ') +
                                 at(rs, row, c.last).toText();
        }
    }
    return t;
}

TimeListFooters TimeTotals::footers(const QString& lang, bool scheduleShown) const
{
    using T = TimeTabText;
    TimeListFooters f;
    f.rowCountText = QString::number(rows) + TimeTabTexts(T::Lines).in(lang);
    f.workedHoursText = core::MinutesToHours(workedMinutes) + QLatin1Char(' ');
    f.expensesText = expenses.toText() + QLatin1Char(' ');
    if (scheduleShown) {
        f.scheduleText =
            TimeTabTexts(T::ScheduledTimePrefix).in(lang) + core::MinutesToHours(scheduledMinutes);
        f.scheduleLabel = TimeTabTexts(T::ScheduledLabel).in(lang);
        f.scheduledHoursText = core::MinutesToHours(scheduledMinutes) + QLatin1Char(' ');
    }
    f.overtimeHoursText = overtimeMinutes > 0 ? core::MinutesToHours(overtimeMinutes)
                                              : TimeTabTexts(T::NoOvertime).in(lang);
    f.amounts = amounts;
    f.regTimeTotal = regTime;
    f.overTimeTotal = overTime;
    f.internalTotal = internal;
    f.billableTotal = billable;
    return f;
}

} // namespace quorvane::activities
