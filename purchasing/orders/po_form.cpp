/*
 * Runs the purchase-order window, which switches between a find list (FrameFind) and one order
 * (FramePO). Form_Load prepares the grids and the first Form_Activate fills the lists; a search
 * then fills the list, and a click on a row writes its number and presses CmdShowDetails, which
 * loads header and lines. Fields carry their last saved text in the SavedValueTag property, and a
 * text that differs from it is drawn red. The flags Loading, FindGridClicked and LineGridClicked
 * tell the user's own actions from changes made by the code.
 */
#include "purchasing/orders/po_form.h"

#include "admin/branches/form_succursale.h"
#include "contacts/card/contact_card_entry.h"
#include "core/data/server_call.h"
#include "core/ui/field_keys.h"
#include "core/ui/number_field.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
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

POform::POform(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent)
{
    // The controls must exist before wire() connects their signals.
    buildControls();
    wire();
    // Shown by the first activation for a team with branches.
    FramePO->hide();
    ComboSuccursale->hide();
    lblSuccursale1->hide();
    lblSuccursale0->hide();
}

POform::~POform() = default;

// An empty recordset that still has the model's columns, used when a search fails or a new order
// has no lines yet, so that the grid keeps its layout.
core::Recordset POform::noRows(const core::RecordsetModel* model)
{
    QStringList columns;
    for (const ColumnSpec& c : model->columnSpecs())
        columns.append(c.column);
    return core::Recordset(columns);
}

// The wait cursor itself is the busy flag. Each override cursor set in this class therefore needs
// its restore, or clicks in the find list would go on being ignored.
bool POform::busy() const
{
    return QGuiApplication::overrideCursor() &&
           QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// Inside the MDI area the title bar belongs to the sub-window, so both titles are set.
void POform::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowTitle(caption);
}

void POform::wire()
{
    connect(CmdChercher, &QPushButton::clicked, this, &POform::CmdChercher_Click);
    connect(CheckShowClosedPO, &QCheckBox::clicked, this, &POform::CmdChercher_Click);
    connect(ComboRequerant, &QComboBox::activated, this, &POform::CmdChercher_Click);
    // This signal also comes when code fills or selects in the list, unlike activated and clicked
    // above, which come from the user. Loading keeps the filling from starting a search.
    connect(ComboSuccursale, &QComboBox::currentIndexChanged, this, [this] {
        if (!Loading)
            CmdChercher_Click();
    });
    connect(CmdShowDetails, &QPushButton::clicked, this, &POform::CmdShowDetails_Click);
    connect(CmdAddNewPO, &QPushButton::clicked, this, &POform::CmdAddNewPO_Click);
    connect(cmdSave, &QPushButton::clicked, this, &POform::cmdSave_Click);
    connect(CmdLineUpdate, &QPushButton::clicked, this, &POform::CmdLineUpdate_Click);
    connect(cmdReset, &QPushButton::clicked, this, &POform::cmdReset_Click);
    connect(CmdEffacerImputation, &QPushButton::clicked, this, [] { core::ShowAvailableSoon(); });
    connect(CmdFermerEngager, &QPushButton::clicked, this, [] {
        if (Session().CurrentUserID == QLatin1String("READONLY"))
            core::ShowReadOnlyNotice();
        else
            core::ShowAvailableSoon();
    });
    connect(CmdFiche, &QPushButton::clicked, this,
            [this] { contacts::OpenContactCard(host(), TxtContactNumber->text()); });
    connect(cmdRefreshItems, &QPushButton::clicked, this, &POform::cmdRefreshItems_Click);
    connect(cmdRefreshItemData, &QPushButton::clicked, this, &POform::cmdRefreshItemData_Click);
    connect(cmdShowItemDetails, &QPushButton::clicked, this, &POform::cmdShowItemDetails_Click);
    connect(cmdShowSupplierItems, &QPushButton::clicked, this, &POform::cmdShowSupplierItems_Click);
    connect(cmdShowShipping, &QPushButton::clicked, this, &POform::cmdShowShipping_Click);
    connect(cmdShowRevisions, &QPushButton::clicked, this, &POform::cmdShowRevisions_Click);
    connect(CheckTAX1applies, &QCheckBox::clicked, this, &POform::showLineAmounts);
    connect(CheckTAX2applies, &QCheckBox::clicked, this, &POform::showLineAmounts);
    for (QComboBox* c : {cmbRequisition_By, ComboShipVia, ComboPaymentTerms})
        connect(c, &QComboBox::activated, this, [this, c] { headerListChosen(c); });
    connect(ComboItemNumber, &QComboBox::activated, this, [this] { focusNextChild(); });
    for (QLineEdit* box : lineFields_)
        connect(box, &QLineEdit::textChanged, this, [this, box] { markField(box); });
    // Header boxes change colour and nothing more; unlike the line fields in markField(), they do
    // not enable the line button.
    for (QLineEdit* box :
         {TxtRequisition_Number, TxtRequisition_Date, TxtFAB, TxtContactPerson, TxtReason})
        connect(box, &QLineEdit::textChanged, this,
                [box] { setTextColour(box, box->text() != savedOf(box) ? kRed : kBlack); });
    // Mouse presses in a table go to its viewport, so the filter is put there and not on the grid.
    for (QTableView* g : {gridPO, gridTrxDetail})
        g->viewport()->installEventFilter(this);
    for (QLineEdit* box : {TxtFindPOnumber, TxtFindRequisitionNumber, TxtContactNumber})
        box->installEventFilter(this);
    connect(gridPO->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &POform::gridPO_HeaderClick);
    connect(gridTrxDetail->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { LineGridClicked = false; });
}

