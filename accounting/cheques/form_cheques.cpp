/*
 * Runs the cheque register: chooses which list of cheques to show, searches for it, lays out the
 * grid and finds one cheque by its number. Control signals and the window's own load and
 * activation end in CmdChercher_Click, which asks about an unsaved cheque, resets the panels,
 * searches through logic_ and hands the rows to listModel_. isLoading_ silences the list signals
 * while the program fills the combo boxes, and isActivated_ marks that the one-time filling has
 * been done. FrameFind and FrameDetail take turns on screen, and which of them is hidden tells the
 * search whether a cheque is open.
 */
#include "accounting/cheques/form_cheques.h"

#include "accounting/cheques/cheque_line_grid.h"
#include "accounting/cheques/form_cheques_document_texts.h"
#include "accounting/cheques/form_cheques_texts.h"
#include "accounting/invoices/frame_trx_detail.h"
#include "accounting/registers/invoice_document.h"
#include "contacts/contacts_session.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "shared_windows/calendar/form_calendar.h"
#include "shared_windows/sticky_notes/sticky_note.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace quorvane::accounting
{

namespace T = cheques_texts;
using core::Money;
using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;
using core::Session;

FormCheques::FormCheques(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent),
      logic_(std::make_unique<FormChequesLogic>(Session())), store_(Session()),
      payeeSearch_(Session())
{
    setObjectName(QString::fromLatin1(kWindowName));
    // The order of these calls counts: the control pointers have no value until buildControls has
    // run, and the wiring that follows connects to those controls.
    buildControls();
    listModel_ = new core::RecordsetModel(Session(), this);
    contactModel_ = new core::RecordsetModel(Session(), this);
    wireControls();
    wireDocument();
}

FormCheques::~FormCheques() = default;

// Read from the session at each call, so a change of language is picked up by the next caller
// without any copy to refresh here.
QString FormCheques::lang() const
{
    return Session().UiLanguage;
}

// Connects once, at construction, before the lists have entries. Later filling therefore raises
// these signals too, and the slots have to tell the program's changes from the person's.
void FormCheques::wireControls()
{
    connect(cmdFormLoad, &QPushButton::clicked, this, &FormCheques::cmdFormLoad_Click);
    connect(CmdChercher, &QPushButton::clicked, this, &FormCheques::CmdChercher_Click);
    connect(CmdShowDetails, &QPushButton::clicked, this, &FormCheques::CmdShowDetails_Click);
    wirePrintRun();
    connect(CmdAdvanced, &QPushButton::clicked, this, &FormCheques::CmdAdvanced_Click);
    connect(CmdSetFocusOnFilter, &QPushButton::clicked, this, [this] {
        if (ComboContactType->isVisible() && ComboContactType->isEnabled())
            ComboContactType->setFocus();
    });
    connect(CheckMultipleMode, &QCheckBox::toggled, this, &FormCheques::CheckMultipleMode_Click);
    // A switch between two radio buttons fires toggled twice, once for the one going off and once
    // for the one going on. Acting only on the latter runs ShowEffectiveDate once for a switch.
    for (QRadioButton* o : {OptionVisionner, OptionEncaisser, OptionAnnuler, OptionCirculer})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ShowEffectiveDate();
        });
    // Clearing or filling a combo box changes its current index as well. The isLoading_ test keeps
    // those changes from starting a search on half-filled lists, so code that refills one of these
    // four should raise the flag first.
    for (QComboBox* c : {ComboListType, ComboMois, ComboBanqueCopy, ComboSuccursale})
        connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
            if (!isLoading_)
                CmdChercher_Click();
        });
    // The copy's position chooses the account number of the same position.
    connect(ComboBanqueCopy, qOverload<int>(&QComboBox::currentIndexChanged), ComboBanqueAccountGL,
            &QComboBox::setCurrentIndex);
    // Only a person's click acts; a current row the program moves does not.
    connect(gridTransactions, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (isActivated_)
            core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
        // Set before the handler is called, so that gridTransactions_Click already finds the flag
        // true.
        transactionsGridClicked_ = true;
        gridTransactions_Click(i.row());
    });
    // A click on a heading chooses no cheque: the selection and the clicked flag are both dropped,
    // so neither still points at a row chosen earlier.
    connect(gridTransactions->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        transactionsGridClicked_ = false;
        gridTransactions->clearSelection();
    });
    // The number box has no connection of its own; its Enter key is caught in eventFilter.
    txtFindCheckNumber->installEventFilter(this);
}

