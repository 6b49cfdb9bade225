#include "core/data/pending_save.h"

#include "core/data/server_call.h"
#include "core/data/sql_data_server_applied.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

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

BatchIdentity PendingSave::begin()
{
    *this = PendingSave();
    identity_ = BatchIdentity::generate();
    sentAt_ = clock.load()();
    return identity_;
}

BatchIdentity PendingSave::beginBatch(const SqlBatch& batch)
{
    const BatchIdentity identity = begin();
    batch_ = batch;
    return identity;
}

BatchIdentity PendingSave::beginCommand(const SqlStatement& command, const SqlStatement& query)
{
    const BatchIdentity identity = begin();
    isCommand_ = true;
    batch_ = {command};
    query_ = query;
    return identity;
}

PendingSave::Settled PendingSave::settleFirst(SessionState& session, const QString& step)
{
    storedRows_.reset();
    if (!isPending())
        return Settled::NotStored;
    if (tooOldToResend()) {
        forget();
        ShowMessage(pending_save_texts::kTooOldToResend.in(session.UiLanguage), MsgIcon::Critical,
                    MsgButtons::Ok, QString::fromLatin1(kSoundExclamation));
        return Settled::StillUnknown;
    }
    ServerCallRetry call(session, step);
    // This is a repeat of the first sending: a lock it waits on may be that sending's own.
    call.sentBefore();
    // A refusal of the first sending says it left nothing; the new batch will tell its own.
    call.endTriesOn([](const QString& debug) { return !FailureARetryCanMend(debug); });
    std::optional<Recordset> rows;
    if (isCommand_)
        rows = call.ExecSQLReturnRs(batch_.value(0), query_, identity_);
    else
        call.ExecuteSQL(batch_, identity_);
    if (call.status().outcomeUnknown) {
        ShowMessage(pending_save_texts::kStillUnknown.in(session.UiLanguage), MsgIcon::Warning,
                    MsgButtons::Ok, QString::fromLatin1(kSoundExclamation));
        return Settled::StillUnknown;
    }
    const bool stored = call.ok();
    forget();
    if (!stored)
        return Settled::NotStored;
    storedRows_ = std::move(rows);
    return Settled::Stored;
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
