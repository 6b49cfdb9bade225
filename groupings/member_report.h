#pragma once

#include <QString>

namespace quorvane::groupings
{

// The member list page's file: the folder, then the team, " - ", the frame caption as it reads
// (its blanks and apostrophes kept) and ".htm", as one name that cannot leave the folder.
QString MemberReportPath(const QString& folder, const QString& team, const QString& caption);

} // namespace quorvane::groupings
