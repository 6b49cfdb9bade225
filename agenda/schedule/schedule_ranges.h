#pragma once

#include <QDateTime>
#include <QStringList>
#include <optional>

namespace quorvane::agenda
{

// The chart's visible time span.
struct ChartRange {
    QDateTime first;
    QDateTime last;
};

// The 36 texts of the chart's time-range list, in list order.
QStringList ScheduleRangeTexts(bool french);

// The list entry chosen when a chart opens (" Semaine" / " Week").
constexpr int kOpeningRangeIndex = 33;

// The span a list text gives around the base day; nullopt when no rule matches (the chart
// then keeps its span). The rules are tried in order and the last that matches wins, as a
// typed text can match several.
std::optional<ChartRange> RangeForText(const QString& text, const QDate& base);

// "Schedule from  <date> at <time>  to  <date> at <time>".
QString ScheduleCaption(const ChartRange& range, bool french);

} // namespace quorvane::agenda