// Red marks a text that differs from the saved one. A field with the enablesLine property also
// enables the line button; putting the text back turns it black but leaves the button as it is,
// since another field may still differ.
void POform::markField(QLineEdit* box)
{
    if (box->text() != savedOf(box)) {
        setTextColour(box, kRed);
        if (box->property("enablesLine").toBool())
            CmdLineUpdate->setEnabled(true);
    } else {
        setTextColour(box, kBlack);
    }
}

void POform::Form_Language()
{
    // Labels are found by object name, and a name without a label is passed over.
    const auto set = [this](const char* name, const core::BilingualText& t) {
        if (auto* w = findChild<QLabel*>(QString::fromLatin1(name)))
            w->setText(t.text());
    };
    setCaption(T::kDesignCaption.text());
    Label8->setText(T::kSearch.text());
    lblSuccursale1->setText(T::kBranch.text());
    CheckShowClosedPO->setText(T::kShowClosed.text());
    set("LabelRequester", T::kRequester);
    set("LabelRequisitionNumber", T::kRequisitionNumber);
    set("LabelRequisitionDate", T::kRequisitionDate);
    set("LabelShipVia", T::kShipVia);
    set("LabelPaymentTerms", T::kPaymentTerms);
    set("LabelFab", T::kFab);
    set("LabelContactPerson", T::kContactPerson);
    set("LabelReason", T::kReason);
    set("LabelTotal", T::kTotal);
    set("LabelGrandTotal", T::kGrandTotal);
    set("LabelQty", T::kQty);
    set("LabelMeasure", T::kMeasure);
    set("LabelUnitPrice", T::kUnitPrice);
    set("LabelGL", T::kGLAccount);
    set("LabelDateNeeded", T::kDateNeeded);
    set("LabelVendorItem", T::kVendorItem);
    set("LabelDescription", T::kDescription);
    set("LabelComment", T::kComment);
    set("LabelShipDate", T::kShipDate);
    set("LabelReference", T::kReference);
    set("LabelLineTotal", T::kLineTotal);
    set("LabelLineWithTax", T::kLineWithTax);
    LblUlvoItem->setText(T::kItemNumber.text());
    CmdFiche->setText(T::kViewCard.text());
    CmdFermerEngager->setText(T::kSendPrinter.text());
    cmdReset->setText(T::kReset.text());
    CmdEffacerImputation->setText(T::kErase.text());
    cmdRefreshItems->setText(T::kRefreshItems.text());
    cmdShowItemDetails->setText(T::kShowDetails.text());
    cmdShowSupplierItems->setText(T::kSupplierItems.text());
    cmdShowShipping->setText(T::kReceipts.text());
    cmdShowRevisions->setText(T::kRevisions.text());
    CmdLineUpdate->setText(T::kAddLine.text());
    CmdChercher->setToolTip(T::kListCaption.text());
    // Before the first activation the chart has not been read, so fixed names stand in for the tax
    // names.
    if (Activated) {
        // The tax names of the chart stand in both languages once read.
        CheckTAX1applies->setText(chart_.taxSlots[1].name);
        CheckTAX2applies->setText(chart_.taxSlots[2].name);
    } else {
        CheckTAX1applies->setText(T::kTax1.text());
        CheckTAX2applies->setText(T::kTax2.text());
    }
}

