#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace quorvane::core
{

// The identity of one writing call (a batch, a command, a number reservation): 128 random bits
// made once by the caller and kept across every attempt of that call, so that the side that
// commits can tell a repeat from a new call. The side that commits records it with the outcome
// in the call's own transaction; a call whose identity is recorded answers the recorded outcome
// and runs nothing.
class BatchIdentity
{
public:
    static constexpr int kBytes = 16;
    BatchIdentity() = default;
    static BatchIdentity generate();
    // nullopt for bytes that are neither empty nor kBytes long.
    static std::optional<BatchIdentity> fromBytes(const QByteArray& bytes);

    bool isNull() const { return bytes_.isEmpty(); }
    const QByteArray& bytes() const { return bytes_; }
    // 32 upper-case hexadecimal digits; empty when null.
    QString text() const;

private:
    QByteArray bytes_;
};

// The identity of the writing call this thread is making through the data road (null when
// none: reads, and callers outside ServerCallRetry). Set for the length of one attempt by
// BatchIdentityScope, so that every DataServer, and whatever forwards to one, sees it without
// a change to the operations' arguments.
const BatchIdentity& CurrentBatchIdentity();
// Whether this sending of the current identity may follow an earlier one (an earlier attempt
// whose answer did not come, or a save sent again): a lock it waits on may be held by that
// earlier sending, still running. False for the first sending of an identity.
bool CurrentBatchIsRepeat();

class BatchIdentityScope
{
public:
    explicit BatchIdentityScope(const BatchIdentity& identity, bool repeat = false);
    ~BatchIdentityScope();
    BatchIdentityScope(const BatchIdentityScope&) = delete;
    BatchIdentityScope& operator=(const BatchIdentityScope&) = delete;

private:
    BatchIdentity previous_;
    bool previousRepeat_ = false;
};

} // namespace quorvane::core
