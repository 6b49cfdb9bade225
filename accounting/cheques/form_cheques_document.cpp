// The cheque shown in the cheque window: its show, status display, payee, locking, lines and
// totals.
#include "accounting/cheques/form_cheques.h"

#include "accounting/cheques/cheque_line_grid.h"
#include "accounting/cheques/form_cheques_helpers.h"
#include "accounting/invoices/frame_trx_detail.h"
#include "accounting/lines/detail_lines_grid.h"
#include "accounting/lines/document_balance.h"
#include "accounting/registers/invoice_document.h"
#include "contacts/contacts_session.h"
#include "core/data/row_reader.h"
#include "core/ui/field_keys.h"
#include "core/ui/field_leaving.h"
#include "core/ui/number_field.h"
#include "core/values/date_refusal.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/typed_number.h"
#include "core/values/value_routines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <utility>

namespace quorvane::accounting
{

using namespace cheque_doc_helpers;
using core::Money;
using core::MsgIcon;
using core::RowReader;
using core::Session;

namespace
{
// Captions, French and English mixed, under which a cheque can still be edited. Three decisions
// hang on this one list: whether the payee is read again from its card, whether a manual cheque's
// number opens for typing, and whether a line may be erased. A caption added here changes all
// three.
const QString kEditableCaptions = QStringLiteral(" Incomplete À Émettre ToBeIssued");
} // namespace

bool FormCheques::mayWriteCheques() const
{
    return HasChequeRight(Session());
}

QString FormCheques::newChequeCaption() const
{
    return D::kNewCheque.in(lang());
}

void FormCheques::wireDocument()
{
    connect(CmdNew, &QPushButton::clicked, this, &FormCheques::CmdNew_Click);
    // Clicks the other button instead of calling the handler, so whatever else is connected to
    // CmdNew runs too, and nothing happens while CmdNew is disabled.
    connect(CmdNewDuplicate, &QPushButton::clicked, CmdNew, &QPushButton::click);
    connect(CmdResetContactInformation, &QPushButton::clicked, this,
            &FormCheques::CmdResetContactInformation_Click);
    connect(CmdFindBeneficiaire, &QPushButton::clicked, this,
            &FormCheques::CmdFindBeneficiaire_Click);
    connect(CmdFiche, &QPushButton::clicked, this, &FormCheques::CmdFiche_Click);
    connect(cmdSave, &QPushButton::clicked, this, &FormCheques::cmdSave_Click);
    connect(CmdCancelCheck, &QPushButton::clicked, this, &FormCheques::CmdCancelCheck_Click);
    connect(cmdSaveYellowSticker, &QPushButton::clicked, this,
            &FormCheques::cmdSaveYellowSticker_Click);
    connect(CmdPrintScreen, &QPushButton::clicked, this, &FormCheques::cmdPrintScreen_Click);
    connect(FrameTrxDetail_->CmdAddDetailLine, &QPushButton::clicked, this,
            &FormCheques::CmdAddDetailLine_Click);
    connect(FrameTrxDetail_->CmdEffacerImputation, &QPushButton::clicked, this,
            &FormCheques::CmdEffacerImputation_Click);
    connect(FrameTrxDetail_->CmdCancel, &QPushButton::clicked, lineGrid_->pick(),
            &LineGridPick::clearHighlight);
    // Only the person's click runs the manual rule; the show sets the box without it.
    connect(CheckManualCheck, &QCheckBox::clicked, this, &FormCheques::CheckManualCheck_Click);
    connect(CheckDisplayComments, &QCheckBox::clicked, this,
            &FormCheques::CheckDisplayComments_Click);
    connect(lineGrid_, &ChequeLineGrid::picked, this, &FormCheques::gridDetail_Pick);
    // The name and number searches exclude each other: typing in one empties the other. textEdited
    // fires for typing only, so the clear() does not bounce back; with textChanged each box would
    // answer the other.
    connect(TxtFindBeneficiaire, &QLineEdit::textEdited, TxtFindNumero, &QLineEdit::clear);
    connect(TxtFindNumero, &QLineEdit::textEdited, TxtFindBeneficiaire, &QLineEdit::clear);
    connect(TxtFindBeneficiaire, &QLineEdit::returnPressed, this,
            &FormCheques::CmdFindBeneficiaire_Click);
    connect(TxtFindNumero, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // Texts set by code do not raise textEdited, so filling these boxes during a show does not
    // mark the cheque as changed.
    for (QLineEdit* e : {TxtTrx_Number, txtTrx_Date, TxtReason})
        connect(e, &QLineEdit::textEdited, this, &FormCheques::markChanged);
    core::ShowsCapitals(TxtTrx_Number);
    // A click or Enter arms the payee pick; the change of current row that follows takes it.
    connect(gridContacts, &QTableView::clicked, this, [this] {
        if (isActivated_)
            core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
        payeePickArmed_ = true;
        gridContacts_Pick();
    });
    // A click on a header sorts or selects rather than choosing a payee, so the pick is disarmed
    // before the selection goes; otherwise the change of current row could be taken as a choice.
    connect(gridContacts->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        payeePickArmed_ = false;
        gridContacts->clearSelection();
    });
    // documentEvent tells these widgets apart by pointer. A widget given a branch there does
    // nothing until it is also listed here.
    for (QWidget* w : std::initializer_list<QWidget*>{
             gridContacts, ComboContactType, txtInvoice_Total, TxtTrx_Number, txtTrx_Date,
             TxtReason, LblStatut, LblTrx_Cashed_Date, FrameTrxDetail_->TxtInvoice_Date,
             FrameTrxDetail_->LblDateImputation, TxtFindBeneficiaire})
        w->installEventFilter(this);
    LblStatut->setMouseTracking(true);
    for (QWidget* frame : std::initializer_list<QWidget*>{FrameFind, FrameDetail, FrameCheque,
                                                          FramePayTo, FrameTrxDetail_}) {
        // Without tracking, Qt sends mouse moves only while a button is held, and the help boxes
        // would stay up when the pointer wanders off. The property is what documentEvent reads on
        // a move, so a new frame needs the tracking, the property and the filter together.
        frame->setMouseTracking(true);
        frame->setProperty("hidesHelp", true);
        frame->installEventFilter(this);
    }
    lineGrid_->setHelpBoxes(
        {txtTooltip[1], txtTooltip[2], txtTooltip[3], txtTooltip[4], txtTooltip[5]});
}

void FormCheques::hideHelpBoxes()
{
    // Boxes 1 to 5 are the hover help. Box 0 follows the status and box 6 is handled by the line
    // pick, so both are left out on purpose of this loop.
    for (int i = 1; i <= 5; ++i)
        txtTooltip[size_t(i)]->hide();
}

// ---------------------------------------------------------------- the show

void FormCheques::CmdShowDetails_Click()
{
    // What an opener hands over before pressing this command is taken once, by this show: no
    // later show, of this window or of one opened after it, meets it again.
    auto& openers = Session().moduleState<contacts::ContactsSession>();
    const QString handed = std::exchange(openers.ChequeInvoiceFilter, QString());
    // An empty hand-over leaves the filter of the previous show in force. For the row id, zero
    // stands for no row named.
    if (!handed.isEmpty())
        ChequeInvoiceFilter = core::FieldValue(handed);
    const qint64 id = std::exchange(openers.ChequeTransactionID, 0);
    // The cheque on screen stays while its lost save cannot be told.
    if (!settledFirst()) {
        // The person may have typed another number before pressing the command. Putting the
        // pending one back keeps the number box in step with the cheque that stays on screen.
        TxtTransaction_Number->setText(store_.pendingNumber());
        return;
    }
    showCheque(id);
}

bool FormCheques::settledFirst()
{
    // Gate for every show: true when no save is in doubt, or when the store could settle the one
    // that was. On false the caller must not replace the document, since its lines are still
    // needed to settle that save.
    if (!store_.savePending())
        return true;
    // A working copy in the same order as lines_. The store may change each line's LineState in
    // it, and the states that differ are then copied back by position: index 0 of the copy is row
    // 1 for setState.
    QList<ChequeLine> lines = chequeLines();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const ChequeOutcome o = store_.settlePending(lines, transactionsRow_);
    QGuiApplication::restoreOverrideCursor();
    if (o != ChequeOutcome::Done)
        return false;
    // Lines the lost save stored are updated from now on.
    for (int row = 1; row <= lines_.count() && row <= lines.size(); ++row)
        if (lines_.rows()[row - 1].LineState != lines[row - 1].LineState)
            lines_.setState(row, lines[row - 1].LineState);
    return true;
}

// Loads one cheque and rebuilds the whole window from it. The order matters: the date comes before
// the status, the status before the locking, the locking before the manual rule, and the lines
// before the totals, because each step reads what the earlier one left in the widgets.
void FormCheques::showCheque(qint64 namedRow)
{
    const QString l = lang();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Emptied before the store is asked, so when the load fails the window does not keep lines of
    // the cheque shown before.
    lines_ = DetailLines{};
    gridDetailReset();
    for (QWidget* w : std::initializer_list<QWidget*>{
             LblTrx_Number, TxtTrx_Number, lblInvoice_Total, txtInvoice_Total, lblTrx_Date,
             txtTrx_Date, lblReason, TxtReason})
        w->show();
    const bool branches = !Session().BranchContactType.isEmpty();
    lblSuccursale0->setVisible(branches);
    txtSuccursale->setVisible(branches);
    FrameTrxDetail_->ComboGLReference->hide();
    FrameTrxDetail_->txtPosteGL->show();
    FrameTrxDetail_->lblGLReference->show();
    for (QLabel* t : {lblTotalNoTax, lblTotalTax1, lblTotalTax2, lblTotalWithTax})
        t->clear();
    // A click, not a call, so that every handler of the button runs: the line editor leaves its
    // edit and the grid drops its highlight.
    FrameTrxDetail_->CmdCancel->click();
    FrameTrxDetail_->TxtInvoice_Date->clear();
    LetEventsRun();

    ShownCheque shown;
    const ChequeOutcome o =
        store_.show(TxtTransaction_Number->text(), ChequeInvoiceFilter, shown, namedRow);
    if (o != ChequeOutcome::Done) {
        // Override cursors stack, so each set needs its own restore on every way out. Here it
        // comes before the message, which would otherwise appear under the wait cursor. Outcomes
        // other than the two named below end the show without a message from this method.
        QGuiApplication::restoreOverrideCursor();
        if (o == ChequeOutcome::NotFound) {
            Tell(D::kNotFound.in(l), MsgIcon::Critical);
        } else if (o == ChequeOutcome::Destroyed) {
            // Locked as any row no list names; the message exists in French only.
            DocumentLocked = true;
            ApplyLocking();
            Tell(D::kDestroyed, MsgIcon::Critical);
        }
        return;
    }
    const RowReader r(shown.row, 0);
    transactionsRow_ = shown.row;
    // While isLoading_ is set, markChanged returns at once, so loading cannot turn the save
    // caption into that of a changed cheque.
    isLoading_ = true;
    const QString stored = r.dateText(QStringLiteral("Trx_Date"));
    // A cheque without a usable stored date shows the placeholder text instead. Later code
    // therefore tests the box with IsSqlDate and not for emptiness.
    const QString date = core::IsSqlDate(stored) ? stored : D::kPrintDate.in(l);
    txtTrx_Date->setProperty("tag", date);
    txtTrx_Date->setText(date);
    TxtTrx_Number->setText(r.text(QStringLiteral("Trx_Number")));
    isLoading_ = false;
    TransactionID = shown.id;
    DocumentLocked = shown.status.locked;
    // A status no list names (an erased cheque) offers no command and names no bank change.
    CmdCancelCheck->hide();
    LblComboBanqueName->clear();
    LblStatut->setText(shown.status.caption);
    // Called directly and not through setStatus, which does nothing when the caption is the same.
    // Two cheques in a row with one status still need their buttons and labels set again. The date
    // box must be filled by now, because the text for an issued cheque quotes it.
    LblStatut_Change();
    ApplyLocking();

    pickedRow_ = 0;
    lineGrid_->pick()->clearHighlight();
    // A null printing date falls back on the date box. If that holds 2024-03-05, the label reads
    // as printed on that day; if it holds the placeholder, the IsSqlDate test fails and the label
    // stays empty.
    QString printed = r.dateText(QStringLiteral("Trx_Printed_Date"));
    if (r.isNull(QStringLiteral("Trx_Printed_Date")))
        printed = txtTrx_Date->text();
    LblTrx_Printed_Date->setText(core::IsSqlDate(printed) ? D::kPrintedOn.in(l) + printed
                                                          : QString());
    const QString cashed = r.dateText(QStringLiteral("Trx_Cashed_Date"));
    // mid(1) drops the first character of the caption, which is its leading space: " Cashed" with
    // 2024-03-05 gives "Cashed 2024-03-05".
    LblTrx_Cashed_Date->setText(
        core::IsSqlDate(cashed) ? LblStatut->text().mid(1) + QLatin1Char(' ') + cashed : QString());
    LblContactNumber->setText(r.text(QStringLiteral("ContactNumber")));
    // Labels have no change signal, so the switch between search boxes and payee labels is run by
    // hand. The title it writes uses the payee held so far; the payee is loaded further down.
    LblContactNumber_Change();
    isLoading_ = true;
    TxtReason->setText(r.text(QStringLiteral("Reason")));
    txtSuccursale->setText(r.text(QStringLiteral("Succursale")));
    txtInvoice_Total->setText(core::FormatFieldAmount(r.value(QStringLiteral("Invoice_Total"))));
    isLoading_ = false;
    ChequeTrxType = r.text(QStringLiteral("Trx_Type"));
    if (ChequeTrxType.isEmpty())
        ChequeTrxType = QStringLiteral("0");
    // Only the first letter decides, in either case: a type starting with M is a manual cheque. An
    // empty type has become "0" just above and so counts as not manual.
    CheckManualCheck->setChecked(ChequeTrxType.left(1).toUpper() == QLatin1String("M"));
    // setChecked does not raise clicked, so the rule is run by hand. It has to follow
    // ApplyLocking, which opens the number box of any unlocked cheque; this call closes it again
    // unless the cheque is manual. For a cheque that is not manual it also empties the number box.
    if (CheckManualCheck->isEnabled())
        CheckManualCheck_Click();
    // The last entry of the account wins when it is listed twice.
    const QString bank = r.text(QStringLiteral("BankAccountGL"));
    int at = -1;
    for (int i = ComboBanqueAccountGL->count() - 1; i >= 0 && at < 0; --i)
        if (ComboBanqueAccountGL->itemText(i) == bank)
            at = i;
    // The two combos are parallel lists: one index gives both the account and its bank name. An
    // account not found leaves -1, which selects nothing in either.
    ComboBanqueAccountGL->setCurrentIndex(at);
    ComboBanqueName->setCurrentIndex(at);
    // A cheque still to issue takes the payee's details from the card as it stands now, so a
    // changed address is picked up before printing.
    if (!LblStatut->text().isEmpty() && Within(LblStatut->text(), kEditableCaptions)) {
        ResetContactInformation();
    } else {
        // A cheque no longer to issue shows the payee as it was stored with it.
        payee_ = PayeeSnapshot::fromCheque(shown.row, 0);
        showPayee();
    }
    showStickyNote(r.text(QStringLiteral("YellowSticker")));
    TxtTransaction_Number->setText(r.text(QStringLiteral("Transaction_Number")));
    // Lines first, then the grid, then the totals, then the message: ComputeTotals writes
    // lblTotalWithTax and DisplayMessage reads it back.
    ReadTrxDetail(shown.lines);
    LetEventsRun();
    gridDetailReset();
    lineGrid_->pick()->clearHighlight();
    ComputeTotals();
    DisplayMessage();
    // The caption of cmdSave tells whether something waits to be saved. A freshly shown cheque has
    // the caption for a new one, and an edit changes it to the save caption.
    cmdSave->setText(newChequeCaption());
    cmdSave->show();
    FrameFind->hide();
    FrameDetail->show();
    QGuiApplication::restoreOverrideCursor();
    LetEventsRun();
    FrameTrxDetail_->TxtInvoice_Date->setFocus();
}

void FormCheques::setStatus(const QString& caption)
{
    // Compared before the text is replaced, so the widgets are rearranged only on a real change.
    // Every recount of the totals comes through here, mostly with the same caption.
    const bool changed = LblStatut->text() != caption;
    LblStatut->setText(caption);
    if (changed)
        LblStatut_Change();
}

void FormCheques::LblStatut_Change()
{
    const QString c = LblStatut->text();
    const QString l = lang();
    // A blank caption matches no list, so all five flags are then false and only the common steps
    // at the top and bottom run. Each list pairs the French and English captions of one status.
    auto in = [&c](const char* list) {
        return !c.trimmed().isEmpty() && Within(c, QString::fromUtf8(list));
    };
    const bool incomplete = in(" Incomplete");
    const bool toIssue = in(" À Émettre ToBeIssued");
    const bool outstanding = in(" En Circulation NotCashed");
    const bool cashed = in(" Encaissé Cashed");
    const bool cancelled = in(" Annulé Cancelled");
    // The bank name is offered only when there is a choice. With a single account the branches
    // below leave the combo as it was.
    const bool severalBanks = ComboBanqueName->count() > 1;
    const RegisterTraits& traits = Traits(RegisterKind::Cheques);

    CheckManualCheck->show();
    txtTooltip[0]->hide();
    if (incomplete) {
        CmdCancelCheck->hide();
        CheckManualCheck->setEnabled(true);
    }
    if (toIssue) {
        LblTrx_Printed_Date->clear();
        LblTrx_Cashed_Date->clear();
        CmdCancelCheck->setText(traits.eraseCaption.in(l));
        CmdCancelCheck->show();
        CheckManualCheck->setEnabled(true);
    }
    if (incomplete || toIssue) {
        LblComboBanqueName->clear();
        if (severalBanks) {
            ComboBanqueName->show();
            LblComboBanqueName->setText(D::kBankToDecrease.in(l));
        }
    }
    if (outstanding) {
        CmdCancelCheck->setText(traits.cancelCaption.in(l));
        CmdCancelCheck->show();
    }
    if (cashed)
        CmdCancelCheck->hide();
    // Shared by issued, cashed and cancelled cheques: the line editor gives way to box 0, and the
    // message is emptied and set back to black after the red that DisplayMessage uses.
    auto closed = [this] {
        FrameTrxDetail_->hide();
        txtTooltip[0]->show();
        LblMessage->setStyleSheet(QStringLiteral("color: black;"));
        LblMessage->clear();
    };
    if (outstanding || cashed) {
        CheckManualCheck->setEnabled(false);
        LblComboBanqueName->clear();
        if (severalBanks) {
            ComboBanqueName->show();
            LblComboBanqueName->setText(D::kBalanceDecreased.in(l).arg(txtTrx_Date->text()));
        }
        closed();
    }
    if (cancelled) {
        LblTrx_Cashed_Date->clear();
        CheckManualCheck->setEnabled(false);
        CmdCancelCheck->hide();
        ComboBanqueName->hide();
        LblComboBanqueName->clear();
        closed();
    }
    // isVisibleTo tells whether the combo would show once the window does. isVisible would answer
    // false while the window is still hidden, and the label would then be lost.
    LblComboBanqueName->setVisible(ComboBanqueName->isVisibleTo(this));
}

void FormCheques::CheckManualCheck_Click()
{
    // Starts closed and opens only for a ticked box on a cheque that is still editable. Without
    // focus the date cannot be reached by Tab or mouse, whatever its read-only state.
    TxtTrx_Number->setReadOnly(true);
    txtTrx_Date->setFocusPolicy(Qt::NoFocus);
    if (CheckManualCheck->isChecked()) {
        TxtTrx_Number->setStyleSheet(QStringLiteral("background-color: white;"));
        if (!LblStatut->text().isEmpty() && Within(LblStatut->text(), kEditableCaptions)) {
            TxtTrx_Number->setReadOnly(false);
            txtTrx_Date->setReadOnly(false);
            txtTrx_Date->setFocusPolicy(Qt::StrongFocus);
        }
    } else {
        // Unticking drops the typed number, as only a manual cheque has its number entered by
        // hand. The grey background shows that the box is closed.
        isLoading_ = true;
        TxtTrx_Number->clear();
        isLoading_ = false;
        TxtTrx_Number->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    }
    DisplayMessage();
}

void FormCheques::CheckDisplayComments_Click()
{
    gridDetailReset();
}

void FormCheques::gridDetailReset()
{
    lineGrid_->gridDetailReset(lang(), CheckDisplayComments->isChecked());
}

// ---------------------------------------------------------------- the payee

void FormCheques::LblContactNumber_Change()
{
    const QString l = lang();
    // LblContactNumber is a hidden label used as storage: its text, empty or not, decides whether
    // the window searches for a payee or shows one.
    const bool payee = !LblContactNumber->text().isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblFiltreContactType, ComboContactType, CmdFindBeneficiaire, lblFindBeneficiaire,
             lblFiltreNoOrganisme, TxtFindBeneficiaire, TxtFindNumero})
        w->setVisible(!payee);
    LblContactNumber->hide();
    for (QLabel* w :
         {LblContactName, LblAddressA, LblAddressB, LblAddressC, LblState, lblZip, lblCountry}) {
        if (!payee)
            w->clear();
        w->setVisible(payee);
    }
    LblStatutLbl->setVisible(payee);
    LblStatut->setVisible(payee);
    if (payee) {
        setWindowTitle(D::kPayableTo.in(l) + payee_.ContactName);
        lblReason->show();
        TxtReason->show();
        cmdSave->show();
        CmdFiche->show();
        // kInvisible is the caption of a window without a payee. Only from there does a new payee
        // move the cheque to incomplete; any other status is kept.
        if (LblStatut->text() == D::kInvisible)
            setStatus(D::kIncomplete.in(l));
    } else {
        CmdFiche->hide();
        CmdCancelCheck->hide();
        LblMessage->clear();
        setStatus(D::kInvisible);
        cmdSave->setText(newChequeCaption());
        // The type is kept under its French name in both languages; typeShown turns it into the
        // displayed one.
        payee_.ContactType = QStringLiteral("Fournisseur");
        FrameTrxDetail_->hide();
        txtTooltip[0]->hide();
    }
}

