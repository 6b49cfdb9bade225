#pragma once

#include <QString>
#include <QStringList>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::admin
{

// The branch chooser's rules: the team's branch numbers, the session's branch selected, and
// OK setting the session's branch.
class FormSuccursaleLogic
{
public:
    explicit FormSuccursaleLogic(core::SessionState& session) : session_(session) {}

    // Activation: reads the list again. The entry to select is the last one equal to the
    // session's branch (case counts), -1 for none.
    void fill();
    const QStringList& entries() const { return entries_; }
    int selectedIndex() const { return selected_; }

    // OK with that entry (-1 for none): true when the dialog may close. With nothing to choose
    // from (no branch, or the list could not be read) the dialog closes and the session's
    // branch stays as it was; otherwise no choice is refused with a message.
    bool accept(int index);
    // Whether there is nothing to choose from, so that the dialog may be left.
    bool nothingToChoose() const { return entries_.isEmpty(); }

private:
    core::SessionState& session_;
    QStringList entries_;
    int selected_ = -1;
};

} // namespace quorvane::admin
