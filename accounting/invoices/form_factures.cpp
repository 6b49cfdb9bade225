/*
 * Runs the invoice window: finding a customer, opening or starting an invoice, editing its detail
 * lines and keeping totals, status and button captions in step. The widgets hold what the user
 * sees, while logic_ holds the header, customer, lines, payments, lock flag and any unsettled
 * save. Choosing a customer sets LblContactNumber, and LblContactNumber_Change then switches
 * between search controls and address. Line edits go to the line table first, then to the grid and
 * ComputeTotals, which may change the status. Opening, starting or closing goes through
 * settledFirst, except for a reload after printing.
 */
#include "accounting/invoices/form_factures.h"

#include "accounting/invoices/form_factures_texts.h"
#include "accounting/invoices/frame_trx_detail.h"
#include "accounting/invoices/invoice_pages.h"
#include "accounting/lines/detail_lines_grid.h"
#include "accounting/lines/document_balance.h"
#include "accounting/payee_frame.h"
#include "admin/branches/form_succursale.h"
#include "core/data/server_call.h"
#include "core/ui/field_keys.h"
#include "core/ui/field_leaving.h"
#include "core/ui/number_field.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/date_refusal.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/typed_number.h"
#include "core/values/value_routines.h"
#include "shared_windows/calendar/form_calendar.h"
#include "shared_windows/printer/window_print.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/sticky_notes/sticky_note.h"
#include "shared_windows/user_output_folder.h"

#include "accounting/invoices/form_factures_helpers.h"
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

FormFactures::FormFactures(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent),
      logic_(std::make_unique<FormFacturesLogic>(Session()))
{
    setObjectName(QString::fromLatin1(kWindowName));
    // The controls must exist before the models are attached and the signals connected, because
    // both steps use the widget pointers directly.
    buildControls();
    listModel_ = new core::RecordsetModel(Session(), this);
    contactModel_ = new core::RecordsetModel(Session(), this);
    // The grid model receives the line table once, here. Later changes to the lines reach the grid
    // through refresh() in gridDetailReset.
    detailModel_ = new DetailLinesModel(logic_->lines, this);
    paymentModel_ = new QStandardItemModel(this);
    gridDetail->setModel(detailModel_);
    detailPick_ = new LineGridPick(gridDetail);
    gridEncaisse->setModel(paymentModel_);
    wireControls();
}

// Defined where FormFacturesLogic is a complete type, which the unique_ptr member needs in order
// to delete it.
FormFactures::~FormFactures() = default;

QString FormFactures::lang() const
{
    return Session().UiLanguage;
}