QString FormCheques::typeShown(const QString& french) const
{
    for (const AllowedType& t : logic_->allowed())
        if (t.french == french)
            return t.display.trimmed();
    return french;
}

void FormCheques::showPayee()
{
    const QString l = lang();
    setWindowTitle(D::kPayableTo.in(l) + payee_.ContactName + QStringLiteral(" - ") +
                   typeShown(payee_.ContactType) + D::kNumberWord.in(l) + payee_.Numero);
    const QChar blank(QLatin1Char(' '));
    LblContactName->setText(blank + payee_.ContactName);
    LblAddressA->setText(blank + payee_.AddressA);
    LblAddressB->setText(blank + payee_.AddressB);
    LblAddressC->setText(blank + payee_.AddressC);
    LblState->setText(blank + payee_.State);
    lblZip->setText(payee_.Postal_Code);
    lblCountry->setText(payee_.Country);
}

void FormCheques::ResetContactInformation()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool branches = !Session().BranchContactType.isEmpty();
    lblSuccursale0->setVisible(branches);
    txtSuccursale->setVisible(branches);
    // No card for the number: the labels keep what they showed.
    if (const std::optional<PayeeSnapshot> p = store_.payee(LblContactNumber->text())) {
        payee_ = *p;
        showPayee();
    }
    QGuiApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- locking and totals

