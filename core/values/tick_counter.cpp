/*
 * Tick reads go through one replaceable function kept in a function-local static; while it is
 * empty, steady-clock milliseconds are cut to 32 bits.
 */
#include "core/values/tick_counter.h"

#include <chrono>

namespace quorvane::core
{

namespace
{
std::function<quint32()>& source()
{
    static std::function<quint32()> s;
    return s;
}
} // namespace

quint32 TickCount()
{
    if (source())
        return source()();
    using namespace std::chrono;
    return quint32(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SetTickSource(std::function<quint32()> s)
{
    source() = std::move(s);
}

} // namespace quorvane::core
