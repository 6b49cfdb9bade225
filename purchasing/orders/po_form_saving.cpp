// The purchase-order window's saving: the header and line statements, the batch and what a
// failed save keeps.
#include "purchasing/orders/po_form.h"

#include "admin/branches/form_succursale.h"
#include "contacts/card/contact_card_entry.h"
#include "core/data/server_call.h"
#include "core/ui/field_leaving.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/date_refusal.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "purchasing/inventory/inventory_frm.h"
#include "purchasing/inventory/inventory_frm_helpers.h"
#include "purchasing/orders/po_form_helpers.h"
#include "purchasing/orders/po_form_texts.h"
#include "purchasing/purchasing_session.h"
#include "purchasing/store_calls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>

namespace quorvane::purchasing
{

using core::ColumnFormat;
using core::ColumnSpec;
using core::FieldValue;
using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;
using core::Session;
using inventory_helpers::kBlack;
using inventory_helpers::kBlue;
using inventory_helpers::kRed;
using inventory_helpers::setTextColour;
namespace T = po_texts;

using namespace po_form_helpers;

// Builds the batch that writes the order's header, reading the labels and boxes as they stand, so
// a caller must put new values on screen before calling. The line statements go into the same
// saveBatch call as the header statement. Nothing is sent here; runBatch does that.
core::SqlBatch POform::headerSave(const POTotals& totals, bool firstLine,
                                  const core::SqlBatch& lineStatements)
{
    core::SessionState& s = Session();
    const QString stamp = saveStamp();
    const ItemDecimal amount = totals.noTax.rounded(2);
    POColumns c = {
        {QStringLiteral("LastUpdatedDate"), stamp},
        {QStringLiteral("LastUpdatedBy"), s.CurrentUserID},
        {QStringLiteral("MachineID"), s.SessionMachineID},
        {QStringLiteral("Revision"),
         qint64(ItemDecimal::parse(LblRevision->text()).rounded(0).toDouble())},
        {QStringLiteral("ContactName"), LblContactName->text().trimmed()},
        {QStringLiteral("AddressA"), LblAddressA->text().trimmed()},
        {QStringLiteral("AddressB"), LblAddressB->text().trimmed()},
        {QStringLiteral("AddressC"), LblAddressC->text().trimmed()},
        {QStringLiteral("State"), LblState->text().trimmed()},
        {QStringLiteral("Postal_Code"), lblZip->text().trimmed()},
        {QStringLiteral("Country"), lblCountry->text().trimmed()},
        {QStringLiteral("Langue"), lblLangue->text().trimmed()},
        {QStringLiteral("Succursale"), lblSuccursale0->text().trimmed()},
        {QStringLiteral("Invoice_Amount"), amount.bound()},
        {QStringLiteral("Invoice_TPS"), totals.tax1.bound()},
        {QStringLiteral("Invoice_TVP"), totals.tax2.bound()},
        {QStringLiteral("Invoice_Total"), totals.withTax().bound()},
        {QStringLiteral("Currency"), LblDevise->text()},
    };
    // The column joins the statement only when the label holds text that IsSqlDate accepts.
    // Otherwise it is left out, so unusable text is never sent as a date.
    if (core::IsSqlDate(LblPO_Date->text()))
        c.append({QStringLiteral("Trx_Date"), LblPO_Date->text()});
    c.append({QStringLiteral("Status"), LblStatus->text()});
    // A list left as it was shown keeps what the header holds, even a value the list lacks.
    const auto listValue = [](QComboBox* box) {
        // Equal to savedOf means the person chose nothing else, so the StoredValue property is
        // sent rather than the visible text.
        return box->currentText() == savedOf(box) ? box->property("StoredValue").toString()
                                                  : box->currentText();
    };
    c.append({QStringLiteral("PaymentTerms"), cut(listValue(ComboPaymentTerms), 50)});
    c.append({QStringLiteral("Shipped_Via"), cut(listValue(ComboShipVia), 50)});
    c.append({QStringLiteral("ContactPerson"), cut(TxtContactPerson->text(), 50)});
    c.append({QStringLiteral("FAB"), cut(TxtFAB->text(), 50)});
    c.append({QStringLiteral("Requisition_By"), cut(listValue(cmbRequisition_By), 50)});
    // This date, the requisition number and the reason are sent only while marked red.
    // ResetToBlack clears the marks after a written save, so the next save leaves them out unless
    // they are edited again.
    if (isRed(TxtRequisition_Date))
        c.append({QStringLiteral("Requisition_Date"), cut(TxtRequisition_Date->text(), 50)});
    if (isRed(TxtRequisition_Number))
        c.append({QStringLiteral("Requisition_Number"), cut(TxtRequisition_Number->text(), 50)});
    if (isRed(TxtReason))
        c.append({QStringLiteral("Reason"), TxtReason->text()});
    // Only the save that carries a new order's first line sets the record type; UpdatePO passes
    // false.
    if (firstLine)
        c.append({QStringLiteral("RecordType"), QStringLiteral("PO")});
    // In AJOUTER mode the number comes from reservedNumber_, not from the box. settledFirst has to
    // change the mode, the box and the reserved number together for this choice to stay right.
    const QString number =
        txtMode->text() == QLatin1String("AJOUTER") ? reservedNumber_ : TxtPOnumber->text();
    const POStore store(s);
    // shownStatus_ is the status last known to be stored, while the Status column holds the
    // label's. They differ during an issue: shownStatus_ is still kStored when the column already
    // says kIssued.
    return store.saveBatch(number, shownStatus_, lineStatements,
                           store.headerSaveStatement(number, shownStatus_, c));
}

QString POform::saveStamp() const
{
    // Uses the server's clock, so the stamp does not depend on this machine's time. Without an AP
    // marker hh runs from 00 to 23: five past three in the afternoon gives 15:05:00.
    return core::ServerNow(Session()).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Finds out what became of an earlier save before another is sent. False means it is still unknown
// and the caller must send nothing. True means the way is free, whether or not that save was
// stored. storedLine is written only when a line was stored, so the caller sets its starting
// value.
bool POform::settledFirst(int* storedLine)
{
    if (!pending_.isPending())
        return true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const core::PendingSave::Settled settled =
        pending_.settleFirst(Session(), QStringLiteral("UpdatePO"));
    QGuiApplication::restoreOverrideCursor();
    if (settled == core::PendingSave::Settled::StillUnknown)
        return false;
    // Both notes are taken and cleared only once the outcome is known. The return above leaves
    // them in place for the next attempt.
    const int line = std::exchange(pendingLine_, 0);
    const QString order = std::exchange(pendingOrder_, QString());
    if (settled != core::PendingSave::Settled::Stored || line == 0)
        return true;
    // The new order it numbered is stored with its first line: shown as a stored order.
    if (!order.isEmpty() && txtMode->text() == QLatin1String("AJOUTER")) {
        // Kept equal to the label, because the next headerSave passes it as the status the order
        // had.
        shownStatus_ = po_status::kStored;
        LblStatus->setText(po_status::kStored);
        LblStatusDate->setText(QString::fromUtf8("mémorisé le"));
        LblPO_Date->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        cmdSave->setText(T::kIssue.french);
        // The number must be in the box before the mode leaves AJOUTER, since headerSave reads the
        // box from then on.
        setSaved(TxtPOnumber, order);
        txtMode->setText(QStringLiteral("ÉDITER"));
        reservedNumber_.clear();
        cmdSave->show();
        LblPO_Date->show();
    }
    // Runs for new and existing orders alike, so the grid includes the line that was stored.
    reloadLines();
    if (storedLine)
        *storedLine = line;
    return true;
}

// Hands write the same pending_ that settledFirst examines before the next save.
POform::SaveOutcome POform::runBatch(const core::SqlBatch& batch, bool countMustBeOne)
{
    return POStore(Session()).write(batch, countMustBeOne, pending_);
}

// Tells the person why a save was not written. Except for Stale, the boxes keep what was typed.
void POform::afterFailedSave(SaveOutcome outcome)
{
    QGuiApplication::restoreOverrideCursor();
    if (outcome == SaveOutcome::ReadOnly) {
        core::ShowReadOnlyNotice();
    } else if (outcome == SaveOutcome::Failed) {
        core::ShowMessage(T::kSaveFailed.text(), MsgIcon::Critical);
    } else if (outcome == SaveOutcome::Stale) {
        core::ShowMessage(T::kChangedElsewhere.text(), MsgIcon::Warning);
        // Once: the order shown again may itself find its totals to store.
        if (!reshowing_) {
            // Held during showOrder so that a save started from there, if it is Stale too, shows
            // its message but does not show the order again and recurse.
            reshowing_ = true;
            showOrder(TxtPOnumber->text());
            reshowing_ = false;
        }
    }
}

// Saves the header alone. The totals are recomputed first because totalsNow is read straight
// after, and afterHeaderSaved runs only on Written, so any other outcome leaves the red marks and
// shownStatus_ alone.
POform::SaveOutcome POform::UpdatePO()
{
    if (Session().CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return SaveOutcome::ReadOnly;
    }
    // Nothing of this change is sent while an earlier save cannot be told (the person was told).
    if (!settledFirst())
        return SaveOutcome::Failed;
    ComputeTaxesAndTotals();
    const SaveOutcome out = runBatch(headerSave(totalsNow(), false), true);
    if (out != SaveOutcome::Written) {
        afterFailedSave(out);
        return out;
    }
    afterHeaderSaved();
    QGuiApplication::restoreOverrideCursor();
    return out;
}

// Brings the window in line with what was just stored. A requester typed by hand is added to both
// the header's list and ComboRequerant. Names are compared trimmed, so "Roy " does not add a
// second "Roy".
void POform::afterHeaderSaved()
{
    shownStatus_ = LblStatus->text();
    ResetToBlack();
    const QString requester = cmbRequisition_By->currentText().trimmed();
    bool listed = false;
    for (int i = 0; i < cmbRequisition_By->count(); ++i)
        listed = listed || cmbRequisition_By->itemText(i).trimmed() == requester;
    if (!listed) {
        cmbRequisition_By->addItem(requester);
        ComboRequerant->addItem(requester);
    }
}

void POform::headerListChosen(QComboBox* box)
{
    // A new order is not saved from here; its header goes out with its first line. Loading is
    // tested so that filling the lists does not trigger saves.
    const QString status = LblStatus->text();
    if (Loading || (status != po_status::kStored && status != po_status::kIssued))
        return;
    if (box->currentText() != savedOf(box))
        UpdatePO();
}

void POform::headerBoxLeft(QLineEdit* box)
{
    if (Loading || box->text() == savedOf(box))
        return;
    const QString status = LblStatus->text();
    // The contact person can be saved in any status but new and closed, though only when marked
    // red. The other boxes need stored or issued.
    if (box == TxtContactPerson) {
        if (status != po_status::kNew && status != po_status::kClosed && isRed(box))
            UpdatePO();
        return;
    }
    if (status == po_status::kStored || status == po_status::kIssued)
        UpdatePO();
}

void POform::leaveRequisitionDate()
{
    const QString t = TxtRequisition_Date->text().trimmed();
    if (t.isEmpty())
        return;
    // Today's date is passed as the reference for completing a shortened entry. The result must
    // then be a real calendar day: 2023-02-30 has the right shape but is refused.
    const QString expanded = ExpandOrderDate(t, QDate::currentDate());
    if (!QDate::fromString(expanded, QStringLiteral("yyyy-MM-dd")).isValid()) {
        core::RefuseField(TxtRequisition_Date,
                          core::DateRefusal(Session().MsgInvalidDate, t, Session().isFrench()));
        return;
    }
    // The full date goes into the box before headerBoxLeft compares it with the saved text, so a
    // short form of the date already saved sends nothing.
    TxtRequisition_Date->setText(expanded);
    headerBoxLeft(TxtRequisition_Date);
}

// Issues a stored order. It refuses while a line edit is open, and continues past the printing
// question only on No.
void POform::cmdSave_Click()
{
    if (busy())
        return;
    if (CmdLineUpdate->isVisible() && CmdLineUpdate->isEnabled()) {
        core::ShowMessage(T::kUnsavedLine.text(), MsgIcon::Critical);
        return;
    }
    // The button's caption serves as its state. Once it reads kPrint, another click ends here.
    if (cmdSave->text() != T::kIssue.french && cmdSave->text() != T::kIssue.english)
        return;
    if (core::ShowMessage(T::kPrintFirst.text(), MsgIcon::Question, MsgButtons::YesNoCancel) !=
        MsgAnswer::No)
        return;
    // The read-only user's issue leaves the order on screen as it was.
    if (Session().CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return;
    }
    // Taken before the labels change, in the order the restore below reads them: status, status
    // date, order date, button caption.
    const QString before[4] = {LblStatus->text(), LblStatusDate->text(), LblPO_Date->text(),
                               cmdSave->text()};
    // These labels are set before UpdatePO because headerSave takes the status and date from them.
    LblStatus->setText(po_status::kIssued);
    LblStatusDate->setText(T::kIssuedOn.french);
    LblPO_Date->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    cmdSave->setText(T::kPrint.french);
    // Only Failed puts the old labels back. After Stale, afterFailedSave has shown the order
    // again, and restoring would overwrite that with older text.
    if (UpdatePO() == SaveOutcome::Failed) {
        LblStatus->setText(before[0]);
        LblStatusDate->setText(before[1]);
        LblPO_Date->setText(before[2]);
        cmdSave->setText(before[3]);
    }
}

} // namespace quorvane::purchasing