void FormFactures::wireControls()
{
    connect(cmdFormLoad, &QPushButton::clicked, this, &FormFactures::cmdFormLoad_Click);
    connect(CmdChercher, &QPushButton::clicked, this, &FormFactures::CmdChercher_Click);
    connect(CmdShowDetails, &QPushButton::clicked, this, &FormFactures::CmdShowDetails_Click);
    connect(CmdNew, &QPushButton::clicked, this, &FormFactures::CmdNew_Click);
    connect(CmdNewDuplicate, &QPushButton::clicked, this, &FormFactures::CmdNew_Click);
    connect(CmdResetContactInformation, &QPushButton::clicked, this,
            &FormFactures::CmdResetContactInformation_Click);
    connect(CmdFindBeneficiaire, &QPushButton::clicked, this,
            &FormFactures::CmdFindBeneficiaire_Click);
    connect(CmdFiche, &QPushButton::clicked, this, &FormFactures::CmdFiche_Click);
    connect(CmdSave, &QPushButton::clicked, this, &FormFactures::cmdSave_Click);
    connect(cmdPrintInvoice, &QPushButton::clicked, this, &FormFactures::cmdPrintInvoice_Click);
    connect(CmdCancelCheck, &QPushButton::clicked, this, &FormFactures::CmdCancelCheck_Click);
    connect(cmdSaveYellowSticker, &QPushButton::clicked, this,
            &FormFactures::cmdSaveYellowSticker_Click);
    connect(CmdPrintScreen, &QPushButton::clicked, this, &FormFactures::CmdPrintScreen_Click);
    connect(cmdgridTransactionsReport, &QPushButton::clicked, this,
            &FormFactures::CmdPrintScreen_Click);
    connect(CmdSetFocusOnFilter, &QPushButton::clicked, this,
            [this] { ComboContactType->setFocus(); });
    connect(FrameTrxDetail_->CmdAddDetailLine, &QPushButton::clicked, this,
            &FormFactures::CmdAddDetailLine_Click);
    connect(FrameTrxDetail_->CmdEffacerImputation, &QPushButton::clicked, this,
            &FormFactures::CmdEffacerImputation_Click);
    connect(CheckDisplayComments, &QCheckBox::toggled, this,
            &FormFactures::CheckDisplayComments_Click);
    connect(FrameTrxDetail_->CheckItems, &QCheckBox::toggled, this,
            &FormFactures::CheckItems_Click);
    connect(FrameTrxDetail_->cmdRefreshItemData, &QPushButton::clicked, this,
            &FormFactures::cmdRefreshItemData_Click);
    FrameTrxDetail_->TxtReference->installEventFilter(this);
    // Changing one of these filters lists the invoices again at once. Filling a combo also changes
    // its index, so code that fills one sets isLoading_ first; otherwise a search would start in
    // the middle of the filling.
    for (QComboBox* c : {ComboListType, ComboMois, ComboSuccursale})
        connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
            if (!isLoading_)
                CmdChercher_Click();
        });
    connect(gridTransactions, &QTableView::clicked, this, [this](const QModelIndex& i) {
        transactionsGridClicked_ = true;
        gridTransactions_Pick(i.row());
    });
    // A click on a column heading chooses no invoice, so it withdraws the mark that an earlier
    // click on a row may have left.
    connect(gridTransactions->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { transactionsGridClicked_ = false; });
    connect(gridContacts, &QTableView::clicked, this, [this](const QModelIndex& i) {
        contactsGridClicked_ = true;
        gridContacts_Pick(i.row());
    });
    connect(detailPick_, &LineGridPick::clicked, this, [this] {
        if (isActivated_)
            core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    });
    connect(detailPick_, &LineGridPick::picked, this, &FormFactures::gridDetail_Pick);
    connect(FrameTrxDetail_->CmdCancel, &QPushButton::clicked, detailPick_,
            &LineGridPick::clearHighlight);
    // The two search boxes exclude each other. textEdited fires for typing but not for clear(), so
    // emptying one box does not come back and empty the box being typed in, as it could with
    // textChanged.
    connect(TxtFindBeneficiaire, &QLineEdit::textEdited, TxtFindNumero, &QLineEdit::clear);
    connect(TxtFindNumero, &QLineEdit::textEdited, TxtFindBeneficiaire, &QLineEdit::clear);
    connect(TxtFindBeneficiaire, &QLineEdit::returnPressed, this,
            &FormFactures::CmdFindBeneficiaire_Click);
    // Only typing marks the invoice as changed here, since setText() does not emit textEdited.
    // Filling these boxes from showHeader therefore leaves the button caption alone.
    for (QLineEdit* e : {TxtTrx_Number, txtTrx_Date, txtReason})
        connect(e, &QLineEdit::textEdited, this, [this] { markPending(); });
    // The amount is compared with the total that showHeader last put in the box, so typing that
    // does not count as a change of the number leaves the invoice unmarked.
    connect(txtInvoice_Total, &QLineEdit::textEdited, this, [this] {
        if (core::NumberBoxChanged(txtInvoice_Total->text(), savedTotal_, core::NumberBox::Amount))
            markPending();
    });
    core::ShowsCapitals(TxtTrx_Number);
    // The text boxes need the filter for their Enter key or for the checks made on leaving them,
    // and the two status labels need it for the help shown under the mouse.
    for (QWidget* w :
         std::initializer_list<QWidget*>{TxtTrx_Number, txtTrx_Date, txtInvoice_Total, txtReason,
                                         txtFindCheckNumber, LblStatut, LblStatutLbl})
        w->installEventFilter(this);
    LblStatut->setMouseTracking(true);
    LblStatutLbl->setMouseTracking(true);
    // A move over any of the frames puts the status help away.
    for (QWidget* frame : std::initializer_list<QWidget*>{
             FrameFind, FrameDetail, findChild<QWidget*>(QStringLiteral("FrameCheque")), FramePayTo,
             FrameTrxDetail_}) {
        // Without mouse tracking, Qt sends move events only while a button is held down. The
        // property is what eventFilter looks for, so a new frame needs the tracking, the property
        // and the filter together.
        frame->setMouseTracking(true);
        frame->setProperty("hidesStatusHelp", true);
        frame->installEventFilter(this);
    }
}

void FormFactures::Form_Language()
{
    const QString l = lang();
    const bool fr = Session().isFrench();
    isLoading_ = true;
    // clear() drops the selection, so the position is kept across the refill and the same kind of
    // list stays chosen in the new language. On the first call the combo is empty, the index is
    // -1, and entry 1 is taken instead.
    const int type = ComboListType->currentIndex();
    ComboListType->clear();
    for (const auto& t : T::kListTypes)
        ComboListType->addItem(t.in(l));
    ComboListType->setCurrentIndex(type < 0 ? 1 : type);
    isLoading_ = false;
    lblComboMois->setText(T::kMonthLabel.in(l));
    lblComboListType->setText(T::kListLabel.in(l));
    lblSuccursale1->setText(fr ? QStringLiteral("Succursale") : QStringLiteral("Branch"));
    lblSuccursale0->setText(lblSuccursale1->text());
    for (int i = 0; i < 6; ++i)
        Lbl306090[size_t(i)]->setText(T::kAgeing[i].in(l));
    CmdNewDuplicate->setText(T::kNewDuplicate.in(l));
    CmdChercher->setText(fr ? QStringLiteral("Liste") : QStringLiteral("List"));
    lblFiltreContactType->setText(fr ? QStringLiteral("type de contact")
                                     : QStringLiteral("contact type"));
    lblFindBeneficiaire->setText(fr ? QStringLiteral("portion du nom")
                                    : QStringLiteral("part of name"));
    lblFiltreNoOrganisme->setText(fr ? QStringLiteral("portion du no") : QStringLiteral("number"));
    CmdFindBeneficiaire->setText(fr ? QStringLiteral("Chercher") : QStringLiteral("Find"));
    CmdFiche->setText(fr ? QStringLiteral("voir Fiche du Contact")
                         : QStringLiteral("View Contact's Card"));
    LblStatutLbl->setText(fr ? QStringLiteral("statut de la facture")
                             : QStringLiteral("Invoice Status"));
    CheckShowHelp->setText(fr ? QStringLiteral("Acti&ver l'aide") : QStringLiteral("Show &Help"));
    LblTrx_Number->setText(fr ? QStringLiteral("numéro de facture")
                              : QStringLiteral("Invoice Number"));
    lblTrx_Date->setText(fr ? QStringLiteral("Date de la Facture")
                            : QStringLiteral("Invoice Date"));
    lblInvoice_Total->setText(fr ? QStringLiteral("Montant Facturé")
                                 : QStringLiteral("Invoice Amount"));
    lblReason->setText(fr ? QStringLiteral("remarque à propos de cette facture")
                          : QStringLiteral("remarks about this invoice"));
    lblPaidAmount->setText(fr ? QStringLiteral("Montant reçu") : QStringLiteral("Amount Paid"));
    lblUnpaidAmount->setText(fr ? QStringLiteral("Solde à recevoir")
                                : QStringLiteral("Balance Due"));
    CheckComputeAmount->setText(fr ? QStringLiteral("calcul automatique")
                                   : QStringLiteral("auto-compute"));
    CheckDisplayComments->setText(fr ? QStringLiteral("Afficher le détail")
                                     : QStringLiteral("Display Details"));
    if (auto* l2 = findChild<QLabel*>(QStringLiteral("lblEncaisse")))
        l2->setText(fr ? QStringLiteral("Historique d'encaisse")
                       : QStringLiteral("Payment History"));
    // Each help box keeps one language for good, index 0 English and index 1 French. eventFilter
    // picks the box to show, so a language change needs no new text here.
    txtStatusTooltip[0]->setText(kStatusHelp[0].english);
    txtStatusTooltip[1]->setText(kStatusHelp[1].french);
    FrameTrxDetail_->setLanguage(l);
    // The caption also tells the user whether something is unsaved, so it is set only while blank.
    // A language change in the middle of an edit keeps the pending caption.
    if (CmdSave->text().isEmpty())
        CmdSave->setText(T::kNewInvoice.in(l));
}

