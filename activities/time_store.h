#pragma once

#include "activities/time_filter.h"
#include "core/data/recordset.h"

#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::activities
{

// The time tab's statements on the team's time entries.
class TimeStore
{
public:
    explicit TimeStore(core::SessionState& session) : session_(session) {}

    // The listing in one request; nullopt when every try failed.
    std::optional<core::Recordset> list(const TimeFilter& filter);

private:
    core::SessionState& session_;
};

} // namespace quorvane::activities
