#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace quorvane::core
{

struct SessionState;

// The rules of the log-off dialog, apart from its widgets.
namespace log_off
{

enum class Outcome {
    EndAtOnce, // the program ends now; the journal is left as it is
    Close,     // the dialog closes and the main window with it
};

// "Yes": the read-only user, and a session whose later login attempt did not open a new one,
// end at once; otherwise the session's Logins row is stamped (once, failures ignored) and the
// log-off is confirmed.
Outcome Confirm(SessionState& s);
// "No": the main window stays open.
void Refuse(SessionState& s);

// Where the dialog stands, in twips: over the middle of the main window's client area.
QPoint DialogPositionTwips(const QRect& mainGeometryTwips, const QSize& clientTwips,
                           const QSize& dialogTwips);

} // namespace log_off
} // namespace quorvane::core