void FormFactures::Form_Load()
{
    resize(core::TwipsToPixels(10995), core::TwipsToPixels(7500));
    FrameDetail->hide();
    gridContacts->hide();
    gridTransactionsReset();
    gridDetailReset();
    gridEncaisseReset();
}

void FormFactures::Form_Activate()
{
    // Every data-access label of the window starts with this name.
    Session().CurrentWindowName = QString::fromLatin1(kCurrentWindowName);
    shared_windows::HideDatePicker(host());
    // The lines above run at each activation, and the rest only at the first. Coming back from
    // another window therefore keeps the filters and the invoice on screen.
    if (isActivated_)
        return;
    isActivated_ = true;
    // An opener may activate the window before it is first shown.
    if (ComboListType->count() == 0)
        Form_Language();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    isLoading_ = true;
    ComboMois->clear();
    ComboMois->addItems(PeriodEntries(QDate::currentDate(), lang()));
    // The last period entry is preselected. For an empty list count() - 1 is -1, which Qt takes as
    // no selection.
    ComboMois->setCurrentIndex(ComboMois->count() - 1);
    ComboListType->setCurrentIndex(1);
    FrameFind->show();
    FrameDetail->hide();
    // This must come before the getters below, whose results fill the contact types, the chart of
    // accounts, the tax names and the branches.
    logic_->firstActivation();
    ShowAllowedTypes(*ComboContactType, logic_->allowed());
    FrameTrxDetail_->setChart(logic_->accounts(), logic_->taxes(), logic_->taxName(1),
                              logic_->taxName(2));
    totalsCaptions_.setTaxNames(logic_->taxName(1), logic_->taxName(2));
    ShowBranches(*ComboSuccursale, *lblSuccursale1, logic_->branches());
    isLoading_ = false;
    // The combo signals were held back by isLoading_ while the filters were filled, so the list is
    // asked for here, once, with all of them in place.
    CmdChercher_Click();
    QGuiApplication::restoreOverrideCursor();
}

bool FormFactures::Form_Unload()
{
    // Closing gives the invoice up: a save whose answer was lost is settled first.
    if (!settledFirst())
        return false;
    // The note is closed only after the refusal above has been passed, so a window that has to
    // stay open keeps its note.
    shared_windows::CloseStickyNote(host(), shared_windows::StickyKind::Invoice);
    return true;
}

void FormFactures::cmdFormLoad_Click()
{
    RefuseWithoutTypes(*this, *ComboContactType, RegisterKind::Invoices);
}

// ---------------------------------------------------------------- the invoice shown

void FormFactures::readHeader()
{
    // The labels serve as storage too: the contact number is read from LblContactNumber, which
    // stays hidden, and the status from the label on screen. Code that changes either label
    // changes what goes into the header here.
    InvoiceHeader& h = logic_->header;
    h.transactionNumber = TxtTransaction_Number->text();
    h.trxNumber = TxtTrx_Number->text();
    h.date = txtTrx_Date->text();
    h.total = txtInvoice_Total->text();
    h.reason = txtReason->text();
    h.branch = txtSuccursale->text();
    h.contactNumber = LblContactNumber->text();
    h.statusLabel = LblStatut->text();
    h.paid = txtPaidAmount->text();
}

// The contact number, paid amount and status are left to the callers, because the contact number
// and the status each need a follow-up step of their own and the status depends on the paid
// amount.
void FormFactures::showHeader()
{
    const InvoiceHeader& h = logic_->header;
    isLoading_ = true;
    TxtTransaction_Number->setText(h.transactionNumber);
    TxtTrx_Number->setText(h.trxNumber);
    txtTrx_Date->setText(h.date);
    txtInvoice_Total->setText(h.total);
    txtReason->setText(h.reason);
    txtSuccursale->setText(h.branch);
    isLoading_ = false;
    // These copies are the baseline for later edits. The date decides whether the lines must be
    // given a new date, and the total decides whether typing in the amount box counts as a change.
    savedTrxNumber_ = h.trxNumber;
    savedDate_ = h.date;
    savedTotal_ = h.total;
}

