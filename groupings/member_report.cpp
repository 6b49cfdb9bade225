#include "groupings/member_report.h"

#include "shared_windows/user_output_folder.h"

namespace quorvane::groupings
{

QString MemberReportPath(const QString& folder, const QString& team, const QString& caption)
{
    // Not trimmed: the caption's closing blank stands before ".htm".
    return folder + shared_windows::SafeReportName(team + QStringLiteral(" - ") + caption) +
           QStringLiteral(".htm");
}

} // namespace quorvane::groupings