// The French label is the same for every list. In English the tense follows the entry: "Cashed"
// gives "List of Checks that were", while an entry outside the two past-tense lists gives "List of
// Checks that are".
QString FormCheques::ListLabel(const QString& entry) const
{
    if (Session().isFrench())
        return T::kListLabel.french;
    return Within(entry, QStringLiteral(" Cancelled Cashed"))
               ? QStringLiteral("List of Checks that were")
               : QStringLiteral("List of Checks that are");
}

// Rewrites the captions in the session's language and may run again at a later language change.
// Texts that the program has since replaced with counts or a state are left alone.
void FormCheques::Form_Language()
{
    const QString l = lang();
    isLoading_ = true;
    // Taken before clear(), which sets the index to -1. A list that had no selection yet also
    // gives -1 and then starts on entry 1, the same default as in Form_Activate; an earlier choice
    // of 2 comes back as 2.
    const int type = ComboListType->currentIndex();
    ComboListType->clear();
    for (const auto& t : T::kListTypes)
        ComboListType->addItem(t.in(l));
    ComboListType->setCurrentIndex(type < 0 ? 1 : type);
    isLoading_ = false;
    // Once a list is shown, the English label names it; the show of a window that an opener
    // activated first comes here after the search.
    lblComboListType->setText(isActivated_ ? ListLabel(ComboListType->currentText())
                                           : T::kListLabel.in(l));
    lblComboMois->setText(T::kMonthLabel.in(l));
    lblSelectBank->setText(T::kBankLabel.in(l));
    lblSuccursale1->setText(T::kBranchLabel.in(l));
    lblFindCheckNumber->setText(T::kFindLabel.in(l));
    printRunLanguage();
    CheckMultiplePrint->setText(T::kMultiple.in(l));
    lblNextCheckNumber->setText(T::kNextNumber.in(l));
    lblLastCheckNumber->setText(T::kLastNumber.in(l));
    Label7->setText(T::kClickMeans.in(l));
    OptionVisionner->setText(T::kView.in(l));
    OptionEncaisser->setText(T::kCash.in(l));
    OptionAnnuler->setText(T::kCancel.in(l));
    OptionCirculer->setText(T::kPutBack.in(l));
    lblListdates->setText(T::kAsOf.in(l));
    CheckMultipleMode->setText(T::kMultiple.in(l));
    CmdChercher->setText(T::kList.in(l));
    // The totals' captions until a search writes its counts.
    if (LblDue->text().isEmpty())
        LblDue->setText(T::kDueLabel.in(l));
    if (lblEnCirculation->text().isEmpty())
        lblEnCirculation->setText(T::kOutstandingLabel.in(l));
    listModel_->retranslate();

    namespace D = cheque_doc_texts;
    CmdNewDuplicate->setText(D::kNewDuplicate.in(l));
    lblFiltreContactType->setText(D::kContactType.in(l));
    lblFindBeneficiaire->setText(D::kNamePart.in(l));
    lblFiltreNoOrganisme->setText(D::kNumberPart.in(l));
    CmdFindBeneficiaire->setText(D::kFind.in(l));
    CmdFiche->setText(D::kCard.in(l));
    LblStatutLbl->setText(D::kStatusLabel.in(l));
    CheckShowHelp->setText(D::kShowHelp.in(l));
    LblTrx_Number->setText(D::kTrxNumber.in(l));
    lblInvoice_Total->setText(D::kAmount.in(l));
    lblTrx_Date->setText(D::kDate.in(l));
    lblReason->setText(D::kReason.in(l));
    lblSuccursale0->setText(T::kBranchLabel.in(l));
    CheckManualCheck->setText(D::kManual.in(l));
    CheckDisplayComments->setText(D::kDisplayDetails.in(l));
    CheckComputeAmount->setText(D::kAutoCompute.in(l));
    FrameTrxDetail_->LblDateImputation->setText(D::kLineDate);
    txtTooltip[0]->setText(D::kLockedNotice);
    // The help on statuses has one label for each language, 1 for French and 5 for English, so
    // both get a fixed text here whatever the language is.
    txtTooltip[1]->setText(D::kStatusListFrench);
    txtTooltip[2]->setText(D::kLineDateHelp);
    txtTooltip[5]->setText(D::kStatusListEnglish);
    FrameTrxDetail_->setLanguage(l);
    // This caption also carries state: CmdChercher_Click compares it with kSave to learn whether
    // the cheque is still unsaved. Overwriting a caption already set would lose that answer, so
    // only an empty one is filled.
    if (cmdSave->text().isEmpty())
        cmdSave->setText(D::kNewCheque.in(l));
    const RegisterTraits& traits = Traits(RegisterKind::Cheques);
    if (CmdCancelCheck->text().isEmpty())
        CmdCancelCheck->setText(traits.eraseCaption.in(l));
}

