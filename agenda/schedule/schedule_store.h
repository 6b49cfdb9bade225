#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QDate>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::agenda
{

// The reads of a schedule chart: the team's activity memberships, and its planned and worked time
// from a week on with the colour and type of each activity. All name the team; the chart writes
// nothing.
class ScheduleStore
{
public:
    explicit ScheduleStore(core::SessionState& session) : session_(session) {}

    core::SqlStatement memberQuery() const;
    core::SqlStatement timeQuery(const QDate& from) const;
    // The team's activities (no groupings): their numbers, colours and current types.
    core::SqlStatement activityQuery() const;

    std::optional<core::Recordset> members();
    // The time rows and the activities, read in one call; nothing when either read failed.
    struct Times {
        core::Recordset rows;
        core::Recordset activities;
    };
    std::optional<Times> times(const QDate& from);

private:
    core::SessionState& session_;
};

} // namespace quorvane::agenda
