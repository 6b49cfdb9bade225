#pragma once

#include "activities/time_tab/time_filter.h"

#include <QString>

namespace quorvane::activities
{

// The two heading lines of the time-spent report: whose time, on what, and over which period.
struct TimeReportTitle {
    QString title;
    QString period; // empty when no date bounds the list

    // `person` is the text of the person choice; the filter's dates are taken as typed.
    static TimeReportTitle of(const QString& person, const TimeFilter& filter,
                              const QString& uiLanguage);
};

} // namespace quorvane::activities