void FormCheques::ApplyLocking()
{
    // Read-only stops typing and the focus policy keeps Tab and mouse out; both are set in both
    // directions, so this also undoes an earlier lock. DocumentLocked must be up to date before
    // the call.
    const bool locked = DocumentLocked;
    FrameTrxDetail_->setLocked(locked);
    for (QLineEdit* e : {TxtTrx_Number, txtInvoice_Total, txtTrx_Date, TxtReason}) {
        e->setReadOnly(locked);
        e->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    }
    FrameTrxDetail_->lblGLReference->setVisible(locked ||
                                                !FrameTrxDetail_->txtPosteGL->text().isEmpty());
}

void FormCheques::ReadTrxDetail(const QList<ChequeLine>& lines)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    lines_ = DetailLines{};
    lines_.setLoaded(ToDetailLines(lines));
    QGuiApplication::restoreOverrideCursor();
}

void FormCheques::ComputeTotals()
{
    // The labels are more than display: ComputeBalance, DisplayMessage and header() read the grand
    // total back from lblTotalWithTax, so it must be written before any of them runs.
    const DocumentTotals t = lines_.totals();
    lblTotalNoTax->setText(TotalLabelText(t.noTax));
    lblTotalTax1->setText(TotalLabelText(t.tax1));
    lblTotalTax2->setText(TotalLabelText(t.tax2));
    lblTotalWithTax->setText(TotalLabelText(t.withTax));
    const BalanceOutcome b =
        ComputeBalance(DocumentWindow::Cheque, Money::fromText(txtInvoice_Total->text()),
                       Money::fromText(lblTotalWithTax->text()), lines_.count(), LblStatut->text(),
                       Session().isFrench());
    if (b.setsMessage)
        LblMessage->setText(b.message);
    // The balance can change the status, and with it the buttons, the line editor and the message.
    // Callers here run DisplayMessage afterwards, so its message is the one that remains.
    setStatus(b.status);
}

