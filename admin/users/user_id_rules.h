#pragma once

#include <QString>

namespace quorvane::admin
{

// A user ID as the user window stores it: trimmed, upper case, its first 50 characters, with
// "È" and "É" written "E" as the login writes them.
QString NormalizedUserID(const QString& typed);
// False for an empty ID, for one holding a blank, an apostrophe or a double quote (the login
// refuses them) and for one holding a control character (a NUL would otherwise make an ID
// that shows as another one).
bool IsAcceptableUserID(const QString& typed);

} // namespace quorvane::admin