void POform::Form_Load()
{
    Loading = false;
    LineGridClicked = false;
    Activated = false;
    resize(core::TwipsToPixels(10995), core::TwipsToPixels(7500));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (QMdiArea* area = sub->mdiArea())
            sub->move(std::max(0, (area->width() - sub->width()) / 2),
                      std::max(0, (area->height() - sub->height()) / 2));
    gridPOReset();
    gridPOlinesReset();
    // A view has a selection model only when it has a model, so these connections are made after
    // the grids are set up and not in wire().
    connect(gridPO->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { gridPO_RowChange(index); });
    connect(gridTrxDetail->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { gridTrxDetail_RowChange(); });
}

// Runs at each activation, but the lists are read at the first one alone; later ones just record
// the current window.
void POform::Form_Activate()
{
    Session().CurrentWindowName = QString::fromLatin1(kWindowName);
    if (Activated)
        return;
    // Set before the reading starts, because events are processed during the item load and another
    // activation must not fill the lists a second time.
    Activated = true;
    ReadGLaccounts();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    core::SessionState& s = Session();
    POStore store(s);
    if (!s.BranchContactType.isEmpty()) {
        // The first item added to an empty list becomes the current one, which signals a change;
        // without Loading that would start a search.
        Loading = true;
        ComboSuccursale->clear();
        ComboSuccursale->show();
        lblSuccursale1->show();
        lblSuccursale0->show();
        // A user held to one branch gets that branch as the sole entry. Others get "all branches"
        // at index 0 and the branches after it, and CmdChercher_Click relies on this order.
        if (!s.SessionBranch.isEmpty() && !s.CanViewAllBranches) {
            ComboSuccursale->addItem(s.SessionBranch);
            ComboSuccursale->setCurrentIndex(0);
        } else {
            ComboSuccursale->addItem(T::kAllBranches.text());
            if (auto rs = ReadRows(s, QStringLiteral("Get Succursales"),
                                   store.branchesStatement(s.BranchContactType)))
                for (int r = 0; r < rs->rowCount(); ++r) {
                    const QString n = core::NullToEmptyTrim(rs->value(r, QStringLiteral("Numero")));
                    if (!n.isEmpty())
                        ComboSuccursale->addItem(n);
                }
            // Without a session branch, or with one that is not in the list, nothing is selected
            // and the search has no branch filter.
            ComboSuccursale->setCurrentIndex(
                s.SessionBranch.isEmpty() ? -1 : ComboSuccursale->findText(s.SessionBranch));
        }
        Loading = false;
    }
    // The empty first entry lets the user go back to no requester.
    ComboRequerant->addItem(QString());
    // Adds the first column of each row to all the given lists, so one read serves both requester
    // lists. Nulls are skipped, and a failed read adds nothing.
    const auto fill = [&](const char* step, const core::SqlStatement& st,
                          std::initializer_list<QComboBox*> boxes) {
        if (auto rs = ReadRows(s, QString::fromLatin1(step), st))
            for (int r = 0; r < rs->rowCount(); ++r) {
                const FieldValue v = rs->value(r, 0);
                if (!v.isNull())
                    for (QComboBox* b : boxes)
                        b->addItem(v.toText());
            }
    };
    fill("Get Requerants", store.requestersStatement(), {ComboRequerant, cmbRequisition_By});
    fill("Get PaymentTerms", store.paymentTermsStatement(), {ComboPaymentTerms});
    fill("Get ShipVia", store.carriersStatement(), {ComboShipVia});
    // The first item added made itself current; these lists must start with nothing chosen.
    for (QComboBox* c : {cmbRequisition_By, ComboPaymentTerms, ComboShipVia})
        c->setCurrentIndex(-1);
    // A negative count is taken as items not yet loaded in this session, so a later window does
    // not load them again.
    if (Purchasing(s).ItemCount < 0)
        cmdRefreshItems->click();
    QGuiApplication::restoreOverrideCursor();
}

