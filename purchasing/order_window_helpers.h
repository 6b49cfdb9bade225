#pragma once

#include <QAbstractItemView>
#include <QString>

class QLineEdit;
class QTableView;

namespace quorvane::core
{
struct SessionState;
class WindowHost;
} // namespace quorvane::core

namespace quorvane::purchasing
{

// A supplier's contact number as the receiving and payment windows label it: the contact
// type's display name and the contact's own number ("Fournisseur FS001" for the number "ACME
// Fournisseur FS001"); empty when the number holds no type word a slot knows.
QString SupplierTypeAndNumber(const core::SessionState& session, const QString& contactNumber);

// Shows the order in the purchase-order window through its entry command: the window shown,
// the number written into its TxtPOnumber and its CmdShowDetails pressed; the "available soon"
// notice where the window is not registered.
void ShowOrderInPurchaseOrderWindow(core::WindowHost& host, const QString& orderNumber);

// A grid of the purchasing windows: read-only, without row selectors, its highlighted cells
// drawn black on light yellow.
void SetUpGrid(QTableView* grid, QAbstractItemView::SelectionBehavior behaviour,
               QAbstractItemView::SelectionMode mode = QAbstractItemView::SingleSelection);

// An order number box wide enough for a whole order number ("PP-" and up to seven digits),
// however its window is squeezed.
void HoldOrderNumber(QLineEdit* box);

// The normal mouse pointer again, however many times the hourglass was set.
void RestoreCursor();

} // namespace quorvane::purchasing
