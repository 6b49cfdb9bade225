#pragma once

#include <QMainWindow>
#include <functional>

class QMdiArea;
class QAction;

namespace quorvane::core {

struct SessionState;

// The main window: the frame of every module window, under the menu bar whose entries each
// user's rights show or hide.
class MDIForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // The one main window, or nullptr before it exists.
    static MDIForm1* instance();

    QMdiArea* mdiArea() const { return mdiArea_; }

    // The rights decoder of user administration, wired in by the program at start-up.
    using MenuPermissionsApplier = std::function<void(MDIForm1&, SessionState&)>;
    static void SetMenuPermissionsApplier(MenuPermissionsApplier applier);
    // Decodes UserPermissions into the rights flags and shows or hides the menu entries.
    void ApplyMenuPermissions();

    // After a login opened a session: contact-type and category captions, rights, the login
    // hint replaced by the menus, the session caption.
    void ApplySessionMenus();
    // After a new team was created: the administration, contact, time-management and
    // user-administration menus.
    void ShowNewTeamMenus();
    // The title with the session's user and team.
    void SetSessionCaption();
    // The timing item menuMsec.
    void SetTimingCaption(const QString& caption);
    void SetTimingVisible(bool visible);

    // Closes every open module window in the fixed order (log in again, assume a role).
    void CloseAllChildWindows();
    // Shows the start page.
    void ShowStartPage();

private:
    QMdiArea* mdiArea_ = nullptr;
};

} // namespace quorvane::core
