#include "dataserver/refusal_budget.h"

namespace quorvane::dataserver
{

namespace
{
// Past this many addresses the tallies of ended intervals are dropped.
constexpr size_t kPruneAt = 4096;
} // namespace

bool RefusalBudget::spend(const std::string& address, Clock::time_point now)
{
    const std::lock_guard lock(mutex_);
    if (tallies_.size() >= kPruneAt)
        for (auto it = tallies_.begin(); it != tallies_.end();)
            it = now - it->second.start >= interval_ ? tallies_.erase(it) : std::next(it);
    Tally& t = tallies_[address];
    if (t.count == 0 || now - t.start >= interval_) {
        t.start = now;
        t.count = 0;
    }
    return ++t.count <= perInterval_;
}

} // namespace quorvane::dataserver