// Puts the window in its starting state, with no cheque chosen, the register side in use and both
// grids laid out without rows. Lists and searches wait for Form_Activate.
void FormCheques::Form_Load()
{
    TransactionID = 0;
    // A new window starts without a filter: one left over for another window is not its own.
    ChequeInvoiceFilter = core::FieldValue::null();
    Session().moduleState<contacts::ContactsSession>().ChequeInvoiceFilter.clear();
    resize(core::TwipsToPixels(10995), core::TwipsToPixels(7500));
    // The parent is taken as the frame around this window and the grandparent as the area it lies
    // in; without either, nothing is moved. An area 1000 wide and a frame 800 wide give a left
    // edge of 100, and a frame wider than the area is held at 0 so that its left edge stays in
    // reach.
    if (QWidget* area = parentWidget() ? parentWidget()->parentWidget() : nullptr)
        if (QWidget* sub = parentWidget())
            sub->move(std::max(0, (area->width() - sub->width()) / 2),
                      std::max(0, (area->height() - sub->height()) / 2));
    FrameDetail->hide();
    CmdAdvanced->hide();
    gridTransactionsReset();
    gridDetailReset();
}

// The window name and the date picker are handled at every activation. Everything after the
// isActivated_ test happens once in the window's life and ends with the first search.
void FormCheques::Form_Activate()
{
    Session().CurrentWindowName = QString::fromLatin1(kCurrentWindowName);
    shared_windows::HideDatePicker(host());
    if (isActivated_)
        return;
    // Raised before the work below because CmdChercher_Click processes events: a further
    // activation arriving in the meantime returns at once instead of filling the lists again.
    isActivated_ = true;
    // An opener may activate the window before it is first shown.
    if (ComboListType->count() == 0)
        Form_Language();
    // Override cursors stack, and CmdChercher_Click pushes and pops one of its own, so the wait
    // cursor stays until the matching restore at the end of this method.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QDate today = QDate::currentDate();
    // Holds back the searches that filling the month, type, bank and branch lists would start, the
    // first of them before the banks and branches are there.
    isLoading_ = true;
    ComboMois->clear();
    ComboMois->addItems(PeriodEntries(today, lang()));
    ListDates->clear();
    ListDates->addItems(MonthEndEntries(today, lang()));
    ComboListType->clear();
    for (const auto& t : T::kListTypes)
        ComboListType->addItem(t.in(lang()));
    // Starts on the last entry but one: with 14 periods that is index 12. ListDates, just below,
    // starts on its very last entry.
    ComboMois->setCurrentIndex(ComboMois->count() - 2);
    ListDates->setCurrentIndex(ListDates->count() - 1);
    ComboListType->setCurrentIndex(1);
    // An explicit show clears the hidden flag even while the window itself is not on screen yet.
    // CmdChercher_Click tests that flag, and would otherwise take the register for an open cheque
    // and go through the save question.
    FrameFind->show();
    FrameDetail->hide();

    // Comes before the branches, banks, allowed types and chart are taken from logic_ in the lines
    // that follow.
    logic_->firstActivation();
    ShowBranches(*ComboSuccursale, *lblSuccursale1, logic_->branches());
    ComboBanqueName->clear();
    ComboBanqueCopy->clear();
    ComboBanqueAccountGL->clear();
    // The three lists are filled in step, so one index means the same bank in each of them and in
    // logic_->banks(). Sorting or filtering one list alone would pair a bank with another bank's
    // account number.
    for (const BankAccount& a : logic_->banks()) {
        ComboBanqueName->addItem(a.shown());
        ComboBanqueCopy->addItem(a.shown());
        ComboBanqueAccountGL->addItem(a.number);
    }
    // Without a bank the lists stay empty with a current index of -1, and the search then passes
    // that -1 on to logic_.
    if (!logic_->banks().isEmpty()) {
        ComboBanqueName->setCurrentIndex(0);
        ComboBanqueCopy->setCurrentIndex(0);
    }
    ShowAllowedTypes(*ComboContactType, logic_->allowed());
    const ChartLists& chart = logic_->chart();
    FrameTrxDetail_->setChart(chart.accounts, chart.taxes, chart.tax1Name, chart.tax2Name);
    totalsCaptions_.setTaxNames(chart.tax1Name, chart.tax2Name);
    lineGrid_->setActivated(true);
    // Lowered only once every list is filled, so that the explicit call below makes the single
    // first search with all filters in place.
    isLoading_ = false;
    CmdChercher_Click();
    QGuiApplication::restoreOverrideCursor();
}