void POform::ReadGLaccounts()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // A failed read gives an empty chart, so the lists and tax names are emptied instead of
    // keeping those of an earlier read. Slots 1 and 2 hold the two taxes.
    chart_ = ReadTeamChart(Session(), QStringLiteral("ReadGLaccounts")).value_or(POChart());
    for (QComboBox* c : {ComboPosteGL, ComboDescription, ComboAccountType, ComboAccountCode})
        c->clear();
    ComboPosteGL->addItems(chart_.accounts);
    ComboDescription->addItems(chart_.descriptions);
    ComboAccountType->addItems(chart_.types);
    ComboAccountCode->addItems(chart_.codes);
    CheckTAX1applies->setText(chart_.taxSlots[1].name);
    LabelTax1->setText(chart_.taxSlots[1].name);
    CheckTAX2applies->setText(chart_.taxSlots[2].name);
    LabelTax2->setText(chart_.taxSlots[2].name);
    const QString tip1 = QStringLiteral(" GL: ") + chart_.taxSlots[1].account + QLatin1Char(' ');
    const QString tip2 = QStringLiteral(" GL: ") + chart_.taxSlots[2].account + QLatin1Char(' ');
    CheckTAX1applies->setToolTip(tip1);
    LabelTax1->setToolTip(tip1);
    CheckTAX2applies->setToolTip(tip2);
    LabelTax2->setToolTip(tip2);
    QGuiApplication::restoreOverrideCursor();
}

void POform::cmdRefreshItems_Click()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the window repaint before the load holds it up. User input is left waiting, so a second
    // click cannot start a load inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    LoadItemTable(Session());
    QGuiApplication::restoreOverrideCursor();
}

// ---- The find list ----

void POform::gridPOReset()
{
    const bool branches = !Session().BranchContactType.isEmpty();
    QList<ColumnSpec> specs = {
        col("Transaction_Number", T::kColNumber, 1200, Qt::AlignHCenter),
        col("Revision", T::kColRev, 450, Qt::AlignHCenter),
        col("Trx_Date", T::kColDate, 1110, Qt::AlignHCenter, ColumnFormat::Date),
        col("Requisition_Number", T::kColRequisition, 960, Qt::AlignHCenter),
        col("Requisition_By", T::kColRequester, 1350, Qt::AlignLeft),
        col("Status", T::kColStatus, 840, Qt::AlignHCenter),
        col("Succursale", T::kBranch, 990, Qt::AlignHCenter),
        col("ContactName", T::kColSupplier, 600, Qt::AlignLeft)};
    // Index 6 is the Succursale column in the list above and must follow it if columns are added
    // or moved. It is shown just for teams with branches.
    specs[6].visible = branches;
    findModel_->setColumnSpecs(specs);
    findModel_->setSortHeaderColours(kRed, kBlue);
    findModel_->applyTo(*gridPO);
    // The view's own sorting stays off because gridPO_HeaderClick sorts through the model.
    gridPO->setSortingEnabled(false);
    gridPO->horizontalHeader()->setStretchLastSection(true);
}