void FormFactures::setStatus(const QString& label)
{
    LblStatut->setText(label);
    // The paid amount is read from its box, so the box must be filled before this call, as
    // CmdShowDetails_Click does. A reaction that is absent leaves its button as it was, and an
    // empty cancel caption keeps the old text.
    const StatusReaction r = StatusReactions(label, Money::fromText(txtPaidAmount->text()), lang());
    if (r.print) {
        cmdPrintInvoice->setVisible(r.print->shown);
        if (r.print->shown)
            cmdPrintInvoice->setText(r.print->caption);
    }
    if (r.cancel) {
        CmdCancelCheck->setVisible(r.cancel->shown);
        if (!r.cancel->caption.isEmpty())
            CmdCancelCheck->setText(r.cancel->caption);
    }
    // Some statuses wipe the printed and cashed dates, so a caller that wants to show those dates
    // must fill them after setting the status.
    if (r.clearDates) {
        LblPrintDate->clear();
        LblCashedDate->clear();
    }
}

// Nothing but the button caption is changed here; the data itself stays in the boxes and the line
// table. The guard lets code that fills the boxes run without making a freshly loaded invoice look
// edited.
void FormFactures::markPending()
{
    if (!isLoading_)
        CmdSave->setText(T::kSaveCaption.in(lang()));
}

void FormFactures::showSaved()
{
    CmdSave->setText(T::kNewInvoice.in(lang()));
}

// Returns true when no save is waiting or when the waiting one could be settled. On false the
// caller has to leave the invoice where it is, since the fate of its save is still unknown. No
// message is shown from here.
bool FormFactures::settledFirst()
{
    if (!logic_->savePending())
        return true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome o = logic_->settlePending();
    QGuiApplication::restoreOverrideCursor();
    return o == Outcome::Done;
}

void FormFactures::CmdShowDetails_Click()
{
    // The invoice to open is whatever number stands in this hidden-state box. On both ways out
    // below, the box gets the header's number back, so that it names the invoice still on screen.
    const QString number = TxtTransaction_Number->text();
    // The invoice on screen stays while its lost save cannot be told.
    if (!reloadAfterPrint_ && !settledFirst()) {
        TxtTransaction_Number->setText(logic_->header.transactionNumber);
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome o = logic_->show(number, reloadAfterPrint_);
    if (o != Outcome::Done) {
        // Qt stacks override cursors, so each way out needs its own restore. It comes before the
        // message, which would otherwise be shown under the wait cursor.
        QGuiApplication::restoreOverrideCursor();
        if (o == Outcome::NotFound)
            Tell(T::kNotFound.in(lang()), MsgIcon::Critical);
        // The invoice on screen stays whole.
        TxtTransaction_Number->setText(logic_->header.transactionNumber);
        return;
    }
    FrameTrxDetail_->reset();
    const InvoiceHeader& h = logic_->header;
    showHeader();
    LblContactNumber->setText(h.contactNumber);
    LblContactNumber_Change();
    txtPaidAmount->setText(h.paid);
    const bool cancelled = Within(h.statusLabel, QStringLiteral(" Annulé Cancelled"));
    // A cancelled invoice owes nothing, whatever was paid. Otherwise a total of 100.00 with 30.00
    // paid leaves 70.00.
    txtUnpaidAmount->setText(cancelled
                                 ? QStringLiteral("0.00")
                                 : (Money::fromText(h.total) - Money::fromText(h.paid)).toText());
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblPaidAmount, txtPaidAmount, lblUnpaidAmount, txtUnpaidAmount, LblTrx_Number,
             TxtTrx_Number, lblInvoice_Total, txtInvoice_Total, lblTrx_Date, txtTrx_Date, lblReason,
             txtReason})
        w->show();
    // Automatic computing must be off before ComputeTotals runs further down, or the sum of the
    // lines would replace the stored total of the invoice just opened.
    CheckComputeAmount->setChecked(false);
    const bool branches = !Session().BranchContactType.isEmpty();
    lblSuccursale0->setVisible(branches);
    txtSuccursale->setVisible(branches);
    setStatus(h.statusLabel);
    // Both dates are written after setStatus, which may have cleared them.
    LblPrintDate->setText(
        logic_->printedDate.isEmpty() ? QString() : T::kIssuedOn.in(lang()) + logic_->printedDate);
    LblCashedDate->setText(logic_->cashedDate.isEmpty()
                               ? QString()
                               : h.statusLabel.trimmed() + QStringLiteral("  ") +
                                     logic_->cashedDate);
    DisplayNameAndAddress();
    ApplyLocking();
    gridDetailReset();
    gridEncaisseReset();
    ComputeTotals();
    // The caption may still be the pending one from the invoice shown before, so it is put back
    // once the new invoice fills the window.
    showSaved();
    CmdSave->show();
    FrameFind->hide();
    FrameDetail->show();
    showStickyNote();
    QGuiApplication::restoreOverrideCursor();
}

void FormFactures::showStickyNote()
{
    txtYellowSticker->setText(logic_->note);
    shared_windows::ShowStickyNote(host(), shared_windows::StickyKind::Invoice, *this,
                                   logic_->note);
    activateWindow();
}

