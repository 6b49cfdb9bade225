#include "core/frame/log_off_form_logic.h"

#include "core/data/logins_journal.h"
#include "core/values/session_state.h"

namespace quorvane::core::log_off
{

Outcome Confirm(SessionState& s)
{
    if (s.CurrentUserID == QLatin1String("READONLY"))
        return Outcome::EndAtOnce;
    if (s.LoginPending)
        return Outcome::EndAtOnce;
    StampLogoff(s);
    s.LogoffConfirmed = true;
    return Outcome::Close;
}

void Refuse(SessionState& s)
{
    s.LogoffConfirmed = false;
}

QPoint DialogPositionTwips(const QRect& mainGeometryTwips, const QSize& clientTwips,
                           const QSize& dialogTwips)
{
    const int left = (clientTwips.width() - dialogTwips.width()) / 2 + mainGeometryTwips.left();
    const int top =
        mainGeometryTwips.top() + 300 + (clientTwips.height() - dialogTwips.height()) / 2;
    return {left, top};
}

} // namespace quorvane::core::log_off
