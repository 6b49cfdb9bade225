// The cheque window's document commands: a new cheque and its payee, the save, cancel and
// erase, the sticky note and the screen print.
#include "accounting/cheques/form_cheques.h"

#include "accounting/cheques/cheque_line_grid.h"
#include "accounting/cheques/form_cheques_helpers.h"
#include "accounting/invoices/frame_trx_detail.h"
#include "accounting/lines/detail_lines_grid.h"
#include "accounting/payee_frame.h"
#include "accounting/registers/invoice_document.h"
#include "admin/branches/form_succursale.h"
#include "contacts/card/contact_card_entry.h"
#include "core/data/row_reader.h"
#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"
#include "core/values/typed_number.h"
#include "core/values/value_routines.h"
#include "shared_windows/printer/window_print.h"
#include "shared_windows/sticky_notes/sticky_note.h"
#include "shared_windows/user_output_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

namespace quorvane::accounting
{

using namespace cheque_doc_helpers;
using core::Money;
using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;
using core::Session;

// Carries out the commands on the cheque document: a blank cheque, the choice of its payee, the
// save, the cancel or erase, and the note. The blank state made by CmdNew_Click is the common
// starting point: a search with one match, a save that turns into a new cheque, and a stored
// cancel or erase click CmdNew to reach it. A payee goes into LblContactNumber first, then the
// label's change is run, then the rest of the contact is filled in. The store answers a write with
// a ChequeOutcome, and the new status is shown only on Done.
bool FormCheques::writeRefused() const
{
    // The user id is tested before the right, so this user gets the read-only notice even when the
    // profile holds the cheques right.
    if (Session().CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return true;
    }
    // False means that the write may go on. On true the user has already been told why, so callers
    // just return.
    if (mayWriteCheques())
        return false;
    Tell(D::kNoChequeRight.in(lang()), MsgIcon::Critical);
    return true;
}

// ---------------------------------------------------------------- a new cheque

void FormCheques::CmdNew_Click()
{
    const QString l = lang();
    // Tested before anything is cleared, so a refusal leaves the cheque on screen as it was.
    if (!mayWriteCheques()) {
        Tell(D::kNoChequeRight.in(l), MsgIcon::Critical);
        return;
    }
    if (!settledFirst())
        return;
    // Nothing of the cheque shown is carried over.
    payee_ = PayeeSnapshot{};
    // An empty row stands for a cheque with nothing stored. While it is empty SaveYellowSticker
    // finds no number and returns false.
    transactionsRow_ = core::Recordset{};
    LblContactNumber->clear();
    // A QLabel sends no signal when its text changes, so the change handler has to be called by
    // hand after each write to this label.
    LblContactNumber_Change();
    gridContacts->hide();
    FramePayTo->show();
    shared_windows::HideStickyNote(host(), shared_windows::StickyKind::Cheque);
    setWindowTitle(D::kNewCaption.in(l));
    LetEventsRun();
    // The chooser opens only when the session has no branch and a branch contact type is set.
    // exec() blocks until it closes, so txtSuccursale further down takes whatever branch the
    // session holds by then.
    if (Session().SessionBranch.isEmpty() && !Session().BranchContactType.isEmpty()) {
        admin::FormSuccursale chooser(host(), this);
        chooser.exec();
    }
    LblStatutLbl->hide();
    LblStatut->hide();
    // A status is set although its labels are hidden, because the line editor's status source goes
    // on reading LblStatut's text.
    setStatus(D::kInvisible);
    CmdCancelCheck->hide();
    CheckManualCheck->setChecked(false);
    CheckManualCheck->hide();
    cmdSave->hide();
    lblSuccursale0->hide();
    txtSuccursale->hide();
    txtSuccursale->setText(Session().SessionBranch);
    lineGrid_->pick()->clearHighlight();
    // The last entry becomes current: with four types that is index 3. An empty combo is left
    // alone.
    if (ComboContactType->count() > 0)
        ComboContactType->setCurrentIndex(ComboContactType->count() - 1);
    LblComboBanqueName->clear();
    LblComboBanqueName->hide();
    ComboBanqueName->hide();
    // Zero means no stored cheque. SaveYellowSticker uses the same value when there is no row.
    TransactionID = 0;
    TxtTransaction_Number->clear();
    for (QLabel* t : {LblTrx_Printed_Date, LblTrx_Cashed_Date, lblTotalNoTax, lblTotalTax1,
                      lblTotalTax2, lblTotalWithTax})
        t->clear();
    // The flag spans the writes to the number, reason, amount and date boxes, so that code which
    // reads it can tell them from the user's typing. A new write to one of these boxes belongs
    // inside the span.
    isLoading_ = true;
    TxtTrx_Number->hide();
    TxtTrx_Number->clear();
    TxtTrx_Number->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    LblTrx_Number->hide();
    lblReason->hide();
    TxtReason->hide();
    TxtReason->clear();
    lblInvoice_Total->hide();
    txtInvoice_Total->setText(QStringLiteral("0.00"));
    // The amount is kept twice, as the box's text and as its tag, and both must start out equal.
    txtInvoice_Total->setProperty("tag", QStringLiteral("0.00"));
    txtInvoice_Total->hide();
    lblTrx_Date->hide();
    // The box starts with words, "print date" in English, so its text cannot be taken for a date
    // without a check.
    txtTrx_Date->setText(D::kPrintDate.in(l));
    txtTrx_Date->hide();
    isLoading_ = false;
    TxtFindBeneficiaire->clear();
    TxtFindNumero->clear();
    FrameTrxDetail_->CmdEffacerImputation->hide();
    FrameFind->hide();
    FrameDetail->show();
    FrameTrxDetail_->TxtInvoice_Date->clear();
    LblMessage->clear();
    FrameTrxDetail_->CmdCancel->show();
    // The line editor is emptied through its own cancel button, so that the button's handler runs.
    // click() has no effect on a disabled button.
    FrameTrxDetail_->CmdCancel->click();
    FrameTrxDetail_->hide();
    // The flag is set first and ApplyLocking follows, the same order as after the save of a manual
    // cheque.
    DocumentLocked = false;
    ApplyLocking();
    // The lines and the picked row are emptied before the grid is reset, so the reset finds
    // nothing of the former cheque.
    lines_ = DetailLines{};
    pickedRow_ = 0;
    gridDetailReset();
    LetEventsRun();
    ComboContactType->setFocus();
}

// Makes the contact whose number is in LblContactNumber the payee. The number comes in through the
// label, not as an argument, so a caller writes the label and then clicks the button. When the
// payee is accepted, the header boxes and the save button that CmdNew_Click hid are shown again;
// when it is refused, they stay as they are.
void FormCheques::CmdResetContactInformation_Click()
{
    // The caller has just written the payee's number: the label's change runs first.
    LblContactNumber_Change();
    // The entry others drive takes only a contact of the team of a type the user may pay.
    const std::optional<PayeeSnapshot> p = store_.payee(LblContactNumber->text());
    const QList<AllowedType>& allowed = logic_->allowed();
    // Types are compared by their French name whatever the window's language. An unknown number is
    // refused, and with an empty list of allowed types none_of is true, so each payee is refused.
    if (!p || std::none_of(allowed.begin(), allowed.end(),
                           [&p](const AllowedType& t) { return t.french == p->ContactType; })) {
        // The label's change runs a second time, now for an empty number, so that what it did for
        // the refused contact does not stand.
        LblContactNumber->clear();
        LblContactNumber_Change();
        return;
    }
    ResetContactInformation();
    FrameTrxDetail_->CmdCancel->click();
    for (QWidget* w : std::initializer_list<QWidget*>{
             LblTrx_Number, TxtTrx_Number, lblInvoice_Total, txtInvoice_Total, lblTrx_Date,
             txtTrx_Date, lblReason, TxtReason})
        w->show();
    cmdSave->setText(newChequeCaption());
    cmdSave->show();
    LetEventsRun();
    txtInvoice_Total->setFocus();
}

// Fills the payee grid from the type and the two typed parts, then goes by the number of rows.
// None sends the user back to the box typed in, one becomes the payee at once, and several leave
// the grid open on its first row.
void FormCheques::CmdFindBeneficiaire_Click()
{
    // Qt stacks override cursors, so each way out must restore this one exactly once. The
    // single-match path does it before CmdNew, which may open a dialog.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    FramePayTo->hide();
    gridContacts->show();
    const int at = ComboContactType->currentIndex();
    const QList<AllowedType>& allowed = logic_->allowed();
    // An index outside the allowed list, such as -1 for an empty combo, gives an empty type
    // instead of a read past the end.
    const QString french = at >= 0 && at < allowed.size() ? allowed[at].french : QString();
    // The payee grid sorts its own rows, apart from the register's list.
    SetPayeeColumns(
        *contactModel_, [this](const QString& fr) { return typeShown(fr); }, 3000);
    // Paged: the first screen shows without reading every contact of the type.
    if (!payeeSearch_.findInto(*contactModel_, french, TxtFindBeneficiaire->text().trimmed(),
                               TxtFindNumero->text().trimmed()))
        contactModel_->setRecordset(core::Recordset{});
    // Reached after a failed search too. The model then holds an empty recordset, so the count is
    // 0 and no row of an earlier search can be picked.
    contactModel_->applyTo(*gridContacts);
    // Filling the grid and selecting its first row can move the selection without the user. While
    // the flag is down gridContacts_Pick ignores such moves.
    payeePickArmed_ = false;
    const int count = contactModel_->rowCount();
    if (count == 0) {
        // When a box was typed in, it comes back with its text selected, ready to be typed over.
        // Otherwise the empty grid stays open.
        QLineEdit* typed = PayeeFieldTyped(TxtFindNumero, TxtFindBeneficiaire);
        QGuiApplication::restoreOverrideCursor();
        if (typed) {
            FramePayTo->show();
            gridContacts->hide();
            typed->selectAll();
            typed->setFocus();
        } else {
            gridContacts->setFocus();
        }
        return;
    }
    if (count == 1) {
        // The number is copied out before CmdNew runs, so the payee no longer depends on the grid
        // or its model.
        const QString number = contactModel_->row(0).text(QStringLiteral("ContactNumber"));
        QGuiApplication::restoreOverrideCursor();
        CmdNew->click();
        FramePayTo->show();
        gridContacts->hide();
        LblContactNumber->setText(number);
        LblContactNumber_Change();
        // The match takes the same route as a payee handed in by other code, including the test on
        // allowed types.
        CmdResetContactInformation->click();
        FrameTrxDetail_->CmdCancel->click();
        txtInvoice_Total->setFocus();
        return;
    }
    gridContacts->setFocus();
    gridContacts->selectRow(0);
    QGuiApplication::restoreOverrideCursor();
}

// Takes the grid's current row as the payee. The first call spends the flag, so a second event
// from the same pick does nothing.
void FormCheques::gridContacts_Pick()
{
    if (!payeePickArmed_)
        return;
    payeePickArmed_ = false;
    const int row = gridContacts->currentIndex().row();
    // With no current row, currentIndex() is invalid and its row is -1.
    if (row < 0 || row >= contactModel_->rowCount())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    FramePayTo->show();
    gridContacts->hide();
    LblContactNumber->setText(contactModel_->row(row).text(QStringLiteral("ContactNumber")));
    LblContactNumber_Change();
    ResetContactInformation();
    FrameTrxDetail_->CmdCancel->click();
    for (QWidget* w :
         std::initializer_list<QWidget*>{LblTrx_Number, TxtTrx_Number, lblInvoice_Total,
                                         txtInvoice_Total, lblTrx_Date, txtTrx_Date})
        w->show();
    LetEventsRun();
    txtInvoice_Total->setFocus();
    QGuiApplication::restoreOverrideCursor();
}

void FormCheques::CmdFiche_Click()
{
    if (LblContactNumber->text().isEmpty())
        return;
    contacts::OpenContactCard(host(), LblContactNumber->text());
}

// ---------------------------------------------------------------- the save

void FormCheques::cmdSave_Click()
{
    const QString l = lang();
    if (writeRefused())
        return;
    // The facts are gathered first and DecideChequeSave picks one step from them. Only Save, and
    // ConfirmManual once the user has said Yes, get as far as the store.
    ChequeSaveQuestion q;
    q.header = header();
    q.lineCount = lines_.count();
    q.anyLineMarked = lines_.anyPending();
    q.headerChanged = ChequeHasChanged();
    switch (DecideChequeSave(q)) {
    case ChequeSaveStep::ReadOnly:
        return;
    // The save button doubles as the button for a new cheque. Nothing is stored on this path.
    case ChequeSaveStep::StartNew:
        cmdSave->setText(newChequeCaption());
        CmdNew->click();
        return;
    case ChequeSaveStep::NotBalanced:
        Tell(D::kNotBalanced.in(l), MsgIcon::None);
        return;
    case ChequeSaveStep::ZeroAmount:
        Tell(D::kZeroAmount.in(l), MsgIcon::None);
        return;
    case ChequeSaveStep::ManualNumber:
        Tell(D::kSaveNumber.in(l), MsgIcon::Question);
        return;
    case ChequeSaveStep::ManualDate:
        Tell(D::kSaveDate.in(l), MsgIcon::Question);
        return;
    case ChequeSaveStep::ManualBoth:
        Tell(D::kSaveBoth.in(l), MsgIcon::Question);
        return;
    case ChequeSaveStep::ConfirmManual:
        if (Tell(D::kConfirmManual.in(l).arg(txtInvoice_Total->text(), payee_.ContactName),
                 MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
        [[fallthrough]];
    case ChequeSaveStep::Save:
        break;
    }
    // A manual cheque is stored in circulation; the caption and lock follow only once stored.
    const QString caption = LblStatut->text();
    // A working copy: the status caption may change here and the transaction number is read back
    // from it after the save, while q.header stays as the screen gave it.
    ChequeHeader h = q.header;
    if (h.manual)
        h.statusCaption = D::kOutstanding.in(l);
    // lines_ is reloaded from this same list after a successful save, so it is kept in a local
    // variable.
    QList<ChequeLine> lines = chequeLines();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const ChequeOutcome o = store_.save(h, payee_, lines, logic_->chart().taxes.account1,
                                        logic_->chart().taxes.account2, transactionsRow_);
    // Restored right after the store call, so the message boxes below appear with the normal
    // cursor.
    QGuiApplication::restoreOverrideCursor();
    // A number reserved by a save whose batch failed stays with the cheque: the next save
    // writes over that reservation.
    if (!h.transactionNumber.isEmpty())
        TxtTransaction_Number->setText(h.transactionNumber);
    if (o != ChequeOutcome::Done) {
        // The marks and the "Save" caption stay: the cheque is still to be stored.
        setStatus(caption);
        cmdSave->setText(D::kSave.in(l));
        if (o == ChequeOutcome::DuplicateNumber)
            Tell(D::kDuplicateNumber.in(l), MsgIcon::Critical);
        else if (o == ChequeOutcome::ChangedMeanwhile)
            Tell(D::kChangedMeanwhile.in(l), MsgIcon::Critical);
        else if (o == ChequeOutcome::Failed)
            Tell(D::kSaveFailed.in(l), MsgIcon::Critical);
        else if (o == ChequeOutcome::NotHeld)
            Tell(core::MsgNumberTooLarge(), MsgIcon::Critical);
        return;
    }
    // A first save gives the cheque its row: cancel, erase and the note act on it.
    if (!transactionsRow_.isEmpty())
        TransactionID = core::RowReader(transactionsRow_, 0).integer(QStringLiteral("ID"));
    // The picked row is set aside and put back around the reload, so the line picked before the
    // save stays picked.
    const int shown = pickedRow_;
    lines_.setLoaded(ToDetailLines(lines));
    pickedRow_ = shown;
    // A manual cheque is locked as soon as it is stored. One that is not manual keeps its status
    // and lock here.
    if (h.manual) {
        setStatus(D::kOutstanding.in(l));
        DocumentLocked = true;
        ApplyLocking();
    }
    cmdSave->setText(newChequeCaption());
}

// ---------------------------------------------------------------- cancel and erase

void FormCheques::CmdCancelCheck_Click()
{
    const QString l = lang();
    if (writeRefused())
        return;
    const RegisterTraits& traits = Traits(RegisterKind::Cheques);
    // The button's caption decides between cancel and erase. It is read together with the amount
    // before settledFirst, so both describe the cheque as it stood when the button was pressed.
    const QString caption = CmdCancelCheck->text();
    const QString amount = txtInvoice_Total->text();
    if (!settledFirst())
        return;
    ChequeOutcome o = ChequeOutcome::Done;
    // The test goes by the text in the current language, so the button must carry the caption from
    // these same traits. A caption that matches neither ends the command with no change.
    if (caption == traits.cancelCaption.in(l)) {
        if (Tell(D::kCancelQuestion.in(l).arg(amount, payee_.ContactName), MsgIcon::Question,
                 MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
        o = store_.cancel(TransactionID, TxtTransaction_Number->text());
        if (o == ChequeOutcome::Done)
            setStatus(D::kCancelled.in(l));
    } else if (caption == traits.eraseCaption.in(l)) {
        if (Tell(D::kEraseQuestion.in(l).arg(amount, payee_.ContactName), MsgIcon::Question,
                 MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
        o = store_.erase(TransactionID, TxtTransaction_Number->text());
        if (o == ChequeOutcome::Done)
            setStatus(D::kErased.in(l));
    } else {
        return;
    }
    // A change that was not stored keeps the cheque on screen as it is.
    if (o == ChequeOutcome::ChangedMeanwhile) {
        Tell(D::kChangedMeanwhile.in(l), MsgIcon::Critical);
        return;
    }
    // ChangedMeanwhile has been handled above, so this takes each other outcome that is not Done
    // under one general message.
    if (o != ChequeOutcome::Done) {
        Tell(D::kChangeFailed.in(l), MsgIcon::Critical);
        return;
    }
    CmdNew->click();
}

// ---------------------------------------------------------------- note and screen print

void FormCheques::showStickyNote(const QString& note)
{
    // The text also goes into the hidden box, because cmdSaveYellowSticker_Click reads the note
    // from there.
    txtYellowSticker->setText(note);
    LetEventsRun();
    shared_windows::ShowStickyNote(host(), shared_windows::StickyKind::Cheque, *this, note);
    LetEventsRun();
}

void FormCheques::cmdSaveYellowSticker_Click()
{
    SaveYellowSticker(txtYellowSticker->text());
}

// Returns true only when the store has taken the note. The box receives the text even when the
// write is then refused.
bool FormCheques::SaveYellowSticker(const QString& text)
{
    txtYellowSticker->setText(text);
    if (writeRefused())
        return false;
    // The number and id come from the stored row, not from TxtTransaction_Number. After a failed
    // save that box can hold a reserved number for a cheque that has no row yet.
    const QString number =
        transactionsRow_.isEmpty()
            ? QString()
            : core::RowReader(transactionsRow_, 0).text(QStringLiteral("Transaction_Number"));
    const qint64 id = transactionsRow_.isEmpty()
                          ? 0
                          : core::RowReader(transactionsRow_, 0).integer(QStringLiteral("ID"));
    // A cheque without a stored number cannot take a note, and this ends with no message.
    if (number.isEmpty())
        return false;
    TransactionID = id;
    // Outer spaces are dropped on the way to the store only: "  call back " is stored as "call
    // back" while the box keeps its spaces.
    const ChequeOutcome o = store_.saveNote(id, number, text.trimmed());
    if (o != ChequeOutcome::Done)
        Tell(D::kNoteFailed.in(lang()), MsgIcon::Critical);
    return o == ChequeOutcome::Done;
}

void FormCheques::cmdPrintScreen_Click()
{
    shared_windows::PrintWindowImage(*this, shared_windows::report_folders::kChequeLists);
}

} // namespace quorvane::accounting