void FormFactures::CmdNew_Click()
{
    if (!settledFirst())
        return;
    const QString l = lang();
    logic_->startNew(QDate::currentDate());
    LblContactNumber->clear();
    gridContacts->hide();
    FramePayTo->show();
    FrameEncaisse->hide();
    shared_windows::HideStickyNote(host(), shared_windows::StickyKind::Invoice);
    setWindowTitle(T::kNewCaption.in(l));
    LetEventsRun();
    // The branch is asked for only where branches are in use and the session has none yet.
    // startNew has already prepared the header by then, so the choice has to be copied into it by
    // hand.
    if (!Session().BranchContactType.isEmpty() && Session().SessionBranch.isEmpty()) {
        admin::FormSuccursale chooser(host(), this);
        chooser.exec();
        logic_->header.branch = Session().SessionBranch;
    }
    LblStatutLbl->hide();
    LblStatut->hide();
    // This text, with its leading space, is a marker for "no customer chosen yet" that
    // LblContactNumber_Change compares exactly. It is set directly on the label, because setStatus
    // would apply button reactions to something that is not a real status.
    LblStatut->setText(QStringLiteral(" Invisible"));
    CmdCancelCheck->hide();
    cmdPrintInvoice->hide();
    CmdSave->hide();
    lblSuccursale0->hide();
    txtSuccursale->hide();
    if (ComboContactType->count() > 0)
        ComboContactType->setCurrentIndex(ComboContactType->count() - 1);
    LblPrintDate->clear();
    LblCashedDate->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{lblPaidAmount, txtPaidAmount, lblUnpaidAmount,
                                                      txtUnpaidAmount})
        w->hide();
    txtPaidAmount->clear();
    txtUnpaidAmount->clear();
    for (QLabel* t : {lblTotalNoTax, lblTotalTax1, lblTotalTax2, lblTotalWithTax})
        t->clear();
    showHeader();
    // The invoice boxes stay hidden until a customer is chosen; CmdResetContactInformation_Click
    // brings them back.
    for (QWidget* w : std::initializer_list<QWidget*>{LblTrx_Number, TxtTrx_Number, lblReason,
                                                      txtReason, lblInvoice_Total, txtInvoice_Total,
                                                      lblTrx_Date, txtTrx_Date})
        w->hide();
    TxtFindNumero->clear();
    TxtFindBeneficiaire->clear();
    FrameTrxDetail_->CmdEffacerImputation->hide();
    FrameFind->hide();
    FrameDetail->show();
    CheckComputeAmount->setChecked(false);
    LblMessage->clear();
    // The number was cleared above, so this brings up the search controls and empties the address.
    // The marker must already be in LblStatut, or the status would be set to incomplete here.
    LblContactNumber_Change();
    FrameTrxDetail_->reset();
    ApplyLocking();
    // ApplyLocking shows this box for an unlocked invoice, so it can be hidden only afterwards. It
    // returns once a customer is chosen.
    CheckComputeAmount->hide();
    gridDetailReset();
    ComboContactType->setFocus();
}

// QLabel has no signal for a changed text, so code that sets LblContactNumber must call this
// itself. An empty number shows the search controls; any other text shows the address, the card
// button and the status.
void FormFactures::LblContactNumber_Change()
{
    const bool customer = !LblContactNumber->text().isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblFiltreContactType, ComboContactType, CmdFindBeneficiaire, lblFindBeneficiaire,
             lblFiltreNoOrganisme, TxtFindBeneficiaire, TxtFindNumero})
        w->setVisible(!customer);
    LblContactNumber->hide();
    CmdFiche->setVisible(customer);
    for (QLabel* w :
         {LblContactName, LblAddressA, LblAddressB, LblAddressC, LblState, lblZip, lblCountry}) {
        w->setVisible(customer);
        if (!customer)
            w->clear();
    }
    LblStatutLbl->setVisible(customer);
    LblStatut->setVisible(customer);
    if (customer) {
        // The first customer of a new invoice turns the marker into a real status. Any other
        // status is kept, so running this for an opened invoice does not disturb it.
        if (LblStatut->text() == QLatin1String(" Invisible"))
            setStatus(T::kStatusIncomplete.in(lang()));
    } else {
        CmdCancelCheck->hide();
        LblMessage->clear();
        // Losing the customer puts an invoice back to incomplete, but a new invoice that never had
        // one keeps its marker.
        if (LblStatut->text() != QLatin1String(" Invisible"))
            setStatus(T::kStatusIncomplete.in(lang()));
    }
}

void FormFactures::DisplayNameAndAddress()
{
    const CustomerSnapshot& c = logic_->customer;
    // The stored type is the French name. It is replaced by the display name when it is among the
    // types allowed to the user, and shown as stored when it is not.
    QString type = c.ContactType;
    for (const AllowedType& t : logic_->allowed())
        if (t.french == c.ContactType)
            type = t.display.trimmed();
    setWindowTitle(T::kInvoiceTo.in(lang()) + type + QStringLiteral(" - ") + c.ContactName);
    LblContactName->setText(QLatin1Char(' ') + c.ContactName);
    LblAddressA->setText(QLatin1Char(' ') + c.AddressA);
    LblAddressB->setText(QLatin1Char(' ') + c.AddressB);
    LblAddressC->setText(QLatin1Char(' ') + c.AddressC);
    LblState->setText(QLatin1Char(' ') + c.State);
    lblZip->setText(c.Postal_Code);
    lblCountry->setText(c.Country);
}

void FormFactures::CmdFindBeneficiaire_Click()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    gridContacts->show();
    const auto rs = logic_->searchCustomers(ComboContactType->currentIndex(),
                                            TxtFindBeneficiaire->text(), TxtFindNumero->text());
    SetPayeeColumns(
        *contactModel_,
        [this](const QString& fr) {
            for (const AllowedType& t : logic_->allowed())
                if (t.french == fr)
                    return t.display.trimmed();
            return fr;
        },
        2400);
    // A search that returns nothing usable is shown as an empty grid, so the rows of the previous
    // search cannot be picked by mistake.
    contactModel_->setRecordset(rs ? *rs : core::Recordset{});
    contactModel_->applyTo(*gridContacts);
    QGuiApplication::restoreOverrideCursor();
    if (contactModel_->rowCount() == 0) {
        // With no match, the text that was typed is selected so that the next key replaces it. The
        // grid takes the focus only when neither box is reported as typed in.
        QLineEdit* typed = PayeeFieldTyped(TxtFindNumero, TxtFindBeneficiaire);
        if (typed) {
            typed->selectAll();
            typed->setFocus();
        } else {
            gridContacts->setFocus();
        }
        return;
    }
    gridContacts->setFocus();
}

