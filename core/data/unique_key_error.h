#pragma once

#include <QString>

namespace quorvane::core
{

// Whether a data-access error text ("ErrorNo = …, ErrorMsg = …") says that the engine refused
// a row because a unique key already holds its value: SQLite's constraint error on a UNIQUE
// index, PostgreSQL's SQLSTATE 23505. Both the in-process and the remote road carry these texts;
// a batch's failure, which names its statement first ("SQLno = n ErrorNo = …"), is read after
// that name.
bool IsUniqueKeyViolation(const QString& debugInfo);

} // namespace quorvane::core
