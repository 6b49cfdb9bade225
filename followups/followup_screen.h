#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane::followups
{

// What the follow-up logic asks of its window; the widget implements it, tests fake it.
class FollowUpScreen
{
public:
    virtual ~FollowUpScreen() = default;
    // The list frame is shown with the list just read (the grid laid out again, no row
    // highlighted, the sort heading coloured).
    virtual void showList() = 0;
    // The history frame is shown for the topic and the scroll position the logic holds.
    virtual void showHistory() = 0;
    // The main window's icon and the label: the unread alert, or the normal look.
    virtual void showAlert(bool alert) = 0;
    // The lamps as the logic holds them; the timer restarted, running or not.
    virtual void showLamps() = 0;
    // The user's address, asked in an input box; nullopt when cancelled.
    virtual std::optional<QString> askText(const QString& title, const QString& prompt,
                                           const QString& current) = 0;
    // The relay requests to send away from the window (the logic reports a failure later).
    virtual void sendNotices(const QStringList& urls) = 0;
};

} // namespace quorvane::followups
