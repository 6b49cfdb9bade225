#pragma once

#include <QtGlobal>
#include <functional>

namespace quorvane::core
{

// The system tick counter: milliseconds, 32 bits, wrapping after about 49.7 days.
quint32 TickCount();
// Tests move the counter (to cross its wrap) through this hook; an empty hook restores it.
void SetTickSource(std::function<quint32()> source);
// Milliseconds from start to end, right across a wrap of the counter.
inline qint64 TicksBetween(quint32 start, quint32 end)
{
    return qint64(quint32(end - start));
}

} // namespace quorvane::core