void FormCheques::DisplayMessage()
{
    const QString l = lang();
    const Money amount = Money::fromText(txtInvoice_Total->text());
    // Cheque amount less the lines. With 500 against lines of 450 the difference is 50, still to
    // allocate; against 520 it is -20, allocated in excess. French words the two cases apart,
    // English gives only the size.
    const Money d = amount - Money::fromText(lblTotalWithTax->text());
    LblMessage->clear();
    LblMessage->setStyleSheet(QStringLiteral("color: red;"));
    // In balance and not zero: saving is enabled, and a manual cheque is then checked for its
    // number and date, which the person must supply. A cheque of zero with lines of zero falls
    // through and gets no message.
    if (d.isZero() && !amount.isZero()) {
        cmdSave->setEnabled(true);
        if (!CheckManualCheck->isChecked())
            return;
        const bool noNumber = TxtTrx_Number->text().trimmed().isEmpty();
        const bool noDate = !core::IsSqlDate(txtTrx_Date->text().trimmed());
        if (noNumber && noDate)
            LblMessage->setText(D::kManualBothMissing.in(l));
        else if (noNumber)
            LblMessage->setText(D::kManualNumberMissing.in(l));
        else if (noDate)
            LblMessage->setText(D::kManualDateMissing.in(l));
        return;
    }
    if (d.isZero())
        return;
    const QString by = d.abs().toLocalText();
    if (Session().isFrench())
        LblMessage->setText(
            QStringLiteral("Ce chèque ne peut pas être imprimé. Il ") +
            (d.cents() > 0 ? QStringLiteral("reste ") + by + QStringLiteral("$ à imputer.")
                           : QStringLiteral("y a ") + by + QStringLiteral("$ d'imputé en trop.")));
    else
        LblMessage->setText(QStringLiteral("This check cannot be printed. It is out of balance "
                                           "by $") +
                            by);
}

