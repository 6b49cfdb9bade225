// The reconciliation panel: what a click on a listed cheque does, and the selection's actions.
#include "accounting/cheques/form_cheques.h"

#include "accounting/cheques/form_cheques_texts.h"
#include "accounting/registers/invoice_document.h"
#include "core/ui/recordset_model.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "core/values/write_refusal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace quorvane::accounting
{

namespace T = cheques_texts;
using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;
using core::Session;

// The first ten characters of the entry are the length of a date such as 2024-03-31; whatever
// follows them in the list is dropped.
QString FormCheques::monthEnd() const
{
    return ListDates->currentText().left(10);
}

void FormCheques::ShowEffectiveDate()
{
    const QString l = lang();
    // Only cashing and cancelling are recorded as of a month end, so the date list is hidden for
    // viewing and putting back. With the view option chosen, the button keeps its last caption.
    const bool dated = OptionEncaisser->isChecked() || OptionAnnuler->isChecked();
    ListDates->setVisible(dated);
    lblListdates->setVisible(dated);
    if (OptionEncaisser->isChecked())
        CmdAdvanced->setText(T::kCashSelection.in(l));
    else if (OptionAnnuler->isChecked())
        CmdAdvanced->setText(T::kCancelSelection.in(l));
    if (OptionCirculer->isChecked())
        CmdAdvanced->setText(T::kPutBackSelection.in(l));
}

// Switches the grid between acting on one click and building a selection for the action button.
// Entering the mode also picks an action that suits the list shown, and leaving it clears the
// selection so that no rows stay marked for a later action.
void FormCheques::CheckMultipleMode_Click()
{
    const QString entry = ComboListType->currentText();
    // Each string joins the French and English labels of the lists, so one test serves both
    // languages. The leading space belongs to the labels.
    const bool outstanding = Within(entry, QStringLiteral(" En Circulation NotCashed"));
    const bool settled = Within(entry, QStringLiteral(" Encaissé Annulé Cashed Cancelled"));
    if (CheckMultipleMode->isChecked()) {
        txtFindCheckNumber->hide();
        lblFindCheckNumber->hide();
        gridTransactions->setSelectionMode(QAbstractItemView::ExtendedSelection);
        CmdAdvanced->show();
        OptionVisionner->setEnabled(false);
        // Cashing is the default for outstanding cheques, but a cancel option already chosen is
        // kept.
        if (outstanding && !OptionAnnuler->isChecked())
            OptionEncaisser->setChecked(true);
        // Cheques already cashed or cancelled can only be put back in circulation from here, so
        // the other two actions are disabled while the mode is on.
        if (settled) {
            OptionCirculer->setChecked(true);
            OptionAnnuler->setEnabled(false);
            OptionEncaisser->setEnabled(false);
        }
        return;
    }
    txtFindCheckNumber->show();
    lblFindCheckNumber->show();
    gridTransactions->setSelectionMode(QAbstractItemView::SingleSelection);
    CmdAdvanced->hide();
    OptionVisionner->setEnabled(true);
    gridTransactions->clearSelection();
    if (settled)
        OptionAnnuler->setEnabled(true);
}

// Acts on one clicked cheque according to the chosen option: view it, put it back, cash it or
// cancel it. The row is read into a ChequeRow before the store is called, because afterAction may
// replace the recordset behind the grid.
void FormCheques::gridTransactions_Click(int row)
{
    // The flag has to be raised before this call and is lowered at once, so one click leads to one
    // action and a call without a click does nothing.
    if (!transactionsGridClicked_)
        return;
    transactionsGridClicked_ = false;
    // In multiple-selection mode a click builds the selection; the action button acts on it.
    if (CheckMultipleMode->isChecked() || CheckMultiplePrint->isChecked())
        return;
    if (row < 0 || row >= listModel_->rowCount())
        return;
    const core::RowReader r = listModel_->row(row);
    if (OptionVisionner->isChecked()) {
        // Viewing starts with no current transaction; showCheque is then given the row's own id,
        // even when the transaction number is shared.
        TransactionID = 0;
        TxtTransaction_Number->setText(r.text(QStringLiteral("Transaction_Number")));
        ChequeInvoiceFilter = r.value(QStringLiteral("Invoice_Number"));
        if (TxtTransaction_Number->text().isEmpty())
            return;
        gridTransactions->selectRow(row);
        QCoreApplication::processEvents();
        // Several cheques can carry one order's number: the row clicked is the one shown, under
        // its own invoice number.
        showCheque(ChequeRowAt(r.recordset(), r.row()).id);
        return;
    }
    const ChequeRow cheque = ChequeRowAt(r.recordset(), r.row());
    TransactionID = cheque.id;
    // The read-only user's click writes nothing and tells nothing.
    if (core::IsReadOnlyUser(Session()))
        return;
    // Override cursors stack in Qt, so each set needs its restore. The dialogs below lift the wait
    // cursor and put it back, which keeps the final restore in balance.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // These are the conditions of the last search, not the filters as they stand now.
    const cheque_sql::ListParams& list = logic_->listShown();
    const QString end = monthEnd();
    if (OptionCirculer->isChecked()) {
        afterAction(logic_->store().putBack(list, sortColumn(), sortDescending(), cheque));
    } else if (OptionEncaisser->isChecked()) {
        const ChequeGuard g = GuardCash(cheque, end);
        // Only Allowed starts as true. A cheque not yet printed at the month end leaves it false
        // after the warning, and a conflict with the cheque's date leaves the decision to the
        // user's answer.
        bool go = g == ChequeGuard::Allowed;
        if (g == ChequeGuard::RefusedNotYetPrinted) {
            QGuiApplication::restoreOverrideCursor();
            core::ShowMessage(T::kCashBeforePrint.arg(cheque.printedDate), MsgIcon::Warning);
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        } else if (g == ChequeGuard::AskChequeDate) {
            QGuiApplication::restoreOverrideCursor();
            go = core::ShowMessage(T::kCashBeforeDate.arg(cheque.chequeDate, end), MsgIcon::Warning,
                                   MsgButtons::YesNo) == MsgAnswer::Yes;
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        }
        if (go)
            afterAction(logic_->store().cash(list, sortColumn(), sortDescending(), cheque, end));
    } else if (OptionAnnuler->isChecked()) {
        // Cancelling is stopped only by the print date. Unlike cashing, it asks no question about
        // the cheque's own date.
        if (GuardCancel(cheque, end) == ChequeGuard::RefusedNotYetPrinted) {
            QGuiApplication::restoreOverrideCursor();
            core::ShowMessage(T::kCancelBeforePrint.arg(cheque.printedDate), MsgIcon::Warning);
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            afterAction(logic_->store().cancel(list, sortColumn(), sortDescending(), cheque, end));
        }
    }
    gridTransactions->clearSelection();
    QGuiApplication::restoreOverrideCursor();
}

// Applies the chosen option to all selected cheques in one store call. With nothing selected, no
// call is made, but multiple mode still ends.
void FormCheques::CmdAdvanced_Click()
{
    if (core::IsReadOnlyUser(Session())) {
        core::ShowReadOnlyNotice();
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QList<ChequeRow> rows;
    // The rows are copied out first, since afterAction can replace the model's recordset and with
    // it the rows these indexes point to. TransactionID ends up as the id of the last row copied.
    for (const QModelIndex& i : gridTransactions->selectionModel()->selectedRows()) {
        const core::RowReader r = listModel_->row(i.row());
        rows << ChequeRowAt(r.recordset(), r.row());
        TransactionID = rows.back().id;
    }
    if (!rows.isEmpty()) {
        const cheque_sql::ListParams& list = logic_->listShown();
        ChequeRegister& store = logic_->store();
        if (OptionCirculer->isChecked())
            afterAction(store.putBackSelection(list, sortColumn(), sortDescending(), rows));
        else if (OptionEncaisser->isChecked())
            afterAction(
                store.cashSelection(list, sortColumn(), sortDescending(), rows, monthEnd()));
        else if (OptionAnnuler->isChecked())
            afterAction(
                store.cancelSelection(list, sortColumn(), sortDescending(), rows, monthEnd()));
    }
    // Cleared after the action, because leaving the mode empties the selection the action was
    // built from.
    CheckMultipleMode->setChecked(false);
    QGuiApplication::restoreOverrideCursor();
}

// Expects exactly one wait cursor to be set by the caller and leaves one set on every path. A
// refused write shows the read-only notice and leaves the list as it was.
void FormCheques::afterAction(const ChequeAction& action)
{
    if (action.refused != core::WriteRefusal::None) {
        QGuiApplication::restoreOverrideCursor();
        core::ShowReadOnlyNotice();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    // Rows that came back are shown even when the action failed, so the grid follows what is
    // stored. Without rows the previous list stays.
    if (action.rows)
        listModel_->setRecordset(*action.rows);
    gridTransactionsReset();
    // A failure takes precedence over the count: with ok false and two cheques unchanged, only the
    // failure is told. With ok true and two unchanged, the warning gives the number 2.
    if (!action.ok || action.notChanged > 0) {
        QGuiApplication::restoreOverrideCursor();
        if (!action.ok)
            core::ShowMessage(T::kActionFailed.in(lang()), MsgIcon::Critical);
        else
            core::ShowMessage(T::kNotChanged.in(lang()).arg(action.notChanged), MsgIcon::Warning);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

} // namespace quorvane::accounting
