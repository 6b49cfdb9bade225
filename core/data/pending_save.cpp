#include "core/data/pending_save.h"

#include "core/data/sql_data_server_applied.h"

#include <algorithm>
#include <atomic>
#include <ctime>

namespace quorvane::core
{

namespace
{

qint64 bootSeconds()
{
    timespec t{};
    // Counts the time the computer slept, unlike the monotonic clock.
    clock_gettime(CLOCK_BOOTTIME, &t);
    return qint64(t.tv_sec);
}

std::atomic<qint64 (*)()> clock{&bootSeconds};

} // namespace

BatchIdentity PendingSave::identityFor(qint64 digest)
{
    if (isPending() && digest == digest_)
        return identity_;
    identity_ = BatchIdentity::generate();
    digest_ = digest;
    sentAt_ = clock.load()();
    return identity_;
}

bool PendingSave::tooOldToResend() const
{
    if (!isPending())
        return false;
    // A margin for the time between this computer's count and the database's clearing.
    const qint64 lifetime = applied_batches::LifetimeSeconds();
    const qint64 margin = std::min<qint64>(3600, lifetime / 10);
    return clock.load()() - sentAt_ >= lifetime - margin;
}

void PendingSave::setClockForTests(qint64 (*secondsNow)())
{
    clock.store(secondsNow ? secondsNow : &bootSeconds);
}

} // namespace quorvane::core
