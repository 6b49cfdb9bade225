/*
 * Holds the writing call's identity and repeat flag per thread: a scope installs them, code
 * beneath it reads them, and another thread sees a null identity until it opens its own scope.
 */
#include "core/data/data_server_identity.h"

#include <QRandomGenerator>

namespace quorvane::core
{

namespace
{
thread_local BatchIdentity currentIdentity;
thread_local bool currentRepeat = false;
} // namespace

BatchIdentity BatchIdentity::generate()
{
    BatchIdentity id;
    quint32 words[kBytes / 4];
    // The system's source: identities of different computers must not meet.
    QRandomGenerator::system()->fillRange(words);
    id.bytes_ = QByteArray(reinterpret_cast<const char*>(words), kBytes);
    return id;
}

std::optional<BatchIdentity> BatchIdentity::fromBytes(const QByteArray& bytes)
{
    // Empty bytes give a null identity, not nullopt; 15 or 17 bytes are refused.
    if (!bytes.isEmpty() && bytes.size() != kBytes)
        return std::nullopt;
    BatchIdentity id;
    id.bytes_ = bytes;
    return id;
}

QString BatchIdentity::text() const
{
    return QString::fromLatin1(bytes_.toHex().toUpper());
}

const BatchIdentity& CurrentBatchIdentity()
{
    // This refers to the thread's live slot, which changes as scopes open and close: copy it to
    // keep it.
    return currentIdentity;
}

bool CurrentBatchIsRepeat()
{
    return currentRepeat && !currentIdentity.isNull();
}

BatchIdentityScope::BatchIdentityScope(const BatchIdentity& identity, bool repeat)
    : previous_(currentIdentity), previousRepeat_(currentRepeat)
{
    currentIdentity = identity;
    currentRepeat = repeat;
}

BatchIdentityScope::~BatchIdentityScope()
{
    // Nested scopes must end in reverse order, on their own thread, or a stale identity returns.
    currentIdentity = previous_;
    currentRepeat = previousRepeat_;
}

} // namespace quorvane::core
