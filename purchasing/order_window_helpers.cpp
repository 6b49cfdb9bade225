/*
 * Small helpers shared by the purchasing windows: one turns a contact number into a label, one
 * drives the purchase-order window through its own controls, and the others set up grids, the
 * pointer and the order number box. They keep no state of their own.
 */
#include "purchasing/order_window_helpers.h"

#include "core/ui/text_fit.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

namespace quorvane::purchasing
{

QString SupplierTypeAndNumber(const core::SessionState& s, const QString& contactNumber)
{
    // The number is the team, a blank, the type word, a blank and the contact's own number.
    const QString part = contactNumber.mid(s.CurrentTeam.size() + 1, 99);
    // For team "ACME" and "ACME Fournisseur FS001", part is "Fournisseur FS001" and the blank is
    // at 11. The word is matched without regard to case against the French names in slots 10 to
    // 150, and the blank and number are then added to the slot's display name.
    const qsizetype blank = part.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return QString();
    const QString word = part.left(blank).toUpper();
    for (int slot = 10; slot <= 150 && slot < int(s.ContactTypeNamesFr.size()); ++slot)
        if (!s.ContactTypeNamesFr[slot].isEmpty() && s.ContactTypeNamesFr[slot].toUpper() == word)
            return s.ContactTypeNames[slot] + part.mid(blank);
    return QString();
}

void ShowOrderInPurchaseOrderWindow(core::WindowHost& host, const QString& orderNumber)
{
    const QString name = QStringLiteral("POform");
    // A window already open is accepted even when its name is not registered.
    if (!core::Windows().has(name) && !host.FindChildWindow(name)) {
        core::ShowAvailableSoon();
        return;
    }
    QWidget* order = host.ShowChildWindow(name);
    if (!order)
        return;
    // Lets the window handle its waiting events before its controls are used. The number must be
    // written before the click, because the command reads it from the box.
    QCoreApplication::processEvents();
    if (auto* number = order->findChild<QLineEdit*>(QStringLiteral("TxtPOnumber")))
        number->setText(orderNumber);
    if (auto* show = order->findChild<QPushButton*>(QStringLiteral("CmdShowDetails")))
        show->click();
    order->raise();
}

void SetUpGrid(QTableView* grid, QAbstractItemView::SelectionBehavior behaviour,
               QAbstractItemView::SelectionMode mode)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(behaviour);
    grid->setSelectionMode(mode);
    grid->verticalHeader()->hide();
    grid->setStyleSheet(QStringLiteral("QTableView { selection-background-color: rgb(255, 255, "
                                       "192); selection-color: black; }"));
}

// Override cursors are stacked and one restore removes one of them, so this goes on until none is
// left.
void RestoreCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void HoldOrderNumber(QLineEdit* box)
{
    core::HoldWhole(box, QStringLiteral("PP-0000000"));
}

} // namespace quorvane::purchasing