// Leaves the order on view and shows the find list. An enabled line button on a visible order
// means a line not yet saved, so the user is asked first; Yes presses that button, No drops the
// change, and the search follows in both cases.
void POform::CmdChercher_Click()
{
    bool answeredYes = false;
    if (CmdLineUpdate->isVisibleTo(this) && CmdLineUpdate->isEnabled() && FramePO->isVisible()) {
        if (core::ShowMessage(T::kSaveChanges.text(), MsgIcon::Question, MsgButtons::YesNo) ==
            MsgAnswer::Yes) {
            answeredYes = true;
            CmdLineUpdate->click();
        }
    }
    if (!answeredYes && Activated)
        core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    setCaption(T::kListCaption.text());
    POFindFilters f;
    f.showClosed = CheckShowClosedPO->isChecked();
    f.poNumber = TxtFindPOnumber->text();
    f.requisitionNumber = TxtFindRequisitionNumber->text();
    f.requester = ComboRequerant->currentText();
    if (!Session().BranchContactType.isEmpty() && ComboSuccursale->currentIndex() >= 0) {
        // Index 0 means "all branches" in the full list but the user's own branch in the
        // restricted one. The index alone would therefore let a restricted user search without a
        // branch filter.
        const bool restricted = !Session().SessionBranch.isEmpty() && !Session().CanViewAllBranches;
        if (restricted || ComboSuccursale->currentIndex() > 0)
            f.branch = ComboSuccursale->currentText();
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto rs = POStore(Session()).find(f);
    QGuiApplication::restoreOverrideCursor();
    // The old sort is taken off before the new rows go in, then the list is sorted by order
    // number. The false stands for ascending, as gridPO_HeaderClick passes true to sort downwards.
    findModel_->setSort(core::GridSort());
    findModel_->setRecordset(rs ? *rs : noRows(findModel_));
    findModel_->setSort(core::GridSort({{QStringLiteral("Transaction_Number"), false}}));
    gridPOReset();
    gridPO->clearSelection();
    gridPO->selectionModel()->clearCurrentIndex();
    FindGridClicked = false;
    FramePO->hide();
    FrameFind->show();
}

void POform::gridPO_HeaderClick(int column)
{
    const core::GridSort now = findModel_->currentSort();
    const QString field = findModel_->columnSpec(column).column;
    // A click on the column already sorted upwards turns it downwards; any other click sorts
    // upwards. With Status ascending, wasAscending is true and becomes the descending flag; a
    // second click finds it descending and passes false.
    const bool wasAscending =
        now.firstColumn().compare(field, Qt::CaseInsensitive) == 0 && !now.firstDescending();
    findModel_->setSort(core::GridSort({{field, wasAscending}}));
    gridPO->horizontalHeader()->viewport()->update();
    gridPO->clearSelection();
    gridPO->selectionModel()->clearCurrentIndex();
    FindGridClicked = false;
}

// Opens the order of the row just clicked. The current row also changes when the list is refilled
// or cleared or when the arrow keys are used, and those changes are ignored because no mouse press
// set FindGridClicked.
void POform::gridPO_RowChange(const QModelIndex& index)
{
    if (!FindGridClicked || busy())
        return;
    // One press opens at most one order, so the flag is taken down before the order is loaded.
    FindGridClicked = false;
    QString number;
    if (index.isValid() && index.row() < findModel_->rowCount())
        number = findModel_->row(index.row()).text(QStringLiteral("Transaction_Number"));
    TxtPOnumber->setText(number);
    // Stored as the saved number too, since showOrder() puts the saved number back when the order
    // cannot be read.
    TxtPOnumber->setProperty("SavedValueTag", number);
    if (!number.isEmpty())
        CmdShowDetails->click();
}

// Sees the events of the watched controls before they do. True means that the key is used up here;
// mouse presses are noted and passed on, so the grid still selects its row after the flag is set.
bool POform::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == gridPO->viewport()) {
            FindGridClicked = true;
        } else if (watched == gridTrxDetail->viewport()) {
            if (Activated)
                core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
            LineGridClicked = true;
        } else if (watched == TxtContactNumber) {
            // The supplier-number box opens the card as the card button does.
            CmdFiche->click();
        } else if (watched == LblUlvoItem) {
            // A press on the item-number label puts the saved item back and takes the colour mark
            // off.
            ComboItemNumber->setEditText(savedOf(ComboItemNumber));
            setTextColour(LblUlvoItem, kBlack);
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (box == TxtFindPOnumber || box == TxtFindRequisitionNumber) {
            if (enter) {
                CmdChercher->click();
                return true;
            }
        } else if (box == TxtPOnumber) {
            // Enter shows the order asked for: a command, not a field key.
            if (enter) {
                CmdShowDetails->click();
                return true;
            }
            if (core::SavedValueKeys(
                    TxtPOnumber, event, [this] { setSaved(TxtPOnumber, savedOf(TxtPOnumber)); },
                    core::EnterInField::Typed))
                return true;
        } else if (watched == ComboItemNumber) {
            if (core::EnterMovesOn(ComboItemNumber, event))
                return true;
        } else if (box && box->property("SavedValueTag").isValid()) {
            const auto putBack = [this, box] {
                box->setText(savedOf(box));
                setTextColour(box, kBlack);
            };
            if (core::SavedValueKeys(box, event, putBack,
                                     box == TxtDescription1 ? core::EnterInField::Typed
                                                            : core::EnterInField::MovesOn))
                return true;
        }
    } else if (event->type() == QEvent::FocusIn && box) {
        // The find boxes and the line fields select their whole text on entry, except the four
        // named here.
        if (box == TxtFindPOnumber || box == TxtFindRequisitionNumber ||
            (lineFields_.contains(box) && box != txtPosteGL && box != TxtSupplierItemNumber &&
             box != TxtLineComment && box != TxtWorkOrderNo))
            core::SelectsWholeText(box, event);
    } else if (event->type() == QEvent::FocusOut) {
        // Opening the list's own drop-down also takes the focus away. That is not leaving the
        // field, so the check waits until the focus really goes elsewhere.
        if (watched == ComboItemNumber &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            ComboItemNumber_LostFocus();
        else if (box == TxtLineQty &&
                 core::KeepHeldLine(TxtLineQty, lineHeld(), {TxtLineQty, txtUnitprice}))
            DisplayLineItemTaxes();
        else if (box == txtUnitprice)
            leavePrice();
        else if (box == txtDateRequise || box == txtShipDate)
            leaveDate(box);
        else if (box == TxtRequisition_Date)
            leaveRequisitionDate();
        else if (box == TxtRequisition_Number || box == TxtFAB || box == TxtContactPerson)
            headerBoxLeft(box);
    }
    return core::ModuleWindow::eventFilter(watched, event);
}