void FormFactures::gridContacts_Pick(int row)
{
    if (!contactsGridClicked_)
        return;
    // The mark set by the click is used up at once, so one click gives one pick, and a call that
    // no click announced does nothing.
    contactsGridClicked_ = false;
    if (row < 0 || row >= contactModel_->rowCount())
        return;
    if (isActivated_)
        core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    FramePayTo->show();
    gridContacts->hide();
    LblContactNumber->setText(contactModel_->row(row).text(QStringLiteral("ContactNumber")));
    LblContactNumber_Change();
    // Loading the customer is left to the handler of the reset button, so a pick in the grid and a
    // press of that button go through the same steps.
    CmdResetContactInformation_Click();
}

void FormFactures::CmdResetContactInformation_Click()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool branches = !Session().BranchContactType.isEmpty();
    lblSuccursale0->setVisible(branches);
    txtSuccursale->setVisible(branches);
    logic_->loadCustomer(LblContactNumber->text());
    // A number that names no contact of the team, or one of a type the user may not invoice,
    // leaves no customer at all.
    LblContactNumber->setText(logic_->header.contactNumber);
    // The number may have just become empty, so the visible half of the window is chosen again; in
    // that case the search controls come back.
    LblContactNumber_Change();
    if (!LblContactNumber->text().isEmpty())
        DisplayNameAndAddress();
    QGuiApplication::restoreOverrideCursor();
    FrameTrxDetail_->reset();
    CheckComputeAmount->setChecked(false);
    CheckComputeAmount->show();
    for (QWidget* w : std::initializer_list<QWidget*>{
             LblTrx_Number, TxtTrx_Number, lblInvoice_Total, txtInvoice_Total, lblTrx_Date,
             txtTrx_Date, lblReason, txtReason})
        w->show();
    showSaved();
    CmdSave->show();
    LetEventsRun();
    // Leaving this box runs txtInvoice_Total_LostFocus, which brings up the line editor, so
    // starting here leads the user on to the lines.
    txtInvoice_Total->setFocus();
}

void FormFactures::CmdFiche_Click()
{
    if (LblContactNumber->text().isEmpty())
        return;
    QWidget* card = host().ShowChildWindow(QStringLiteral("ContactsForm"));
    if (!card)
        return;
    LetEventsRun();
    // The contact card is driven through its object names: its number box is filled and its own
    // button clicked. If either control is renamed there, nothing fails here, but the card opens
    // without this customer.
    if (auto* box = card->findChild<QLineEdit*>(QStringLiteral("TxtContactNumber")))
        box->setText(LblContactNumber->text());
    if (auto* show = card->findChild<QPushButton*>(QStringLiteral("CmdShowDetails")))
        show->click();
    card->activateWindow();
}

void FormFactures::ApplyLocking()
{
    const bool locked = logic_->isLocked;
    FrameTrxDetail_->setLocked(locked);
    FrameEncaisse->setVisible(locked);
    CheckComputeAmount->setChecked(false);
    CheckComputeAmount->setVisible(!locked);
    for (QLineEdit* e : {TxtTrx_Number, txtInvoice_Total, txtTrx_Date, txtReason}) {
        e->setReadOnly(locked);
        // Read-only alone would still let Tab or a click enter the box. Without focus, a locked
        // invoice does not go through the Enter and leaving steps of these fields.
        e->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    }
}

void FormFactures::ComputeTotals()
{
    // Summed unrounded from the line table; the amount is compared to the cent.
    const DocumentTotals t = logic_->totals();
    lblTotalNoTax->setText(TotalLabelText(t.noTax));
    lblTotalTax1->setText(TotalLabelText(t.tax1));
    lblTotalTax2->setText(TotalLabelText(t.tax2));
    lblTotalWithTax->setText(TotalLabelText(t.withTax));
    // With automatic computing on, the lines decide the amount: 100.00 plus taxes of 5.00 and 9.98
    // puts 114.98 in the box before the comparison below. Otherwise the typed amount stays and is
    // what the lines are measured against.
    if (CheckComputeAmount->isVisible() && CheckComputeAmount->isChecked()) {
        isLoading_ = true;
        txtInvoice_Total->setText(t.withTax.toLocalText() + QLatin1Char(' '));
        isLoading_ = false;
    }
    const BalanceOutcome b =
        ComputeBalance(DocumentWindow::Invoice, Money::fromText(txtInvoice_Total->text()),
                       Money::fromText(lblTotalWithTax->text()), logic_->lines.count(),
                       LblStatut->text(), Session().isFrench());
    if (b.setsMessage)
        LblMessage->setText(b.message);
    // An unchanged status must not pass through setStatus again, since its reactions could clear
    // the dates that CmdShowDetails_Click has just filled in.
    if (b.status != LblStatut->text())
        setStatus(b.status);
}

