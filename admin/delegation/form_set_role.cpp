/*
 * Builds the window for replacing a delegator and carries out, on screen, the steps that
 * FormSetRoleLogic decides. A refresh copies the logic's four lists into four combo boxes of which
 * one is visible, and choosing an entry there brings up its days and the take-over button. The
 * button hands the index to logic_.takeOver, which calls back through RoleScreen to close windows,
 * reduce the menus, open the time sheets, mark the caption and close this window. An index has to
 * mean the same person in the lists and the boxes, so they are refilled together.
 */
#include "admin/delegation/form_set_role.h"

#include "admin/delegation/form_set_role_texts.h"
#include "admin/window_placement.h"
#include "core/ui/command_guard.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/menu_names.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

namespace quorvane::admin
{

using namespace core;
namespace T = set_role;

namespace
{
// Sets the object name and hands the same pointer back, so a widget can be created and named in
// one expression. openTimeSheets finds a button of another window by such a name.
template <class W> W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

const QString kTimeEntryWindow = QStringLiteral("GesTempsForm");
} // namespace

// The list is built once, on first use. It leaves out FormSetRole, which closeSelf closes at the
// end, and FormCedule, whose presence stops the take-over earlier.
const QStringList& FormSetRole::CloseOrder()
{
    static const QStringList order = {
        "GesTempsForm",    "AdminUsagerForm",      "FollowUpForm",       "ContactsForm",
        "ActivityForm",    "FormCheques",          "FormFactures",       "PostesGLForm",
        "EcrituresForm",   "FormEncaisseFactures", "FormCalendar",       "FormReleveTemps",
        "FormCollantVert", "FormCollantOrange",    "InventoryFrm",       "POform",
        "FormHR",          "FormAgendaCedule",     "SavoirForm",         "ReceptionFrm",
        "PayRequestFrm",   "GroupingsForm",        "FormExportPay",      "FormFTPlog",
        "SplashForm",      "FormDeleger",          "FormChangePassword",
    };
    return order;
}

// logic_ receives this object as a RoleScreen while it is still under construction; its
// constructor only keeps the reference and calls nothing on it.
FormSetRole::FormSetRole(WindowHost& host, QWidget* parent)
    : ModuleWindow(QStringLiteral("FormSetRole"), host, parent), store_(Session()),
      logic_(Session(), store_, static_cast<RoleScreen&>(*this))
{
    setFixedSize(TwipsToPixels(5130), TwipsToPixels(2370));
    auto* grid = new QGridLayout(this);
    lblLogoff = named(new QLabel, QStringLiteral("lblLogoff"));
    lblLogoff->setWordWrap(true);
    grid->addWidget(lblLogoff, 0, 0, 1, 3);
    for (int c = 0; c < 3; ++c) {
        lblAdmin[c] = named(new QLabel, QStringLiteral("lblAdmin_%1").arg(c));
        grid->addWidget(lblAdmin[c], 1, c);
    }
    ComboDelege = named(new QComboBox, QStringLiteral("ComboDelege"));
    txtStartDate = named(new QLineEdit, QStringLiteral("txtStartDate"));
    txtEndDate = named(new QLineEdit, QStringLiteral("txtEndDate"));
    // These boxes only show the days of the chosen entry, hence no editing and no focus.
    for (QLineEdit* e : {txtStartDate, txtEndDate}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setStyleSheet(QStringLiteral("background: #C0C0C0;"));
    }
    grid->addWidget(ComboDelege, 2, 0);
    grid->addWidget(txtStartDate, 2, 1);
    grid->addWidget(txtEndDate, 2, 2);
    // Not placed in the grid, so they need this window as explicit parent; the layout gives the
    // other widgets theirs.
    ComboDelegeID = named(new QComboBox(this), QStringLiteral("ComboDelegeID"));
    ComboStartDate = named(new QComboBox(this), QStringLiteral("ComboStartDate"));
    ComboEndDate = named(new QComboBox(this), QStringLiteral("ComboEndDate"));
    for (QComboBox* hidden : {ComboDelegeID, ComboStartDate, ComboEndDate})
        hidden->hide();
    cmdSetRole = named(new QPushButton, QStringLiteral("cmdSetRole"));
    cmdSetRole->hide();
    CmdCancel = named(new QPushButton, QStringLiteral("CmdCancel"));
    CmdRefresh = named(new QPushButton(this), QStringLiteral("CmdRefresh"));
    CmdRefresh->hide();
    grid->addWidget(cmdSetRole, 3, 0);
    grid->addWidget(CmdCancel, 3, 2);
    // This signal also fires when code changes the index, which is why CmdRefresh_Click blocks it
    // while refilling.
    connect(ComboDelege, &QComboBox::currentIndexChanged, this, [this] { ComboDelege_Click(); });
    connect(cmdSetRole, &QPushButton::clicked, this,
            [this] { GuardCommand([this] { cmdSetRole_Click(); }); });
    connect(CmdCancel, &QPushButton::clicked, this,
            [this] { GuardCommand([this] { CmdCancel_Click(); }); });
    connect(CmdRefresh, &QPushButton::clicked, this,
            [this] { GuardCommand([this] { CmdRefresh_Click(); }); });
}

void FormSetRole::Form_Language()
{
    setWindowTitle(T::kCaption.text());
    lblLogoff->setText(T::kHeading.text());
    lblAdmin[0]->setText(T::kHeadReplace.text());
    lblAdmin[1]->setText(T::kHeadStart.text());
    lblAdmin[2]->setText(T::kHeadEnd.text());
    cmdSetRole->setText(T::kSetRole.text());
    CmdCancel->setText(T::kCancel.text());
}

void FormSetRole::Form_Load()
{
    Session().CurrentWindowName = QStringLiteral("SetRole");
    CentreInClientArea(*this, host(), 150);
}

void FormSetRole::CmdRefresh_Click()
{
    logic_.load(QDate::currentDate());
    // Without the block, clearing and filling would run ComboDelege_Click while the date boxes
    // still held the old entries. The explicit call at the end then updates the window once.
    const QSignalBlocker block(ComboDelege);
    ComboDelege->clear();
    ComboDelege->addItems(logic_.names());
    ComboDelegeID->clear();
    ComboDelegeID->addItems(logic_.userIDs());
    ComboStartDate->clear();
    ComboStartDate->addItems(logic_.starts());
    ComboEndDate->clear();
    ComboEndDate->addItems(logic_.ends());
    ComboDelege->setCurrentIndex(0);
    ComboDelege_Click();
}

// Shows the days of the chosen entry. With 3 entries, index 2 is passed on; an index beyond a
// list's end, or -1 for no selection, clears the hidden box and so the text. The button appears
// from entry 1 on.
void FormSetRole::ComboDelege_Click()
{
    const int i = ComboDelege->currentIndex();
    ComboStartDate->setCurrentIndex(i < ComboStartDate->count() ? i : -1);
    ComboEndDate->setCurrentIndex(i < ComboEndDate->count() ? i : -1);
    txtStartDate->setText(ComboStartDate->currentText());
    txtEndDate->setText(ComboEndDate->currentText());
    cmdSetRole->setVisible(logic_.canTakeOver(i));
}

void FormSetRole::cmdSetRole_Click()
{
    // The date is taken anew, so a window left open past midnight is judged by the new day.
    logic_.takeOver(ComboDelege->currentIndex(), QDate::currentDate());
}

void FormSetRole::CmdCancel_Click()
{
    PlaySoundFile(QString::fromLatin1(kSoundDefault));
    host().CloseChildWindow(this);
}

bool FormSetRole::scheduleChartOpen()
{
    return IsFormLoaded(QStringLiteral("FormCedule"));
}

void FormSetRole::closeModuleWindows()
{
    for (const QString& name : CloseOrder()) {
        try {
            host().CloseChildWindow(host().FindChildWindow(name));
        } catch (const ProgramEnded&) {
            // Rethrown ahead of the catch-all, which would otherwise swallow it and let the loop
            // go on.
            throw;
        } catch (...) {
            // A window that fails to close stays; the others still close.
        }
    }
}

void FormSetRole::showRoleMenus()
{
    for (QLatin1String name : {menu::kFiches, menu::kAdministration, menu::kActivites,
                               menu::kAccounting, menu::kAdminUsagers})
        if (QAction* a = host().menuEntry(QString(name)))
            a->setVisible(false);
    if (QAction* a = host().menuEntry(QString(menu::kGesTemps)))
        a->setVisible(true);
}

bool FormSetRole::openTimeSheets()
{
    // Until the time-entry window is part of the program, its menu entry says so itself.
    if (!Windows().has(kTimeEntryWindow))
        return true;
    QWidget* w = host().ShowChildWindow(kTimeEntryWindow);
    if (!w)
        return false;
    // Lets the new window handle its pending events before the button is looked up and clicked.
    QApplication::processEvents();
    if (auto* b = w->findChild<QAbstractButton*>(QStringLiteral("cmdSelectEmploye")))
        b->click();
    return true;
}

void FormSetRole::markCaption(const QString& mark)
{
    if (QWidget* area = host().mdiArea())
        area->window()->setWindowTitle(area->window()->windowTitle() + mark);
}

void FormSetRole::closeSelf()
{
    host().CloseChildWindow(this);
}

} // namespace quorvane::admin