// ---- Showing an order ----

void POform::chooseEntry(QComboBox* box, const QString& stored)
{
    int chosen = -1;
    for (int i = box->count() - 1; i >= 0; --i)
        if (box->itemText(i) == stored) {
            chosen = i;
            break;
        }
    box->setCurrentIndex(chosen);
    if (chosen < 0 && box->isEditable())
        box->setEditText(QString());
    box->setProperty("SavedValueTag", box->currentText());
    // What the header holds, kept by a save as long as the user picks nothing else.
    box->setProperty("StoredValue", stored);
}

void POform::CmdShowDetails_Click()
{
    // An open change has to be settled first; when that is refused, the order on view stays.
    if (!settledFirst())
        return;
    showOrder(TxtPOnumber->text());
}

// Loads header and current lines in one call, fills the window from them and sets what may be
// edited by the order's status. False means that the order was not found or the call failed; both
// give the same message, and the previous number returns to its box.
bool POform::showOrder(const QString& typed)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    FrameFind->hide();
    FramePO->show();
    for (QLabel* l : {lblTotalNoTax, lblTotalTax1, lblTotalTax2, lblTotalWithTax})
        l->clear();
    core::SessionState& s = Session();
    POStore store(s);
    std::optional<core::Recordset> head;
    std::optional<core::Recordset> rows;
    {
        core::ServerCallRetry call(s, QStringLiteral("CmdShowDetails"));
        call.ReturnTwoRs(store.headerStatement(typed), store.currentLinesStatement(typed), head,
                         rows);
        // After a failed call both results are dropped, so half an order cannot be shown.
        if (!call.ok()) {
            head.reset();
            rows.reset();
        }
    }
    // The pointer is put back before the message, so the user does not answer it under a wait
    // cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!head || head->rowCount() == 0 || !rows) {
        core::ShowMessage(T::kNoSuchOrder.text(), MsgIcon::Critical);
        TxtPOnumber->setText(savedOf(TxtPOnumber));
        TxtPOnumber->setCursorPosition(TxtPOnumber->text().size());
        TxtPOnumber->setFocus();
        return false;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    core::SyncServerClock(s, *head);
    header_ = head;
    const auto v = [&](const char* c) { return head->value(0, QString::fromLatin1(c)); };
    const auto text = [&](const char* c) { return core::NullToEmpty(v(c)).toText(); };
    const auto trimmed = [&](const char* c) { return core::NullToEmptyTrim(v(c)); };
    const QString number = text("Transaction_Number");
    // The number as stored replaces what was typed, and it becomes the one put back after a later
    // failure.
    setSaved(TxtPOnumber, number);
    txtMode->setText(QStringLiteral("ÉDITER"));
    reservedNumber_.clear();
    shownStatus_ = text("Status");
    LblStatus->setText(shownStatus_);
    // A Null revision is shown as 0, the revision a new order starts with.
    const QString revision = core::NullToZero(v("Revision")).toText();
    LblRevision->setText(revision);
    LblRevision->setProperty("SavedValueTag", revision);
    TxtContactNumber->setText(text("ContactNumber"));
    LblPO_Date->setText(core::FormatDateSql(v("Trx_Date")));
    LblPO_Date->show();
    setSaved(TxtContactPerson, text("ContactPerson").trimmed());
    setSaved(TxtFAB, text("FAB"));
    Loading = true;
    chooseEntry(ComboPaymentTerms, text("PaymentTerms"));
    chooseEntry(ComboShipVia, text("Shipped_Via"));
    chooseEntry(cmbRequisition_By, text("Requisition_By"));
    Loading = false;
    const QString buyer = text("Ordered_By");
    setSaved(TxtRequisition_Number, text("Requisition_Number"));
    setSaved(TxtRequisition_Date, core::FormatDateSql(v("Requisition_Date")));
    setSaved(TxtReason, text("Reason"));
    LblContactName->setText(QLatin1Char(' ') + trimmed("ContactName"));
    LblAddressA->setText(QLatin1Char(' ') + trimmed("AddressA"));
    LblAddressB->setText(QLatin1Char(' ') + trimmed("AddressB"));
    LblAddressC->setText(QLatin1Char(' ') + trimmed("AddressC"));
    LblState->setText(trimmed("State"));
    lblZip->setText(QLatin1Char(' ') + trimmed("Postal_Code"));
    lblCountry->setText(trimmed("Country"));
    txtPhone->setText(trimmed("Phone"));
    lblSuccursale0->setText(text("Succursale"));
    LblDevise->setText(text("Currency"));
    txtTPSnumber->setText(trimmed("TPSnumber"));
    txtTVPnumber->setText(trimmed("TVPnumber"));
    DisplayLineItemTaxes();
    lblLangue->setText(text("Langue"));
    lblLangue->setProperty("SavedValueTag", lblLangue->text());

    setCaption(T::kOrderTo.text() + LblContactName->text() + T::kBuyer.text() + buyer);
    applyStatusRules();
    // Stored and issued orders alone can be changed. For others the line button is hidden, which
    // also keeps CmdChercher_Click from asking about unsaved changes.
    const bool editable = shownStatus_ == po_status::kStored || shownStatus_ == po_status::kIssued;
    if (editable)
        SetSupplierItems();
    CmdLineUpdate->setVisible(editable);
    for (QWidget* w : std::initializer_list<QWidget*>{FrameDetail, FrameTopCorner, cmdReset,
                                                      CmdEffacerImputation})
        w->setEnabled(editable);
    // The contact person stays editable on a completed order.
    TxtContactPerson->setEnabled(shownStatus_ != po_status::kClosed);

    lines_ = *rows;
    // The rows go into the model before the grid is laid out and the totals are computed from
    // them.
    linesModel_->setRecordset(lines_);
    gridPOlinesReset();
    currentLine_ = 0;
    ComputeTaxesAndTotals(false);
    cmdSave->show();

    // Stored again when the lines give other totals than the header holds.
    const POTotals t = totalsNow();
    const auto stored = [&](const char* c) {
        return ItemDecimal::fromStored(core::NullToZero(v(c))).rounded(2);
    };
    // Compared as exact decimals at two places, so small binary differences cannot cause a save.
    // Stored amounts of 250.00 against lines that now give 250.40 differ, and the header is then
    // written again; a Null amount counts as 0.
    const bool differs = !(stored("Invoice_Amount") == t.noTax.rounded(2)) ||
                         !(stored("Invoice_TPS") == t.tax1) || !(stored("Invoice_TVP") == t.tax2) ||
                         !(stored("Invoice_Total") == t.withTax());
    QGuiApplication::restoreOverrideCursor();
    if (differs)
        UpdatePO();
    cmdReset_Click();
    // Disabled last, because filling the line fields can enable it through markField() and nothing
    // has been changed yet.
    CmdLineUpdate->setEnabled(false);
    return true;
}