ChequeHeader FormCheques::header() const
{
    ChequeHeader h;
    h.transactionNumber = TxtTransaction_Number->text();
    h.trxNumber = TxtTrx_Number->text();
    h.trxDate = txtTrx_Date->text();
    h.total = txtInvoice_Total->text();
    h.grandTotal = lblTotalWithTax->text();
    h.reason = TxtReason->text();
    h.branch = txtSuccursale->text();
    h.contactNumber = LblContactNumber->text();
    h.statusCaption = LblStatut->text();
    // The account is looked up by the index of the bank name, the combo the person uses, since the
    // account combo may still stand on the earlier choice.
    h.bankAccountGL = ComboBanqueAccountGL->itemText(ComboBanqueName->currentIndex());
    h.manual = CheckManualCheck->isChecked();
    return h;
}

bool FormCheques::ChequeHasChanged()
{
    // Brings the account combo in line with the chosen bank first. The comparison is made against
    // transactionsRow_, the row as it was loaded.
    ComboBanqueAccountGL->setCurrentIndex(ComboBanqueName->currentIndex());
    return ChequeHeaderChanged(header(), payee_, transactionsRow_);
}

QList<ChequeLine> FormCheques::chequeLines() const
{
    // Keeps the order of lines_, which settledFirst relies on when it matches the lines by
    // position.
    QList<ChequeLine> out;
    for (const DetailLine& d : lines_.rows())
        out << ToChequeLine(d);
    return out;
}