// False comes back while settledFirst cannot tell what became of the save. The sticky note is
// closed only after that test, so a cheque that stays open keeps its note.
bool FormCheques::Form_Unload()
{
    // Closing gives the cheque up: a save whose answer was lost is settled first.
    if (!settledFirst())
        return false;
    shared_windows::CloseStickyNote(host(), shared_windows::StickyKind::Cheque);
    return true;
}

void FormCheques::cmdFormLoad_Click()
{
    RefuseWithoutTypes(*this, *ComboContactType, RegisterKind::Cheques);
}

// Text that ChequeListOf does not recognise counts as the outstanding list. Callers thus get a
// usable type at any moment, including from Form_Load, which lays out the grid before it is
// certain that the type list has entries.
ChequeList FormCheques::listShown() const
{
    return ChequeListOf(ComboListType->currentText()).value_or(ChequeList::Outstanding);
}

// ---------------------------------------------------------------- the register

void FormCheques::gridTransactionsReset()
{
    // The columns depend on the chosen list and on the language, so the layout is made anew for
    // each search, before the new rows are set.
    const ChequeList type = listShown();
    const QString l = lang();
    const bool french = l == QLatin1String("FRENCH");
    // The status is shown as read in French. Otherwise its word is looked up in the pairs below,
    // so "Annulés" becomes "Cancelled"; an empty status stays empty, and a word found in no pair
    // is shown unchanged.
    auto status = [french](const core::RowReader& r) {
        const QString s = r.text(QStringLiteral("Status"));
        if (french || s.isEmpty())
            return s;
        if (Within(s, QStringLiteral(" À Émettre ToBeIssued")))
            return QStringLiteral("ToBeIssued");
        if (Within(s, QStringLiteral(" En Circulation NotCashed")))
            return QStringLiteral("NotCashed");
        if (Within(s, QStringLiteral(" Encaissés Cashed")))
            return QStringLiteral("Cashed");
        if (Within(s, QStringLiteral(" Annulés Cancelled")))
            return QStringLiteral("Cancelled");
        return s;
    };
    // "#0.00 ;\ ;\ ": a positive amount and a blank; zero and negative amounts blank.
    auto amount = [](const core::RowReader& r) {
        const Money m = r.money(QStringLiteral("Invoice_Total"));
        return m.cents() > 0 ? m.toText() + QLatin1Char(' ') : QString();
    };
    const auto centre = Qt::AlignCenter;
    // One field, Trx_Cashed_Date, serves two lists: its heading speaks of cancelling in the
    // cancelled list and of cashing elsewhere. The column is visible only in those two lists.
    const bool cancelled = type == ChequeList::Cancelled;
    QList<core::ColumnSpec> specs{
        {.column = "Trx_Number",
         .caption = {"Numéro de Chèque", "Check Number"},
         .widthTwips = 1170,
         .alignment = centre},
        {.column = "Status",
         .caption = {"Statut du Chèque", "Check Status"},
         .widthTwips = 1350,
         .alignment = centre,
         .cellText = status},
        {.column = "Invoice_Total",
         .caption = {"Montant du Chèque", "Check Amount"},
         .widthTwips = 1200,
         .format = core::ColumnFormat::Money,
         .alignment = Qt::AlignRight | Qt::AlignVCenter,
         .cellText = amount},
        {.column = "Trx_Date",
         .caption = {"Date du Chèque", "Check Date"},
         .widthTwips = 1200,
         .format = core::ColumnFormat::Date,
         .alignment = centre},
        {.column = "Trx_Cashed_Date",
         .caption = cancelled ? core::BilingualText{"Date Annulé", "Date Canccelled"}
                              : core::BilingualText{"Date Encaissé", "Date Cashed"},
         .widthTwips = 1080,
         .format = core::ColumnFormat::Date,
         .alignment = centre,
         .visible = type == ChequeList::Cashed || cancelled},
    };
    // The contact columns go after the cheque's own. The finished list is then moved into the
    // layout call, so specs must not be used after it.
    specs << ContactColumns(Session(), {"Numéro de Contact", "Contact Number"});
    LayOutRegisterGrid(*listModel_, *gridTransactions, std::move(specs));
}

