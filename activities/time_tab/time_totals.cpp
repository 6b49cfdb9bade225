#include "activities/time_tab/time_totals.h"

#include "activities/time_tab/time_tab_texts.h"
#include "core/values/value_routines.h"

#include <QSet>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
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
    const FieldValue v = at(rs, row, column);
    if (v.isNumber())
        return v.real();
    return double(TimeAmount::tenThousandths(v)) / 10000.0;
}

bool flag(const Recordset& rs, int row, int column)
{
    return number(rs, row, column) != 0.0;
}

// Money::fromValue of the rates and amounts. A stored number's cents come from its written
// form, which costs a text each time; a listing repeats few distinct values, so each is read
// once per walk. Other values (texts, ...) are read as they come.
class CentsOf
{
public:
    Money operator()(const FieldValue& v)
    {
        if (!v.isNumber())
            return Money::fromValue(v);
        const double d = v.real();
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        const auto [it, fresh] = known_.try_emplace(bits);
        if (fresh)
            it->second = Money::fromDouble(d);
        return it->second;
    }

private:
    std::unordered_map<std::uint64_t, Money> known_;
};

EntryAmounts entryAmounts(const Recordset& rs, int row, const Columns& c, CentsOf& cents)
{
    const qint64 hours = TimeAmount::tenThousandths(at(rs, row, c.duration));
    const bool over = flag(rs, row, c.overtime);
    const bool billable = flag(rs, row, c.taskBillable);
    const qint64 rate = over ? TimeAmount::tenThousandths(at(rs, row, c.overtimeRate)) : 0;
    EntryAmounts a{};
    using F = TimeAmountField;
    // One rate gives either the regular or the overtime amount, as the entry is.
    auto time = [&](int col, F regular, F overtime) {
        const Money r = cents(at(rs, row, col));
        if (over)
            a[size_t(overtime)] = TimeAmount::product(r, hours, rate);
        else
            a[size_t(regular)] = TimeAmount::product(r, hours);
    };
    auto sold = [&](int col, F field) {
        if (billable)
            a[size_t(field)] = TimeAmount::product(cents(at(rs, row, col)), hours);
    };
    auto internal = [&](int col, F field) {
        a[size_t(field)] = TimeAmount::product(cents(at(rs, row, col)), hours);
    };
    time(c.dollar3, F::ContactRegTime, F::ContactOverTime);
    internal(c.dollar5, F::ContactInternal);
    sold(c.dollar6, F::ContactBillable);
    time(c.priceBuy, F::TaskRegTime, F::TaskOverTime);
    internal(c.priceInternal, F::TaskInternal);
    sold(c.priceSell, F::TaskBillable);
    return a;
}

} // namespace

EntryAmounts TimeTotals::amountsOf(const Recordset& rs, int row)
{
    CentsOf cents;
    return entryAmounts(rs, row, Columns(rs), cents);
}

TimeTotals TimeTotals::walk(const Recordset& rs)
{
    const Columns c(rs);
    CentsOf cents;
    TimeTotals t;
    QSet<QString> seen;
    std::unordered_set<std::string_view> seenBytes;
    const int n = rs.rowCount();
    for (int row = 0; row < n; ++row) {
        ++t.rows;
        const double minutes = number(rs, row, c.minutes);
        if (!flag(rs, row, c.scheduled)) {
            if (flag(rs, row, c.overtime))
                t.overtimeMinutes += number(rs, row, c.overtimeRate) * minutes;
            t.workedMinutes += minutes;
            t.expenses += cents(at(rs, row, c.amount));
            const EntryAmounts a = entryAmounts(rs, row, c, cents);
            for (size_t i = 0; i < a.size(); ++i)
                t.amounts[i] += a[i];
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
        if (c.contact >= 0 && rs.textBytesAt(row, c.contact, bytes, size) &&
            !seenBytes.insert(std::string_view(bytes, size)).second)
            continue;
        const QString person = at(rs, row, c.contact).toText();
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