void FormFactures::gridDetailReset()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const QColor grey(0xE0, 0xE0, 0xE0);
    using F = LineFormat;
    const QVector<LineGridColumn> base{
        {8, "Référence", "Reference", 1080, centre, F::None, {}},
        {5, "Poste GL", "GL Account", 990, centre, F::None, {}},
        {18, "Quantitée", "Quantity", 1005, right, F::DecimalsPad, {}},
        {21, "$ unitaire", "Unit Price", 1095, right, F::Decimals, {}},
        {7, "Montant", "Amount", 1110, right, F::Amount, {}},
        {9, "Description", "Description", 1500, left, F::None, {}}};
    const QVector<LineGridColumn> details{
        {6, "Nom du Poste GL", "GL Account name", 2370, left, F::None, grey},
        {12, "TPS", "GST", 1005, right, F::Amount, grey},
        {13, "TVP", "QST", 1095, right, F::Amount, grey},
        {22, "avec Taxes", "with Taxes", 1110, right, F::Amount, grey},
        {11, "Commentaire", "Comment", 1050, left, F::None, grey}};
    detailModel_->refresh();
    // The detail columns are appended after the base ones, so the base columns keep their places
    // when the details are switched on or off.
    LayOutLineGrid(gridDetail, detailModel_,
                   CheckDisplayComments->isChecked() ? base + details : base, base + details,
                   Session().isFrench());
}

void FormFactures::gridEncaisseReset()
{
    const bool fr = Session().isFrench();
    // clear() removes the headings along with the rows, so they are set again on each call, which
    // also brings them into the current language.
    paymentModel_->clear();
    paymentModel_->setHorizontalHeaderLabels(
        fr ? QStringList{"No de Dépot", "Date du Dépot", "Montant", "Poste GL",
                         "Nom du Compte de Banque"}
           : QStringList{"Deposit Number", "Deposit Date", "Amount", "GL Account",
                         "Bank Account Name"});
    for (const Payment& p : logic_->payments) {
        QList<QStandardItem*> cells;
        for (const QString& t : {p.reference, p.date, p.amount.toText(), p.account, p.accountName})
            cells << new QStandardItem(t);
        cells[2]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The model takes ownership of the items in the row, so they are not deleted here.
        paymentModel_->appendRow(cells);
    }
}

void FormFactures::CheckDisplayComments_Click()
{
    gridDetailReset();
}

void FormFactures::gridDetail_Pick(int row)
{
    // Picked rows count from 1, while the line table and the grid model count from 0: row 3 is
    // rows()[2]. Row 0 and rows past the last line are ignored, which leaves the editor as it was.
    if (row < 1 || row > logic_->lines.count())
        return;
    pickedRow_ = row;
    FrameTrxDetail_->load(logic_->lines.editorValues(pickedRow_));
    // The lock is worked out again from the status on screen, so the choices below follow the
    // label as it stands at the moment of the pick.
    logic_->isLocked =
        Within(LblStatut->text(), QStringLiteral(" À Recevoir Encaissé UnPaid Paid"));
    // On a locked invoice the account search box is used to show who last updated the line.
    if (logic_->isLocked)
        FrameTrxDetail_->txtFindGL->setText(logic_->lines.rows()[row - 1].LastUpdatedBy);
    FrameTrxDetail_->CmdEffacerImputation->setVisible(!logic_->isLocked);
    // Shown for viewing too; a locked invoice's fields stay read-only.
    FrameTrxDetail_->txtPosteGL->show();
    FrameTrxDetail_->show();
    FrameEncaisse->hide();
    gridDetail->setCurrentIndex(detailModel_->index(row - 1, 0));
    LetEventsRun();
    FrameTrxDetail_->TxtReference->setFocus();
}

void FormFactures::CmdAddDetailLine_Click()
{
    // The click that left a refused box of the line has told the refusal already.
    if (core::FieldRefusalPending())
        return;
    QPushButton* add = FrameTrxDetail_->CmdAddDetailLine;
    // The messages below may let events run while they are open, so a second click could enter
    // this method before the first has finished. The property turns that click away.
    if (add->property("busy").toBool())
        return;
    add->setProperty("busy", true);
    // CmdEffacerImputation_Click sets this so that a line with zero amounts gets past the refusal
    // meant for ordinary entries.
    const bool erasing = property("erasing").toBool();
    const QString l = lang();
    const LineEditorValues v = FrameTrxDetail_->values();
    if (LblContactNumber->text().isEmpty()) {
        core::ShowMessage(T::kNoCustomer, MsgIcon::Warning, MsgButtons::Ok, QString(),
                          T::kNoCustomerTitle);
    } else if (!FrameTrxDetail_->valuesHeld()) {
        // Before the zero test: a total the line cannot hold is shown blank.
        Tell(FrameTrxDetail_->numbersRefusal(), MsgIcon::Critical);
    } else if (!erasing && v.lineTotal.isZero()) {
        FrameTrxDetail_->txtLineAmount->setFocus();
        core::ShowMessage(T::kZeroAmount, MsgIcon::None, MsgButtons::Ok, QString(),
                          T::kZeroAmountTitle);
    } else if (!FrameTrxDetail_->hasAccount()) {
        Tell(T::kNoAccount.in(l), MsgIcon::None);
    } else {
        // A date that cannot be accepted is passed on as an empty text, so the line is still
        // applied.
        const QString date =
            CheckedInvoiceDate(txtTrx_Date->text(), QDate::currentDate()).value_or(QString());
        // Row 0 stands for a new line. Outside adding mode, the row remembered by gridDetail_Pick
        // is the one changed.
        logic_->lines.apply(v, FrameTrxDetail_->addingMode() ? 0 : pickedRow_, date,
                            Session().CurrentUserID);
        gridDetailReset();
        // Totals come from the line table, so this has to follow apply(); it also refreshes the
        // balance message and perhaps the status.
        ComputeTotals();
        if (logic_->lines.anyPending())
            CmdSave->setText(T::kSaveCaption.in(l));
        FrameTrxDetail_->reset();
        detailPick_->clearHighlight();
    }
    // The refusals above fall through to this line on purpose: a return inside the chain would
    // leave the property set and the button dead from then on.
    add->setProperty("busy", false);
}