// This and sortDescending ask the model for its current sort at the moment of the call and report
// its first key only, so a sort on several columns is described by its leading one.
QString FormCheques::sortColumn() const
{
    return listModel_->currentSort().firstColumn();
}

bool FormCheques::sortDescending() const
{
    return listModel_->currentSort().firstDescending();
}

// Returns to the register and fills it for the chosen type, month, branch and bank. It serves the
// list button, the four filter lists and the first activation, so it resets the whole panel rather
// than relying on what an earlier list left behind.
void FormCheques::CmdChercher_Click()
{
    const QString l = lang();
    // With the register hidden a cheque is on screen, and leaving it may need a save. The line
    // count and the pending mark are taken now, while the caption, the header test and
    // stillUnsaved are read when called, so stillUnsaved sees the caption that cmdSave_Click
    // leaves.
    if (FrameFind->isHidden()) {
        const ShownDocument shown{
            .statusCaption = [this] { return LblStatut->text(); },
            .lineCount = lines_.count(),
            .anyLineMarked = lines_.anyPending(),
            .headerChanged = [this] { return ChequeHasChanged(); },
            .save = [this] { cmdSave_Click(); },
            .stillUnsaved = [this, l] { return cmdSave->text() == cheque_doc_texts::kSave.in(l); }};
        // Nothing has been changed up to here, so a refusal leaves the cheque as it stands, with
        // no cursor to restore.
        if (!GoesOnAfterSaveQuestion(shown, isActivated_, l))
            return;
    }
    shared_windows::HideStickyNote(host(), shared_windows::StickyKind::Cheque);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    txtTooltip[1]->hide();
    txtTooltip[5]->hide();
    gridTransactions->clearSelection();
    if (isActivated_)
        core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    ComboMois->hide();
    lblComboMois->hide();
    // Lets the hidden controls and the wait cursor be painted before the search holds up the event
    // loop.
    QCoreApplication::processEvents();

    const QString entry = ComboListType->currentText();
    const ChequeList type = listShown();
    const bool toIssue = type == ChequeList::ToBeIssued;
    if (toIssue) {
        // Slots run in the order they were connected, so after a change of bank this search runs
        // before the connection that moves the account list. Moving it here keeps both lists on
        // the same bank from the start.
        ComboBanqueAccountGL->setCurrentIndex(ComboBanqueCopy->currentIndex());
        // A failed read proposes nothing rather than a number that may already be taken.
        const std::optional<QString> next = logic_->nextNumber(ComboBanqueCopy->currentIndex());
        txtNextCheckNumber->setText(next.value_or(QString()));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{CmdPrintAll, txtNextCheckNumber,
                                                      lblNextCheckNumber, txtLastCheckNumber,
                                                      lblLastCheckNumber, CheckMultiplePrint})
        w->setVisible(toIssue);

    // The panel back to viewing, then what this list offers.
    OptionVisionner->setChecked(true);
    // Viewing is checked before the other options are disabled, so no action that the new list
    // lacks can remain the chosen one.
    OptionCirculer->setEnabled(false);
    OptionEncaisser->setEnabled(false);
    OptionAnnuler->setEnabled(false);
    FrameClic->hide();
    // Unchecking a box that was on also fires CheckMultipleMode_Click, so the mode is left by its
    // ordinary route.
    CheckMultipleMode->setChecked(false);
    CheckMultipleMode->hide();
    CheckMultiplePrint->setChecked(false);
    txtFindCheckNumber->hide();
    lblFindCheckNumber->hide();
    const bool byMonth = type == ChequeList::Cashed || type == ChequeList::Cancelled;
    if (!toIssue) {
        for (QWidget* w : std::initializer_list<QWidget*>{FrameClic, CheckMultipleMode,
                                                          txtFindCheckNumber, lblFindCheckNumber})
            w->show();
        // Outstanding cheques can be cashed or cancelled, cashed ones cancelled or put back, and
        // cancelled ones only put back. Cheques to be issued offer none of these, and their panel
        // stays hidden.
        OptionEncaisser->setEnabled(type == ChequeList::Outstanding);
        OptionAnnuler->setEnabled(type == ChequeList::Outstanding || type == ChequeList::Cashed);
        OptionCirculer->setEnabled(byMonth);
    }
    ComboMois->setVisible(byMonth);
    lblComboMois->setVisible(byMonth);
    // A single bank leaves nothing to choose, so the chooser and its label go; the search still
    // passes its index.
    const bool severalBanks = logic_->banks().size() > 1;
    lblSelectBank->setVisible(severalBanks);
    ComboBanqueCopy->setVisible(severalBanks);
    QCoreApplication::processEvents();

    // An empty result means that the search failed, which differs from a view with no rows. Both
    // are shown as a count of 0 and a zero sum.
    const std::optional<ChequeListView> view = logic_->search(
        logic_->params(entry, ComboMois->currentText(), ComboSuccursale->currentIndex(),
                       ComboBanqueCopy->currentIndex()));
    const int count = view ? view->count : 0;
    const QString counted =
        QStringLiteral("Total - ") + QString::number(count) + T::kChequesWord.in(l);
    // The list report reads its counts from the outstanding labels, so they follow every list
    // (hidden with their frame for the to-issue list); LblDue keeps the to-issue list's own.
    const Money sum = view ? (toIssue ? view->sumInvoiceTotal : view->sumTrxAmount) : Money();
    if (toIssue) {
        LblDue->setText(counted);
        LblTotalDue->setText(sum.toText());
    }
    lblEnCirculation->setText(counted);
    lblTotalEnCirculation->setText(sum.toText());
    // The layout comes first because the columns belong to the list type; the default sort and the
    // rows follow, and applyTo then puts the filled model on the grid.
    gridTransactionsReset();
    listModel_->setDefaultSort(cheque_sql::DefaultSort(type) + QStringLiteral(" ASC"));
    // A failed search shows an empty list, never a half-filled one.
    listModel_->setRecordset(view ? view->rows : core::Recordset{});
    listModel_->applyTo(*gridTransactions);
    FrameDetail->hide();
    FrameFind->show();

    // The title follows the label's wording. For English past-tense lists it names the month too,
    // as in "List of Checks that were Cashed during the month of" and the month's text; other
    // entries stand between quotes.
    if (Session().isFrench()) {
        setWindowTitle(QStringLiteral("Liste des chèques ") + entry.toLower().trimmed());
    } else if (Within(entry, QStringLiteral(" Cancelled Cashed"))) {
        setWindowTitle(QStringLiteral("List of Checks that were ") + entry.trimmed() +
                       QStringLiteral(" during the month of ") + ComboMois->currentText());
    } else {
        setWindowTitle(QStringLiteral("List of Checks that are '") + entry.trimmed() +
                       QLatin1Char('\''));
    }
    lblComboListType->setText(ListLabel(entry));
    QGuiApplication::restoreOverrideCursor();
}

