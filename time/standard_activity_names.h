#pragma once

#include <QString>

namespace quorvane::timesheets
{

// The English name shown for one of the eight standard activities of every team (A0001 to
// A0008) when the interface is English; empty for any other activity number.
QString StandardActivityNameEn(const QString& activityNumber);

} // namespace quorvane::timesheets
