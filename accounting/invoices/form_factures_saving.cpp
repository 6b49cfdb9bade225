/*
 * Handles the buttons that write or print the invoice on screen: save, issue and print, cancel or
 * erase, and the note. SaveInvoice is the common path for saving and issuing: it moves the fields
 * into the logic, saves, and refreshes the window only on success. Printing an invoice still to be
 * issued stores the issue first and then writes the pages. Several buttons change role with their
 * caption or with the status label, so those texts are part of the control flow.
 */
#include "accounting/invoices/form_factures.h"

#include "accounting/invoices/form_factures_texts.h"
#include "accounting/invoices/frame_trx_detail.h"
#include "accounting/invoices/invoice_pages.h"
#include "accounting/lines/document_balance.h"
#include "admin/branches/form_succursale.h"
#include "core/data/server_call.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "shared_windows/calendar/form_calendar.h"
#include "shared_windows/printer/window_print.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/sticky_notes/sticky_note.h"
#include "shared_windows/user_output_folder.h"

#include "accounting/invoices/form_factures_helpers.h"
#include "core/values/typed_number.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace quorvane::accounting
{

namespace T = factures_texts;
using core::Money;
using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;
using core::Session;

using namespace factures_helpers;

// ---------------------------------------------------------------- saving

void FormFactures::tellOutcome(Outcome o, const core::BilingualText& failure)
{
    // The caller supplies the text for Failed, since that result is shared by saving, cancelling
    // and erasing; the other messages are the same for all of them.
    switch (o) {
    case Outcome::Failed:
        Tell(failure.in(lang()), MsgIcon::Critical);
        break;
    case Outcome::Duplicate:
        Tell(T::kDuplicateNumber.in(lang()), MsgIcon::Critical);
        break;
    case Outcome::NotHeld:
        Tell(core::MsgNumberTooLarge(), MsgIcon::Critical);
        break;
    case Outcome::ChangedMeanwhile:
        Tell(T::kChangedMeanwhile.in(lang()), MsgIcon::Critical);
        break;
    // ReadOnly has already shown its notice and Unknown was told when the answer was lost, so a
    // second message here would repeat them.
    default:
        break;
    }
}

bool FormFactures::SaveInvoice(bool issuing)
{
    // The logic saves its own members, not the fields, so without this the latest typing would be
    // missing from the batch.
    readHeader();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome o = logic_->save(issuing);
    QGuiApplication::restoreOverrideCursor();
    // A reserved number stays with the invoice for the retry.
    TxtTransaction_Number->setText(logic_->header.transactionNumber);
    if (o != Outcome::Done) {
        tellOutcome(o, T::kSaveFailed);
        return false;
    }
    // Saving resets the line states and turns zero quantities into 1, so the grid has to be laid
    // out again from the lines.
    gridDetailReset();
    showSaved();
    return true;
}

void FormFactures::cmdSave_Click()
{
    const QString l = lang();
    // An invoice with no lines and a zero total has nothing to store. It is shown as saved before
    // the caption is read, because the next test depends on that caption.
    if (logic_->lines.count() == 0 && Money::fromText(txtInvoice_Total->text()).isZero())
        showSaved();
    // The same button starts a new invoice once its caption begins with N, whatever the language.
    if (CmdSave->text().startsWith(QLatin1Char('N'))) {
        CmdNew_Click();
        return;
    }
    // The total on screen must equal the lines with their taxes: 100.00 against lines worth 115.00
    // is refused and nothing is sent.
    if (Money::fromText(txtInvoice_Total->text()) != logic_->totals().withTax) {
        Tell(T::kOutOfBalance.in(l), MsgIcon::Critical);
        return;
    }
    SaveInvoice(false);
}

void FormFactures::cmdPrintInvoice_Click()
{
    const QString l = lang();
    const Money total = Money::fromText(txtInvoice_Total->text());
    if (logic_->lines.count() == 0 && total.isZero()) {
        showSaved();
        CmdNew_Click();
        return;
    }
    if (total != logic_->totals().withTax) {
        Tell(T::kOutOfBalance.in(l), MsgIcon::Critical);
        return;
    }
    const bool noNumber = TxtTrx_Number->text().trimmed().isEmpty();
    // A day that does not exist, or one not written as yyyy-MM-dd, counts as missing.
    const bool noDate =
        !QDate::fromString(txtTrx_Date->text().trimmed(), QStringLiteral("yyyy-MM-dd")).isValid();
    if (noNumber || noDate) {
        Tell((noNumber && noDate ? T::kBothMissing
              : noNumber         ? T::kNumberMissing
                                 : T::kDateMissing)
                 .in(l),
             MsgIcon::Question);
        return;
    }
    // Only an invoice still to be issued is saved here, after a confirmation; with any other
    // status the button just prints again.
    const bool issuing = Within(LblStatut->text(), QStringLiteral(" À Émettre ToBeIssued"));
    if (issuing) {
        if (Tell(
                T::kIssueQuestion.in(l).arg(txtInvoice_Total->text(), logic_->customer.ContactName),
                MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
        // Kept so the label can go back if the issue is not stored.
        const QString before = LblStatut->text();
        QPalette red = cmdPrintInvoice->palette();
        red.setColor(QPalette::ButtonText, QColor(255, 0, 0));
        cmdPrintInvoice->setPalette(red);
        // Set before SaveInvoice, which starts by reading the screen into the header.
        setStatus(T::kStatusUnpaid.in(l));
        const bool stored = SaveInvoice(true);
        cmdPrintInvoice->setPalette(QPalette());
        // Pages are written only after the issue was stored.
        if (!stored) {
            // The invoice must not look issued when it is not, and the save caption lets the user
            // try again.
            setStatus(before);
            CmdSave->setText(T::kSaveCaption.in(l));
            return;
        }
    }
    templatePath_ = core::ProgramPath(Session().isFrench() ? QStringLiteral("FactureFormat.htm")
                                                           : QStringLiteral("InvoiceTemplate.htm"));
    // An issue made above is already stored at this point; a missing template stops only the
    // printing, and the button can be pressed again without issuing twice.
    if (!QFileInfo::exists(templatePath_)) {
        Tell(T::kTemplateMissing.in(l).arg(templatePath_), MsgIcon::Critical);
        return;
    }
    // The amounts are copied as text from the window, so the page carries the figures the user
    // sees; only the lines and the customer's name and address come from the logic.
    InvoicePageValues v;
    const CustomerSnapshot& c = logic_->customer;
    v.trxNumber = TxtTrx_Number->text();
    v.contactNumber = ContactOwnNumber(LblContactNumber->text());
    v.contactName = c.ContactName;
    v.addressA = c.AddressA;
    v.addressB = c.AddressB;
    v.addressC = c.AddressC;
    v.state = c.State;
    v.zip = c.Postal_Code;
    v.reason = txtReason->text();
    v.date = txtTrx_Date->text();
    v.subTotal = lblTotalNoTax->text();
    v.grandTotal = txtInvoice_Total->text();
    v.tax1 = lblTotalTax1->text();
    v.tax2 = lblTotalTax2->text();
    v.paid = txtPaidAmount->text();
    v.unpaid = txtUnpaidAmount->text();
    v.lines = logic_->lines.rows();
    QString error;
    const QStringList pages = WriteInvoicePages(
        templatePath_, shared_windows::UserOutputFolder(shared_windows::report_folders::kInvoices),
        Session().CurrentTeam, l, v, error);
    // No pages means the writing failed, with the reason in error.
    if (pages.isEmpty()) {
        Tell(T::kPageFailed.in(l).arg(error), MsgIcon::Critical);
        return;
    }
    // Raised for this one reload and lowered straight after, so a later opening is not taken for a
    // reload after printing.
    reloadAfterPrint_ = true;
    CmdShowDetails_Click();
    reloadAfterPrint_ = false;
    LetEventsRun();
    // Only the first page is opened here. Its title uses the number copied into v before the
    // reload.
    shared_windows::ShowHtmlReport(host(), pages.first(), InvoiceTitle(l, v.trxNumber));
}

void FormFactures::CmdCancelCheck_Click()
{
    const QString l = lang();
    const RegisterTraits& traits = Traits(RegisterKind::Invoices);
    // Taken once at the start, so the steps below cannot change which action the user pressed.
    const QString caption = CmdCancelCheck->text();
    // The logic checks this as well; doing it here spares a read-only user a confirmation that
    // leads nowhere.
    if (Session().CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return;
    }
    // A save with an unknown outcome may have created or changed the row that cancel and erase
    // address by its ID, so it has to be settled first.
    if (!settledFirst())
        return;
    readHeader();
    if (caption == traits.cancelCaption.in(l)) {
        if (Tell(T::kCancelQuestion.in(l).arg(txtInvoice_Total->text(),
                                              logic_->customer.ContactName),
                 MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
        const Outcome o = logic_->cancel();
        // On failure the invoice stays on screen with its status unchanged.
        if (o != Outcome::Done) {
            tellOutcome(o, T::kChangeFailed);
            return;
        }
        setStatus(T::kStatusCancelled.in(l));
        txtUnpaidAmount->setText(QStringLiteral("0.00"));
    } else if (caption == traits.eraseCaption.in(l)) {
        if (Tell(
                T::kEraseQuestion.in(l).arg(txtInvoice_Total->text(), logic_->customer.ContactName),
                MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
        const Outcome o = logic_->erase();
        if (o != Outcome::Done) {
            tellOutcome(o, T::kChangeFailed);
            return;
        }
        setStatus(T::kStatusErased.in(l));
    }
    // Reached after a cancel or an erase, and also when the caption is neither of the two, in
    // which case the button just starts a new invoice.
    CmdNew_Click();
}

void FormFactures::cmdSaveYellowSticker_Click()
{
    SaveYellowSticker(txtYellowSticker->text());
}

bool FormFactures::SaveYellowSticker(const QString& text)
{
    // The field is set first because the text may come from a caller other than the field itself;
    // both then show the same note.
    txtYellowSticker->setText(text);
    const Outcome o = logic_->saveNote(text);
    // Only Failed gets a message, as a read-only user has already had the notice. The result is
    // true only if the note was stored.
    if (o == Outcome::Failed)
        Tell(T::kNoteFailed.in(lang()), MsgIcon::Critical);
    return o == Outcome::Done;
}

void FormFactures::CmdPrintScreen_Click()
{
    printScreen();
}

void FormFactures::printScreen()
{
    shared_windows::PrintWindowImage(*this, shared_windows::report_folders::kInvoices);
}

} // namespace quorvane::accounting
