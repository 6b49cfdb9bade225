/*
 * Publishes the main window through a pointer set on construction, and hands window and session to
 * an installable function that applies the menu permissions.
 */
#include "mdi_form1.h"

#include "session_state.h"

#include <QMdiArea>

namespace quorvane::core {

namespace {
MDIForm1* theMainWindow = nullptr;
MDIForm1::MenuPermissionsApplier& applier()
{
    static MDIForm1::MenuPermissionsApplier a;
    return a;
}
} // namespace

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MDIForm1"));
    setCentralWidget(mdiArea_);
    theMainWindow = this;
}

MDIForm1::~MDIForm1()
{
    // A window built later takes over the pointer, so an older one must not clear it when
    // destroyed.
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

MDIForm1* MDIForm1::instance() { return theMainWindow; }

void MDIForm1::SetMenuPermissionsApplier(MenuPermissionsApplier a) { applier() = std::move(a); }

void MDIForm1::ApplyMenuPermissions()
{
    // Until an applier is set this does nothing; calling an empty std::function would throw.
    if (applier())
        applier()(*this, Session());
}

void MDIForm1::ApplySessionMenus() { ApplyMenuPermissions(); }
void MDIForm1::ShowNewTeamMenus() {}
void MDIForm1::SetSessionCaption() {}
void MDIForm1::SetTimingCaption(const QString&) {}
void MDIForm1::SetTimingVisible(bool) {}
void MDIForm1::CloseAllChildWindows() {}
void MDIForm1::ShowStartPage() {}

} // namespace quorvane::core
