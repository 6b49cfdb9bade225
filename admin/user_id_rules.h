#pragma once

#include <QString>

namespace quorvane::admin
{

// A user ID as the user window stores it: trimmed, upper case, its first 50 characters.
QString NormalizedUserID(const QString& typed);
// False for an empty ID and for one holding a control character (a NUL would otherwise make
// an ID that shows as another one).
bool IsAcceptableUserID(const QString& typed);

} // namespace quorvane::admin