// Header edits mark the cheque only once it has lines; an emptied date shows the placeholder.
void FormCheques::markChanged()
{
    if (isLoading_ || lines_.count() == 0)
        return;
    cmdSave->setText(D::kSave.in(lang()));
    if (txtTrx_Date->text().trimmed().isEmpty()) {
        // The flag keeps this correction from being taken for another edit.
        isLoading_ = true;
        txtTrx_Date->setText(D::kPrintDate.in(lang()));
        isLoading_ = false;
    }
}

void FormCheques::TxtTrx_Number_LostFocus()
{
    if (TxtTrx_Number->isReadOnly() || TxtTrx_Number->text().trimmed().isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<bool> taken =
        store_.numberTaken(TxtTrx_Number->text(), TxtTransaction_Number->text());
    QGuiApplication::restoreOverrideCursor();
    // An empty result means the check could not be made; it is treated like a free number, and the
    // person can go on.
    if (taken && *taken) {
        // The message takes the focus away, which raises another FocusOut. documentEvent ignores
        // those while dateChecking_ is set, so the check does not start again from inside its own
        // message.
        dateChecking_ = true;
        Tell(D::kDuplicateNumber.in(lang()), MsgIcon::Critical);
        dateChecking_ = false;
        TxtTrx_Number->setFocus();
        return;
    }
    DisplayMessage();
}

void FormCheques::txtTrx_Date_LostFocus()
{
    if (txtTrx_Date->isReadOnly())
        return;
    const QString l = lang();
    QString t = txtTrx_Date->text().trimmed();
    if (t.isEmpty())
        t = D::kPrintDate.in(l);
    isLoading_ = true;
    txtTrx_Date->setText(t);
    isLoading_ = false;
    if (t == D::kPrintDate.in(l))
        return;
    const QString n = core::NormalizeDate(core::FieldValue(t), QDate::currentDate());
    // Both limits are excluded: 1950-01-01 is refused, 1950-01-02 and 2099-12-31 pass. Comparing
    // as text works because year, month and day stand in that order with fixed widths.
    if (core::IsSqlDate(n) && n > QLatin1String("1950-01-01") && n < QLatin1String("2100-01-01")) {
        isLoading_ = true;
        txtTrx_Date->setText(n);
        isLoading_ = false;
        DisplayMessage();
        return;
    }
    dateChecking_ = true;
    core::RefuseField(
        txtTrx_Date, core::DateRefusal(D::kLineDateInvalid.in(l), t, l == QLatin1String("FRENCH")));
    dateChecking_ = false;
    // Cleared only after the refusal, which quotes the typed text. markChanged then puts the
    // placeholder back if the cheque has lines; without lines the box stays empty.
    txtTrx_Date->clear();
    markChanged();
}

void FormCheques::txtInvoice_Total_LostFocus()
{
    // The steps run on a locked box too; only a typed amount can be beyond what is held.
    if (!txtInvoice_Total->isReadOnly() && !core::KeepHeldAmount(txtInvoice_Total))
        return;
    // Rewrites the amount in the standard form of Money, and touches the box only when the text
    // differs.
    const QString shown = Money::fromText(txtInvoice_Total->text()).toText();
    if (shown != txtInvoice_Total->text()) {
        isLoading_ = true;
        txtInvoice_Total->setText(shown);
        isLoading_ = false;
    }
    FrameTrxDetail_->show();
    ComputeTotals();
    DisplayMessage();
}

// ---------------------------------------------------------------- the lines

void FormCheques::gridDetail_Pick(int row)
{
    // Rows count from 1, so 0 can mean that no line is picked. The list and the grid model count
    // from 0, hence the row - 1 in both.
    if (row < 1 || row > lines_.count())
        return;
    pickedRow_ = row;
    const DetailLine& d = lines_.rows()[row - 1];
    FrameTrxDetail_->TxtInvoice_Date->setText(d.EffectiveDate);
    FrameTrxDetail_->load(lines_.editorValues(row));
    const QString c = LblStatut->text();
    // The lock is worked out again from the caption, as the status may have changed since the
    // show. A blank caption counts as locked.
    DocumentLocked =
        c.isEmpty() ||
        Within(c, QStringLiteral(
                      " En Circulation NotCashed En Impression Encaissé Cashed Annulé Cancelled"));
    ApplyLocking();
    if (DocumentLocked) {
        // On a locked cheque the account search box has no use, so it shows who last updated the
        // line.
        FrameTrxDetail_->txtFindGL->setText(d.LastUpdatedBy);
        txtTooltip[6]->hide();
    }
    FrameTrxDetail_->CmdEffacerImputation->setVisible(!DocumentLocked);
    // Shown for viewing too; a locked cheque's fields stay read-only.
    FrameTrxDetail_->show();
    txtTooltip[0]->hide();
    gridDetail->setCurrentIndex(lineGrid_->model()->index(row - 1, 0));
    LetEventsRun();
    FrameTrxDetail_->TxtInvoice_Date->setFocus();
}

void FormCheques::CmdAddDetailLine_Click()
{
    // The click that left a refused box of the line has told the refusal already.
    if (core::FieldRefusalPending())
        return;
    QPushButton* add = FrameTrxDetail_->CmdAddDetailLine;
    if (add->property("busy").toBool())
        return;
    // A message box runs its own event loop, in which a second click could arrive and apply the
    // line twice. No branch below returns early, so the flag is reset on each path; keep it that
    // way.
    add->setProperty("busy", true);
    const QString l = lang();
    const QString date = FrameTrxDetail_->TxtInvoice_Date->text().trimmed();
    if (LblContactNumber->text().isEmpty()) {
        core::ShowMessage(D::kNoPayee.in(l), MsgIcon::Warning);
    } else if (!core::IsSqlDate(date)) {
        FrameTrxDetail_->TxtInvoice_Date->setFocus();
        Tell(D::kNoLineDate.in(l), MsgIcon::None);
    } else if (!FrameTrxDetail_->hasAccount()) {
        Tell(D::kNoAccount.in(l), MsgIcon::None);
    } else if (!FrameTrxDetail_->valuesHeld()) {
        Tell(FrameTrxDetail_->numbersRefusal(), MsgIcon::Critical);
    } else {
        // Read before the editor is reset by the Cancel click below. Row 0 tells apply to add a
        // line, any other value to replace the picked one.
        const bool adding = FrameTrxDetail_->addingMode();
        lines_.apply(FrameTrxDetail_->values(), adding ? 0 : pickedRow_, date,
                     Session().CurrentUserID, DocumentWindow::Cheque);
        gridDetailReset();
        if (adding && lines_.count() > 0)
            gridDetail->scrollToBottom();
        ComputeTotals();
        DisplayMessage();
        if (lines_.anyPending())
            cmdSave->setText(D::kSave.in(l));
        FrameTrxDetail_->ComboGLReference->hide();
        FrameTrxDetail_->txtPosteGL->show();
        FrameTrxDetail_->lblGLReference->show();
        FrameTrxDetail_->CmdCancel->click();
        pickedRow_ = 0;
    }
    add->setProperty("busy", false);
}

void FormCheques::CmdEffacerImputation_Click()
{
    const QString c = LblStatut->text();
    if (!c.isEmpty() && !Within(c, kEditableCaptions)) {
        Tell(D::kLineCannotErase.in(lang()), MsgIcon::None);
        return;
    }
    if (c == D::kInvisible) {
        Tell(D::kLineCannotErase.in(lang()), MsgIcon::None);
        return;
    }
    // Erasing is an edit to zero: the zeroed line takes the ordinary path, with the same checks on
    // payee, date and account, and pickedRow_ says which line it is.
    FrameTrxDetail_->zeroAmounts();
    CmdAddDetailLine_Click();
}

// The line date: "M" saves the cheque, Enter checks the range, leaving checks the form.
bool FormCheques::TxtInvoice_Date_Key(int key, const QString& text)
{
    QLineEdit* box = FrameTrxDetail_->TxtInvoice_Date;
    // Returning true keeps the key from the box. A bad date holds the focus here; a good one moves
    // on, and that move raises the FocusOut that rewrites the date in its final form.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        box->setText(box->text().trimmed());
        if (!LineDateOnEnter(box->text(), QDate::currentDate())) {
            dateChecking_ = true;
            core::RefuseField(box, core::DateRefusal(D::kLineDateInvalid.in(lang()), box->text(),
                                                     Session().isFrench()));
            dateChecking_ = false;
        } else {
            FrameTrxDetail_->txtFindGL->setFocus();
        }
        return true;
    }
    if (text.compare(QLatin1String("m"), Qt::CaseInsensitive) == 0) {
        // The save can move the focus or open messages. The flag keeps the date check out of the
        // way while it runs.
        dateChecking_ = true;
        cmdSave->click();
        dateChecking_ = false;
    }
    // The letter is then typed as any other, unless the save locked the box.
    return box->isReadOnly();
}

