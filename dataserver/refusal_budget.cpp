/*
 * Counts an address's refused calls in a window opened by its own first; with perInterval_ 8, the
 * ninth gets false.
 */
#include "dataserver/refusal_budget.h"

namespace quorvane::dataserver
{

bool RefusalBudget::spend(const std::string& address, Clock::time_point now)
{
    const std::lock_guard lock(mutex_);
    Tally& t = tallies_.at(address, now);
    if (t.count == 0 || now - t.start >= interval_) {
        t.start = now;
        t.count = 0;
    }
    return ++t.count <= perInterval_;
}

} // namespace quorvane::dataserver