// The document's handling goes first, and an event it takes goes no further. Otherwise only Enter
// in the number box is used up here; all other events go on to the base class.
bool FormCheques::eventFilter(QObject* watched, QEvent* event)
{
    if (documentEvent(watched, event))
        return true;
    if (watched == txtFindCheckNumber && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
        // tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtFindCheckNumber_Enter();
            return true;
        }
    }
    return core::ModuleWindow::eventFilter(watched, event);
}

// Looks through the rows already listed and asks before it searches the database. A cheque found
// in the list is only selected, while one found in the database is opened.
void FormCheques::txtFindCheckNumber_Enter()
{
    const QString number = txtFindCheckNumber->text().trimmed();
    txtFindCheckNumber->setText(number);
    // The texts must be equal after trimming the typed one: "12" does not find "0012". When a
    // number occurs twice, the first row in the model's order is taken.
    for (int r = 0; r < listModel_->rowCount(); ++r)
        if (listModel_->row(r).text(QStringLiteral("Trx_Number")) == number) {
            // Selecting by program does not raise the grid's clicked signal, so the row is
            // highlighted without any cashing, cancelling or opening.
            gridTransactions->selectRow(r);
            return;
        }
    if (core::ShowMessage(T::kNotInList.arg(ComboListType->currentText(), number),
                          MsgIcon::Information, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const FoundCheque found = logic_->find(number);
    QGuiApplication::restoreOverrideCursor();
    // The cursor is back to normal before any message is shown. Failed stands apart from NotFound,
    // so a read that went wrong is not reported as a number missing from the database.
    switch (found.kind) {
    case FoundCheque::Kind::Failed:
        return;
    case FoundCheque::Kind::NotFound:
        core::ShowMessage(T::kNotInDatabase.arg(number), MsgIcon::Critical);
        return;
    case FoundCheque::Kind::Destroyed:
        core::ShowMessage(T::kDestroyed.arg(number), MsgIcon::Critical);
        return;
    case FoundCheque::Kind::Found:
        // showCheque reads both the transaction number and the filter, so they are set before the
        // call; its 0 names no particular row. When the transaction number is empty, nothing is
        // opened.
        TxtTransaction_Number->setText(found.transactionNumber);
        ChequeInvoiceFilter = found.invoiceNumber;
        if (!found.transactionNumber.isEmpty())
            showCheque(0);
        return;
    }
}

} // namespace quorvane::accounting
