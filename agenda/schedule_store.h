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

// The two reads of a schedule chart: the team's activity memberships and its planned and
// worked time from a week on. Both name the team; the chart writes nothing.
class ScheduleStore
{
public:
    explicit ScheduleStore(core::SessionState& session) : session_(session) {}

    core::SqlStatement memberQuery() const;
    core::SqlStatement timeQuery(const QDate& from) const;

    std::optional<core::Recordset> members();
    std::optional<core::Recordset> times(const QDate& from);

private:
    core::SessionState& session_;
};

} // namespace quorvane::agenda