void FormCheques::TxtInvoice_Date_LostFocus()
{
    QLineEdit* box = FrameTrxDetail_->TxtInvoice_Date;
    if (dateChecking_ || box->isReadOnly())
        return;
    box->setText(box->text().trimmed());
    // No value means the text is not an acceptable date; otherwise the box takes the date as
    // returned, which may differ from what was typed.
    const std::optional<QString> date = LineDateOnLeave(box->text(), QDate::currentDate());
    if (!date) {
        dateChecking_ = true;
        core::RefuseField(
            box, core::DateRefusal(Session().MsgInvalidDate, box->text(), Session().isFrench()));
        dateChecking_ = false;
        return;
    }
    box->setText(*date);
}

// ---------------------------------------------------------------- events

bool FormCheques::documentEvent(QObject* watched, QEvent* event)
{
    QLineEdit* dateBox = FrameTrxDetail_->TxtInvoice_Date;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        // The line date sees its keys before the general rules for Enter, because it also reacts
        // to a letter.
        if (watched == dateBox)
            return TxtInvoice_Date_Key(k->key(), k->text());
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && watched == gridContacts) {
            payeePickArmed_ = true;
            gridContacts_Pick();
            return true;
        }
        if (watched == ComboContactType)
            return core::EnterMovesOn(ComboContactType, event);
        // Enter walks down the cheque: from the amount to the cheque date, then to the date of the
        // line.
        if (enter && watched == txtInvoice_Total) {
            txtTrx_Date->setFocus();
            return true;
        }
        if (enter && watched == txtTrx_Date) {
            dateBox->setFocus();
            return true;
        }
        if (watched == TxtTrx_Number || watched == TxtReason)
            return core::EnterMovesOn(static_cast<QWidget*>(watched), event);
        return false;
    }
    case QEvent::FocusIn:
        for (QLineEdit* e : {dateBox, txtTrx_Date, txtInvoice_Total})
            if (watched == e)
                core::SelectsWholeText(e, event);
        return false;
    case QEvent::FocusOut:
        // Every leave check passes through this test, so any code that opens a message over one of
        // these boxes must set dateChecking_ first and clear it afterwards.
        if (dateChecking_ || !core::LeavesField(event))
            return false;
        if (watched == dateBox)
            TxtInvoice_Date_LostFocus();
        else if (watched == txtInvoice_Total)
            txtInvoice_Total_LostFocus();
        else if (watched == TxtTrx_Number)
            TxtTrx_Number_LostFocus();
        else if (watched == txtTrx_Date)
            txtTrx_Date_LostFocus();
        return false;
    case QEvent::Enter:
        if (watched == LblStatut && CheckShowHelp->isChecked()) {
            // The status help has one box for each language, 1 for French and 5 for English.
            QLabel* box = txtTooltip[Session().isFrench() ? 1 : 5];
            box->adjustSize();
            // The position is translated into the window's coordinates, just under the label.
            // raise() puts the box above the frames that would otherwise cover it.
            box->move(LblStatut->mapTo(this, QPoint(0, LblStatut->height())));
            box->raise();
            box->show();
        } else if (watched == FrameTrxDetail_->LblDateImputation && CheckShowHelp->isChecked()) {
            QLabel* box = txtTooltip[2];
            box->adjustSize();
            box->move(FrameTrxDetail_->LblDateImputation->mapTo(
                this, QPoint(0, FrameTrxDetail_->LblDateImputation->height())));
            box->raise();
            box->show();
        }
        return false;
    case QEvent::MouseButtonDblClick:
        // A double click empties the payee name box for a new search.
        if (watched == TxtFindBeneficiaire) {
            TxtFindBeneficiaire->clear();
            return true;
        }
        return false;
    case QEvent::MouseMove:
        if (watched == LblTrx_Cashed_Date || watched == dateBox ||
            watched->property("hidesHelp").toBool())
            hideHelpBoxes();
        return false;
    default:
        return false;
    }
}

} // namespace quorvane::accounting
