#pragma once

#include "activities/time_tab/time_filter.h"
#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QStringList>

namespace quorvane::activities
{

// The statement of the time tab's listing: the 71 fields of the time grid, in the grid's column
// order, over the team's live time entries with their person, week sheet and activity.
class TimeListingQuery
{
public:
    static constexpr int kFieldCount = 71;
    // Columns 0 to 51 may be laid out; the others stay hidden.
    static constexpr int kLayoutColumns = 52;

    static const QStringList& fieldNames();
    static int field(const QString& name);

    static core::SqlStatement statement(const TimeFilter& filter, const QString& team);
    // Puts in the listing's rows the eight amounts of a rate times the hours, which the
    // statement leaves for the program to work out from each row's rates, hours and flags.
    static void figureAmounts(core::Recordset& rows);
    // A "yyyy-mm-dd" text naming a real day; anything else bounds nothing.
    static bool isSqlDate(const QString& text);
};

} // namespace quorvane::activities
