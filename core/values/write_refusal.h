#pragma once

namespace quorvane::core
{

struct SessionState;

// The user who may read everything and write nothing.
bool IsReadOnlyUser(const SessionState& session);

// Why a store refuses to write for the session. The windows check first and show their own
// message; the stores hold the same rule for every other caller.
enum class WriteRefusal { None, ReadOnly, NoRight };
// ReadOnly for the read-only user, else NoRight without `hasRight`, else None.
WriteRefusal WriteRefusalFor(const SessionState& session, bool hasRight = true);

} // namespace quorvane::core