void FormFactures::CmdEffacerImputation_Click()
{
    if (!Within(LblStatut->text(), QStringLiteral(" Incomplete À Émettre ToBeIssued"))) {
        Tell(T::kLineCannotErase.in(lang()), MsgIcon::None);
        return;
    }
    // Erasing takes the same path as adding: the amounts are set to zero and the add handler is
    // called. The property is dropped right after, so the next ordinary click is again refused
    // when its amount is zero.
    FrameTrxDetail_->zeroAmounts();
    setProperty("erasing", true);
    CmdAddDetailLine_Click();
    setProperty("erasing", false);
}

void FormFactures::TxtTrx_Number_LostFocus()
{
    if (TxtTrx_Number->isReadOnly() || TxtTrx_Number->text().trimmed().isEmpty())
        return;
    readHeader();
    // An empty result means there is no answer about the number; it is then let through without a
    // message, just like a number that is not a duplicate.
    const std::optional<bool> dup = logic_->numberIsDuplicate(TxtTrx_Number->text());
    if (dup && *dup) {
        TxtTrx_Number->setFocus();
        Tell(T::kDuplicateNumber.in(lang()), MsgIcon::Critical);
    }
}

void FormFactures::txtTrx_Date_LostFocus()
{
    if (txtTrx_Date->isReadOnly())
        return;
    const std::optional<QString> date =
        CheckedInvoiceDate(txtTrx_Date->text().trimmed(), QDate::currentDate());
    if (!date) {
        txtTrx_Date->setFocus();
        // The refusal is built from the text that was typed, so the box may be cleared only after
        // the message has been shown.
        Tell(core::DateRefusal(T::kInvalidDate.in(lang()), txtTrx_Date->text(),
                               lang() == QLatin1String("FRENCH")),
             MsgIcon::Critical);
        txtTrx_Date->clear();
        markPending();
        return;
    }
    if (txtTrx_Date->text() != *date) {
        txtTrx_Date->setText(*date);
        markPending();
    }
    // Simply passing through the box must not touch the lines. Only a date that differs from the
    // last one applied is given to them, and it then becomes the new baseline.
    if (*date == savedDate_)
        return;
    logic_->lines.redate(*date);
    savedDate_ = *date;
    if (logic_->lines.anyPending())
        markPending();
}

void FormFactures::txtInvoice_Total_LostFocus()
{
    if (txtInvoice_Total->isReadOnly() || !core::KeepHeldAmount(txtInvoice_Total))
        return;
    const QString shown = TotalShown(txtInvoice_Total->text());
    if (shown != txtInvoice_Total->text()) {
        // The earlier value is put back, not simply false, so that a call made in the middle of a
        // load does not end that load's guard.
        const bool loading = isLoading_;
        isLoading_ = true;
        txtInvoice_Total->setText(shown);
        isLoading_ = loading;
    }
    // A zero amount hands the total over to the lines, while an amount such as 250.00 is kept as
    // typed. The tick must be set before ComputeTotals, which reads it.
    CheckComputeAmount->setChecked(Money::fromText(shown).isZero());
    ComputeTotals();
    // The line editor and the payment history take turns: leaving the amount of an editable
    // invoice brings up the editor.
    FrameTrxDetail_->show();
    FrameEncaisse->hide();
}

bool FormFactures::eventFilter(QObject* watched, QEvent* event)
{
    // The leaving checks do not swallow the event; it goes on to the base class at the end, so the
    // box can still finish losing the focus.
    if (core::LeavesField(event)) {
        if (watched == TxtTrx_Number)
            TxtTrx_Number_LostFocus();
        else if (watched == txtTrx_Date)
            txtTrx_Date_LostFocus();
        else if (watched == txtInvoice_Total)
            txtInvoice_Total_LostFocus();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtFindCheckNumber) {
                txtFindCheckNumber_Enter();
                return true;
            }
            if (watched == txtInvoice_Total) {
                // Enter leads from the amount to the date and from there to the line reference.
                // Moving the focus makes the box lose it, so the leaving checks run just as they
                // do with Tab. Returning true keeps the key from being handled a second time.
                txtTrx_Date->setFocus();
                return true;
            }
            if (watched == txtTrx_Date) {
                FrameTrxDetail_->TxtReference->setFocus();
                return true;
            }
            if (watched == FrameTrxDetail_->TxtReference) {
                txtReference_Enter();
                return true;
            }
            if (watched == TxtTrx_Number || watched == txtReason)
                return core::EnterMovesOn(static_cast<QWidget*>(watched), event);
        }
    } else if (event->type() == QEvent::Enter && watched == LblStatut) {
        if (CheckShowHelp->isChecked()) {
            QLabel* box = txtStatusTooltip[Session().isFrench() ? 1 : 0];
            box->adjustSize();
            // The label may sit inside a frame, so its lower left corner is converted to window
            // coordinates, and the box opens just below it.
            box->move(LblStatut->mapTo(this, QPoint(0, LblStatut->height())));
            box->raise();
            box->show();
        }
    } else if ((event->type() == QEvent::Enter && watched == LblStatutLbl) ||
               (event->type() == QEvent::MouseMove &&
                watched->property("hidesStatusHelp").toBool())) {
        // Both boxes are hidden, whichever is up, because the language may have changed since one
        // was shown.
        txtStatusTooltip[0]->hide();
        txtStatusTooltip[1]->hide();
    }
    return core::ModuleWindow::eventFilter(watched, event);
}

} // namespace quorvane::accounting