// Reads the status from its label, which must be filled first. Any other status leaves the button
// and the date label as they were.
void POform::applyStatusRules()
{
    const QString status = LblStatus->text();
    if (status == po_status::kStored) {
        cmdSave->setText(T::kIssue.text());
        LblStatusDate->setText(T::kStoredOn.text());
    } else if (status == po_status::kIssued || status == po_status::kComplete ||
               status == po_status::kClosed) {
        cmdSave->setText(T::kPrint.text());
        LblStatusDate->setText(T::kIssuedOn.text());
    }
}

// ---- Header ----

void POform::CmdAddNewPO_Click()
{
    if (!settledFirst())
        return;
    core::SessionState& s = Session();
    // A team with branches needs one for the order. The dialog is modal, and the session's branch
    // is read again below, after it has closed.
    if (!s.BranchContactType.isEmpty() && s.SessionBranch.isEmpty()) {
        admin::FormSuccursale chooser(host(), this);
        chooser.exec();
    }
    txtMode->setText(QStringLiteral("AJOUTER"));
    reservedNumber_.clear();
    header_.reset();
    // The box holds a text in place of a number, since none has been given yet. It is also the
    // saved value, so the field does not count as changed.
    TxtPOnumber->setText(T::kNextNumber.text());
    TxtPOnumber->setProperty("SavedValueTag", TxtPOnumber->text());
    LblStatus->setText(po_status::kNew);
    shownStatus_ = po_status::kNew;
    lblSuccursale0->setText(s.SessionBranch);
    LblStatusDate->clear();
    LblPO_Date->clear();
    LblPO_Date->hide();
    cmdSave->hide();
    // Line numbering starts again, so nothing of the order shown before carries over.
    highestLine_ = 0;
    currentLine_ = 0;
    // A new order starts at revision 0, shown and saved alike.
    LblRevision->setText(QStringLiteral("0"));
    LblRevision->setProperty("SavedValueTag", QStringLiteral("0"));
    cmdShowRevisions->setEnabled(false);
    cmdShowShipping->setEnabled(false);
    // Copies the saved value into the visible text, where the other fields below are emptied.
    for (QLineEdit* box : {TxtContactPerson, txtPhone, TxtFAB})
        setSaved(box, savedOf(box));
    for (QLineEdit* box : {TxtRequisition_Number, TxtRequisition_Date, TxtReason})
        setSaved(box, QString());
    cmbRequisition_By->setCurrentIndex(-1);
    cmbRequisition_By->setEditText(QString());
    cmbRequisition_By->setProperty("SavedValueTag", QString());
    cmbRequisition_By->setProperty("StoredValue", QString());
    Loading = true;
    for (QComboBox* box : {ComboPaymentTerms, ComboShipVia}) {
        // The wanted text is read before SavedValueTag is overwritten. When the list does not hold
        // it, nothing is selected but StoredValue keeps it, as chooseEntry() does for a loaded
        // order.
        const QString wanted = savedOf(box);
        box->setCurrentIndex(box->findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive));
        box->setProperty("StoredValue", wanted);
        box->setProperty("SavedValueTag", box->currentText());
    }
    Loading = false;
    setCaption(T::kNewOrderFor.text() + LblContactName->text());
    lines_ = noRows(linesModel_);
    linesModel_->setRecordset(lines_);
    gridPOlinesReset();
    // Undoes what showOrder() may have disabled or hidden for an order that could not be edited.
    FrameDetail->setEnabled(true);
    FrameTopCorner->setEnabled(true);
    cmdReset->setEnabled(true);
    CmdEffacerImputation->setEnabled(true);
    CmdLineUpdate->setVisible(true);
    for (QLabel* l : {lblTotalNoTax, lblTotalTax1, lblTotalTax2, lblTotalWithTax})
        l->clear();
    DisplayLineItemTaxes();
    cmdReset_Click();
    // A new order starts with these three empty as well, saved value included, so they are not
    // marked as changed.
    for (QLineEdit* box : {txtDateRequise, txtShipDate, TxtWorkOrderNo})
        setSaved(box, QString());
    SetSupplierItems();
    FrameFind->hide();
    FramePO->show();
    TxtRequisition_Number->setFocus();
}

// Makes what the header now shows its saved state, so that no field counts as changed any more.
void POform::ResetToBlack()
{
    for (QLineEdit* box :
         {TxtContactPerson, TxtFAB, TxtRequisition_Date, TxtRequisition_Number, TxtReason})
        setSaved(box, box->text());
    // What was written stays the stored value: a list left alone wrote the stored one.
    for (QComboBox* box : {cmbRequisition_By, ComboShipVia, ComboPaymentTerms}) {
        // Compared before SavedValueTag is renewed, since afterwards the two would be equal. With
        // "Net 45" stored but nothing shown, a list left alone keeps "Net 45", while choosing "Net
        // 30" makes that the stored value.
        if (box->currentText() != savedOf(box))
            box->setProperty("StoredValue", box->currentText());
        box->setProperty("SavedValueTag", box->currentText());
    }
}

} // namespace quorvane::purchasing
