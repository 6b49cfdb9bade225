#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::admin
{

class EmployeStore;

// What the role take-over asks of the screen and the main window.
class RoleScreen
{
public:
    virtual ~RoleScreen() = default;
    virtual bool scheduleChartOpen() = 0;
    // Closes the module windows (the role window last, by closeSelf).
    virtual void closeModuleWindows() = 0;
    // The main menu reduced to the time-sheet entry.
    virtual void showRoleMenus() = 0;
    // Opens the time-entry window for the new role; false when it could not be shown.
    virtual bool openTimeSheets() = 0;
    virtual void markCaption(const QString& mark) = 0;
    virtual void closeSelf() = 0;
};

// FormSetRole's rules: the delegators whose delegation to the signed-in user is in force
// today, in four parallel lists (entry 0 the prompt or the nobody text), and the take-over.
class FormSetRoleLogic
{
public:
    FormSetRoleLogic(core::SessionState& session, EmployeStore& store, RoleScreen& screen)
        : session_(session), store_(store), screen_(screen)
    {
    }

    // CmdRefresh.
    void load(const QDate& today);
    const QStringList& names() const { return names_; }
    const QStringList& userIDs() const { return userIDs_; }
    const QStringList& starts() const { return starts_; }
    const QStringList& ends() const { return ends_; }
    // The take-over button shows for a delegator's entry only.
    bool canTakeOver(int index) const { return index >= 1 && index < userIDs_.size(); }

    // cmdSetRole. The delegation is read again first: one withdrawn or out of its days since
    // the list was shown is refused, and nothing changes.
    void takeOver(int index, const QDate& today);

private:
    core::SessionState& session_;
    EmployeStore& store_;
    RoleScreen& screen_;
    QStringList names_;
    QStringList userIDs_;
    QStringList starts_;
    QStringList ends_;
};

} // namespace quorvane::admin
