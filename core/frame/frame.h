#pragma once

#include "core/ui/window_host.h"

#include <QSize>
#include <QString>

class QWidget;

namespace quorvane::core
{

class BrowserForm;

// What the login window, the start page and the log-off dialog need of the main window. They
// hold a Frame, so the main window includes them and none of them includes the main window.
class Frame : public WindowHost
{
public:
    // The main window itself: the parent of dialogs, its geometry and its minimised state.
    virtual QWidget* frameWidget() = 0;
    // The main window's title.
    virtual void SetCaption(const QString& caption) = 0;
    // The captions of every menu entry in the session language.
    virtual void SetMenuCaptions() = 0;
    // After a login opened a session: the menu captions and the rights applied to the menu.
    virtual void ApplySessionMenus() = 0;
    // After a new team was created: the menus of its first administrator.
    virtual void ShowNewTeamMenus() = 0;
    // The timing item of the menu bar.
    virtual void SetTimingVisible(bool visible) = 0;
    // The client area's size, in pixels.
    virtual QSize clientSize() const = 0;
    // The start page: shown (loaded the first time) and brought to the front, or hidden.
    virtual void ShowStartPage() = 0;
    virtual void HideStartPage() = 0;
    // The start page, loaded when create is true; nullptr when it is not loaded.
    virtual BrowserForm* startPage(bool create = true) = 0;
};

} // namespace quorvane::core
