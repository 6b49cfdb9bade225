/*
 * Shows one purchase order for payment: its supplier's remit-to address, its lines and its
 * cheques. A search or a clicked list row fills the order number and clicks CmdShowDetails, which
 * reads the header, then the supplier and tax rates, then the lines that need those rates. The
 * lines live in lines_, with currentLine_ a position counted from one and 0 for a new line; edits
 * change that list in memory and the grid and totals are redrawn from it. Mouse presses raise a
 * flag in eventFilter, and the row handlers act only while it is up, so selections made by code
 * open nothing.
 */
#include "purchasing/payments/pay_request_frm.h"

#include "contacts/card/contact_card_entry.h"
#include "contacts/contacts_session.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/ui/field_keys.h"
#include "core/ui/grid_footer.h"
#include "core/ui/number_field.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/date_refusal.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "core/values/write_refusal.h"
#include "purchasing/order_window_helpers.h"
#include "purchasing/orders/po_entry.h"
#include "purchasing/payments/pay_request_frm_texts.h"
#include "purchasing/payments/pay_request_store.h"
#include "purchasing/po_store.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

namespace quorvane::purchasing
{

namespace t = pay_request_texts;
using core::MsgButtons;
using core::MsgIcon;
using core::RowReader;
using core::Session;

namespace
{

// The window's refusals: French, without a sound.
void refuse(const QString& text, MsgIcon icon = MsgIcon::Critical, const QString& title = {})
{
    core::ShowMessage(text, icon, MsgButtons::Ok, QString(), title);
}

// A combo box's entry equal to the value, looked for from the last; none selected otherwise.
void selectEqual(QComboBox* box, const QString& value)
{
    // Going from the end makes the last of several equal entries win. The comparison is exact, so
    // a difference in case or a trailing space selects nothing.
    int found = -1;
    for (int i = box->count() - 1; i >= 0 && found < 0; --i)
        if (box->itemText(i) == value)
            found = i;
    box->setCurrentIndex(found);
}

// The rows read, or no rows in the grid's columns when the read failed.
core::Recordset rowsOrNone(const std::optional<core::Recordset>& rs,
                           const core::RecordsetModel& model)
{
    // Callers sort and look up columns by name right after, so even the empty result carries the
    // model's column names.
    if (rs)
        return *rs;
    QStringList columns;
    for (const core::ColumnSpec& spec : model.columnSpecs())
        columns.append(spec.column);
    return core::Recordset(columns);
}

// The focus leaves a field for another control of the window; another window or a menu taking
// it is not leaving the field.
bool leavesField(QEvent* event)
{
    // The cast is valid for focus events only; eventFilter tests the type before it calls this.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

PayRequestFrm::PayRequestFrm(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent)
{
    listModel_ = new core::RecordsetModel(Session(), this);
    linesModel_ = new core::RecordsetModel(Session(), this);
    chequesModel_ = new core::RecordsetModel(Session(), this);
    // The controls must exist before the connections and event filters below, which use their
    // pointers.
    buildControls();
    connect(CmdChercher, &QPushButton::clicked, this, &PayRequestFrm::CmdChercher_Click);
    connect(CmdShowDetails, &QPushButton::clicked, this, &PayRequestFrm::CmdShowDetails_Click);
    connect(CmdDisplayPO, &QPushButton::clicked, this, &PayRequestFrm::CmdDisplayPO_Click);
    connect(CmdSave, &QPushButton::clicked, this, &PayRequestFrm::cmdSave_Click);
    connect(cmdReset, &QPushButton::clicked, this, &PayRequestFrm::cmdReset_Click);
    connect(cmdAddOrUpdateTrxDetail, &QPushButton::clicked, this,
            &PayRequestFrm::cmdAddOrUpdateTrxDetail_Click);
    // textEdited comes from typing and not from setText, so a box filled by code does not start
    // the calculation; the handlers call each other explicitly instead.
    connect(txtQuantity, &QLineEdit::textEdited, this, [this] { txtQuantity_Change(); });
    connect(TxtMontant, &QLineEdit::textEdited, this, [this] { TxtMontant_Change(); });
    connect(txtTPS, &QLineEdit::textEdited, this, [this] { txtTPS_Change(); });
    connect(txtTVP, &QLineEdit::textEdited, this, [this] { txtTVP_Change(); });
    // Sorting marks no row and opens nothing.
    connect(listModel_, &core::RecordsetModel::sortChanged, this, [this] {
        FindGridClicked = false;
        gridPO->selectionModel()->clear();
    });
    connect(chequesModel_, &core::RecordsetModel::sortChanged, this, [this] {
        CheckGridClicked = false;
        gridCheck->selectionModel()->clear();
    });
    // A press anywhere in a grid's viewport raises its flag, even below the last row where no row
    // answers it. A header click lowers it, so a leftover flag is not spent on a later selection
    // change.
    connect(gridPO->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { FindGridClicked = false; });
    connect(gridTrxDetail->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { LineGridClicked = false; });
    connect(gridCheck->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { CheckGridClicked = false; });
    for (QWidget* w : {static_cast<QWidget*>(gridPO->viewport()),
                       static_cast<QWidget*>(gridTrxDetail->viewport()),
                       static_cast<QWidget*>(gridCheck->viewport())})
        w->installEventFilter(this);
    // Finds the line edits that exist now; one created later would need its own filter to get the
    // Enter key and the checks on leaving.
    for (QWidget* w : findChildren<QLineEdit*>())
        w->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(ComboLangue), static_cast<QWidget*>(LblContactNumber)})
        w->installEventFilter(this);
    // What is not a number, or is beyond what a line holds, is refused when its box is left,
    // before the box is rewritten.
    core::WatchNumberBox(txtQuantity, core::NumberBox::Decimal);
    // Stays after the installEventFilter loops: Qt runs the filter installed last first, so these
    // boxes are checked before this window's own filter reformats them.
    for (QLineEdit* f : {TxtMontant, txtTPS, txtTVP})
        core::WatchNumberBox(f, core::NumberBox::Amount);
}

PayRequestFrm::~PayRequestFrm() = default;

QDate PayRequestFrm::today() const
{
    // A valid today_ replaces the computer's date, which fixes the day the invoice date is checked
    // against.
    return today_.isValid() ? today_ : QDate::currentDate();
}

void PayRequestFrm::setQuietly(QLineEdit* field, const QString& text)
{
    // Keeps textChanged from reaching listeners as well; a caller that wants the dependent boxes
    // updated calls the matching _Change method itself.
    const QSignalBlocker block(field);
    field->setText(text);
}

void PayRequestFrm::Form_Load()
{
    ComboLangue->clear();
    ComboLangue->addItems(t::kLanguages);
    ComboLangue->setCurrentIndex(-1);
    FramePO->hide();
    FrameFind->show();
    lines_.clear();
    currentLine_ = 0;
    refreshLines();
    // Makes the next Form_Activate fill the payment terms and run the first search again; later
    // activations skip both.
    Activated = false;
    CheckGridClicked = false;
    // Only a user who may write purchase orders opens one from here.
    CmdDisplayPO->setEnabled(MayOpenPurchaseOrders());
}

void PayRequestFrm::Form_Activate()
{
    // Set on each activation, ahead of the early return, so the session names this window again
    // when the user comes back to it.
    Session().CurrentWindowName = QStringLiteral("PayRequest");
    if (Activated)
        return;
    Activated = true;
    const bool branches = !Session().BranchContactType.isEmpty();
    lblSuccursaleCaption->setVisible(branches);
    lblSuccursale->setVisible(branches);
    ComboPaymentTerms->clear();
    if (const auto terms = PayRequestStore(Session()).paymentTerms())
        for (int r = 0; r < terms->rowCount(); ++r)
            if (!terms->value(r, 0).isNull())
                ComboPaymentTerms->addItem(terms->value(r, 0).toText());
    // A combo box selects its first entry by itself when it is filled from empty; this leaves no
    // term chosen until an order supplies one.
    ComboPaymentTerms->setCurrentIndex(-1);
    // With the find box empty this fills the list and stops there; if a number is already in the
    // box, it goes on to open that order.
    CmdChercher->click();
}

// ---- The find list ----

void PayRequestFrm::CmdChercher_Click()
{
    if (Activated)
        core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    const QString typed = TxtFindPOnumber->text().trimmed();
    const auto rs = PayRequestStore(Session()).list(typed);
    if (!rs)
        core::ShowMessage(t::kReadFailed.text(), MsgIcon::Critical);
    // After a failed read the list is emptied, so rows of an earlier search are not taken for the
    // result of this one.
    listModel_->setRecordset(rowsOrNone(rs, *listModel_));
    listModel_->setSort(core::GridSort({{QStringLiteral("Transaction_Number"), false}}));
    gridPOReset();
    FindGridClicked = false;
    FramePO->hide();
    FrameFind->show();
    if (typed.isEmpty())
        return;
    // The text typed is opened, not the first row listed. When it matches several rows but is no
    // order's number, CmdShowDetails reports that the order is not found.
    if (rs && listModel_->rowCount() > 0) {
        TxtPOnumber->setText(typed);
        CmdShowDetails->click();
    } else if (rs) {
        gridPO->selectionModel()->clear();
        core::ShowMessage(t::kListNotFound.text(), MsgIcon::Information);
    }
    // Emptied after both a hit and a miss, so the next click on the button refreshes the list
    // instead of repeating the search.
    TxtFindPOnumber->clear();
}

void PayRequestFrm::listRowChanged(const QModelIndex& index)
{
    if (!FindGridClicked)
        return;
    // Lowered before the order is opened, so a selection change during the opening returns at the
    // check above.
    FindGridClicked = false;
    if (!index.isValid() || index.row() >= listModel_->rowCount())
        return;
    const QString number = listModel_->row(index.row()).text(QStringLiteral("Transaction_Number"));
    lastFoundNumber_ = number;
    TxtPOnumber->setText(number);
    CmdShowDetails->click();
}

// ---- One order ----

void PayRequestFrm::CmdShowDetails_Click()
{
    // Override cursors stack in Qt, so each way out of this method calls RestoreCursor() once; on
    // a refusal it comes before the message, which then shows without the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    POStore orders(Session());
    const auto header = orders.header(TxtPOnumber->text());
    // Nothing of the shown order has been changed up to here: an empty optional means the read
    // failed, and no rows means there is no such order.
    if (!header || header->rowCount() == 0) {
        RestoreCursor();
        if (header)
            refuse(t::kOrderNotFound);
        else
            core::ShowMessage(t::kReadFailed.text(), MsgIcon::Critical);
        // The order shown before stays whole.
        TxtPOnumber->setText(lastFoundNumber_);
        TxtPOnumber->setCursorPosition(int(lastFoundNumber_.size()));
        TxtPOnumber->setFocus();
        return;
    }
    const RowReader h(*header, 0);
    core::SyncServerClock(Session(), *header);
    // From here on the number as stored replaces the one typed: the lines are read with
    // lastFoundNumber_ and the cheques with the text of TxtPOnumber.
    lastFoundNumber_ = h.trimmed(QStringLiteral("Transaction_Number"));
    TxtPOnumber->setText(lastFoundNumber_);
    TxtDateFacture->clear();
    TxtNoFacture->clear();
    // Puts currentLine_ back to 0 before lines_ is replaced; otherwise it would point into the new
    // order at the position edited in the old one.
    cmdReset_Click();

    LblRevision->setText(QString::number(h.integer(QStringLiteral("Revision"))));
    lblOrdered_By->setText(h.trimmed(QStringLiteral("Ordered_By")));
    lblStatus->setText(h.trimmed(QStringLiteral("Status")));
    lblSuccursale->setText(h.trimmed(QStringLiteral("Succursale")));
    LblPO_Date->setText(h.dateText(QStringLiteral("Trx_Date")));
    txtDevise->setText(h.trimmed(QStringLiteral("Currency")));
    // Must come before showRemitTo: it sets supplierNumber_, with which the contact is read.
    showSupplierLabel(h.trimmed(QStringLiteral("ContactNumber")));
    // Taken with text() where the labels around it use trimmed(), and selectEqual compares whole
    // strings. A term that is not in the list leaves the box with nothing selected.
    paymentTermsTag_ = h.text(QStringLiteral("PaymentTerms"));
    selectEqual(ComboPaymentTerms, paymentTermsTag_);
    ComboPaymentTerms->setStyleSheet(QString());
    // Lets the header paint before the supplier, chart and line reads that follow.
    QCoreApplication::processEvents();

    // The taxes are those the order charges: the rates of the chart's tax accounts.
    showRemitTo(PayRequestStore(Session()).contact(supplierNumber_),
                ReadTeamChart(Session(), QStringLiteral("ReadGLaccounts")).value_or(POChart()));
    // Editable when the status is found within "Engagé Issued", an empty one included.
    setEditable(QString::fromUtf8("Engagé Issued").contains(lblStatus->text()));

    // showRemitTo has just set rates_, which fromOrderLine needs, so the supplier has to be shown
    // before the lines are built. If this read gives nothing, lines_ stays empty rather than
    // keeping the previous order's lines.
    const auto rows = orders.currentLines(lastFoundNumber_);
    lines_.clear();
    // Rows are numbered from one, so the first record gets RowNumber 1; currentLine_ counts the
    // same way.
    for (int r = 0; rows && r < rows->rowCount(); ++r)
        lines_.push_back(PaymentLine::fromOrderLine(RowReader(*rows, r), r + 1, rates_));
    refreshLines();
    ComputeTotalsAndTaxes();
    FrameFind->hide();
    FramePO->show();
    QCoreApplication::processEvents();
    DisplayChecks();
    // Enabled for any order found; when the order is not editable, setEditable has already hidden
    // both buttons.
    CmdSave->setEnabled(true);
    cmdAddOrUpdateTrxDetail->setEnabled(true);
    RestoreCursor();
    if (TxtNoFacture->isVisible())
        TxtNoFacture->setFocus();
}

void PayRequestFrm::showSupplierLabel(const QString& contactNumber)
{
    // The bare number is kept beside the label because the label also shows the supplier's type;
    // reading the contact and opening its card need the number alone.
    supplierNumber_ = contactNumber;
    LblContactNumber->setText(SupplierTypeAndNumber(Session(), contactNumber));
}

void PayRequestFrm::showRemitTo(const std::optional<core::Recordset>& contact, const POChart& chart)
{
    const bool found = contact && contact->rowCount() > 0;
    // A supplier whose contact row is gone pays to an empty address and is charged no tax.
    if (!found && contact)
        core::ShowMessage(t::kNoSupplier.text(), MsgIcon::Warning);
    // Gives empty text both when the read failed and when the contact is gone, so the address
    // boxes are cleared and never keep another supplier's address.
    const auto get = [&](const QString& column) {
        return found ? RowReader(*contact, 0).trimmed(column) : QString();
    };
    // A filled ContactName1 switches the whole address to the columns ending in 1. The choice is
    // made once for the block: if AddressB1 is empty, the box stays empty and AddressB is not used
    // instead.
    const bool payment = !get(QStringLiteral("ContactName1")).isEmpty();
    const QString block = payment ? QStringLiteral("1") : QString();
    const struct {
        QLineEdit* field;
        const char* column;
    } fields[] = {
        {TxtContactName, "ContactName"}, {TxtAddressA, "AddressA"}, {TxtAddressB, "AddressB"},
        {TxtAddressC, "AddressC"},       {TxtState, "State"},       {TxtPostal_Code, "Postal_Code"},
        {TxtCountry, "Country"}};
    for (const auto& f : fields)
        f.field->setText(get(QString::fromLatin1(f.column) + block));
    languageTag_ =
        found ? RowReader(*contact, 0).text(QStringLiteral("Langue") + block) : QString();
    // The two tax numbers are read without the suffix, so they come from the same columns
    // whichever address block is shown.
    rates_ = PaymentTaxRates::forSupplier(get(QStringLiteral("TPSnumber")),
                                          get(QStringLiteral("TVPnumber")), chart);
    // ResetToBlackContact: the address as loaded is the saved one.
    for (const auto& f : fields) {
        // The property does two jobs: it holds the text to put back, and its presence is how
        // eventFilter recognises a remit-to box. Until an order has been loaded, these boxes have
        // none.
        f.field->setProperty("SavedValueTag", f.field->text());
        f.field->setStyleSheet(QString());
    }
    selectEqual(ComboLangue, languageTag_);
    ComboLangue->setStyleSheet(QString());
}

void PayRequestFrm::setEditable(bool editable)
{
    for (QLineEdit* f : {TxtContactName, TxtAddressA, TxtAddressB, TxtAddressC, TxtState,
                         TxtPostal_Code, TxtCountry}) {
        // The address boxes are made read-only and not disabled, so their text keeps its normal
        // colour; without a focus policy they are also skipped by the Tab key.
        f->setReadOnly(!editable);
        f->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
        QPalette p = f->palette();
        // The normal background is copied from TxtNoFacture, which this method hides but never
        // greys.
        p.setColor(QPalette::Base, editable ? TxtNoFacture->palette().color(QPalette::Base)
                                            : QColor(0xE0, 0xE0, 0xE0));
        f->setPalette(p);
    }
    for (QComboBox* c : {ComboPaymentTerms, ComboLangue}) {
        c->setEnabled(editable);
        c->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    }
    FrameAddPOlines->setEnabled(editable);
    // Hiding TxtNoFacture also steers the focus: the other methods test isVisible() on it before
    // they send the focus there.
    for (QWidget* w :
         {static_cast<QWidget*>(lblNoFacture), static_cast<QWidget*>(TxtNoFacture),
          static_cast<QWidget*>(lblDateFacture), static_cast<QWidget*>(TxtDateFacture),
          static_cast<QWidget*>(CmdSave), static_cast<QWidget*>(cmdAddOrUpdateTrxDetail)})
        w->setVisible(editable);
}

void PayRequestFrm::openSupplier()
{
    // Empty until an order with a supplier has been shown; a click on the label then does nothing.
    if (supplierNumber_.isEmpty())
        return;
    if (!contacts::OpenContactCard(host(), supplierNumber_))
        return;
    // The card shows the supplier's payment address block.
    if (QWidget* card = host().FindChildWindow(QStringLiteral("ContactsForm")))
        if (auto* payment = card->findChild<QAbstractButton*>(QStringLiteral("OptionPaiements")))
            payment->click();
}

void PayRequestFrm::CmdDisplayPO_Click()
{
    ShowOrderInPurchaseOrderWindow(host(), TxtPOnumber->text());
}

void PayRequestFrm::cmdSave_Click()
{
    // Nothing is prepared nor stored yet.
    if (core::IsReadOnlyUser(Session()))
        core::ShowReadOnlyNotice();
    else
        core::ShowAvailableSoon();
}

// ---- Payment lines ----

void PayRequestFrm::cmdReset_Click()
{
    for (QLineEdit* f : {TxtGLaccount, txtQuantity, txtUnitprice, TxtMontant, txtTPS, txtTVP,
                         txtTotal, TxtItem_Number, TxtDescription})
        setQuietly(f, QString());
    lblMeasure->clear();
    // Undoes the lock set by lineRowChanged: item and description can be typed for a new line but
    // not changed on an existing one.
    lockEditorText(TxtItem_Number, false);
    lockEditorText(TxtDescription, false);
    lbl2Measure->hide();
    lblMeasure->hide();
    // 0 makes the next click on the button add a line instead of updating one.
    currentLine_ = 0;
    gridTrxDetail->selectionModel()->clear();
    cmdAddOrUpdateTrxDetail->setText(t::kAddLine);
    // When an order is opened from the find list, FramePO is still hidden at this point and the
    // focus is left alone; CmdShowDetails_Click sets it once the frame is shown.
    if (TxtNoFacture->isVisible() && TxtNoFacture->isEnabled())
        TxtNoFacture->setFocus();
}

// The unlocked background is copied from txtQuantity, which this window never locks; copying it
// from the field itself would keep the grey.
void PayRequestFrm::lockEditorText(QLineEdit* field, bool locked)
{
    field->setReadOnly(locked);
    field->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    QPalette p = field->palette();
    p.setColor(QPalette::Base,
               locked ? QColor(0xE0, 0xE0, 0xE0) : txtQuantity->palette().color(QPalette::Base));
    field->setPalette(p);
}

void PayRequestFrm::refreshLines()
{
    // The grid holds a copy of lines_ as text and is rebuilt whole after each change. The values
    // below must follow the order of these names, and RowNumber is what leads a clicked row back
    // to its line.
    core::Recordset rs(QStringList{"RowNumber", "Line_Number", "Qty_Invoiced", "QtyReceivedUnpaid",
                                   "QtyToPay", "PlannedAmount", "AmountToPay", "UnitPrice",
                                   "DebitGLAccount", "Item_Number", "Description1"});
    for (const PaymentLine& l : lines_)
        rs.appendRow({qint64(l.RowNumber), l.Line_Number, l.Qty_Invoiced.general(),
                      l.QtyReceivedUnpaid.general(), l.QtyToPay.general(),
                      l.PlannedAmount.general(), l.AmountToPay.general(), l.UnitPrice.general(),
                      l.DebitGLAccount, l.Item_Number, l.Description1});
    linesModel_->setRecordset(rs);
    gridTrxDetailReset();
    gridTrxDetail->selectionModel()->clear();
}

void PayRequestFrm::ComputeTotalsAndTaxes()
{
    // The table below holds references into totals, so it must remain a named local that outlives
    // the loop.
    const PaymentTotals totals = ComputePaymentTotals(lines_);
    const struct {
        QLabel* label;
        const ItemDecimal& value;
    } shown[] = {{LblTotalPrevu, totals.plannedAmount}, {LblTPSPrevu, totals.plannedTps},
                 {LblTVPPrevu, totals.plannedTvp},      {LblGrandTotalPrevu, totals.plannedGrand},
                 {LblTotFacture, totals.amountToPay},   {LblTPSFacture, totals.tpsToPay},
                 {LblTVPFacture, totals.tvpToPay},      {LblGrandTotalFacture, totals.grandToPay}};
    for (const auto& s : shown)
        s.label->setText(PaymentAmountText(s.value));
}

void PayRequestFrm::lineRowChanged()
{
    if (!LineGridClicked)
        return;
    LineGridClicked = false;
    const QModelIndex at = gridTrxDetail->currentIndex();
    if (!at.isValid() || at.row() >= linesModel_->rowCount())
        return;
    gridTrxDetail->selectRow(at.row());
    // The line is found by the RowNumber in the row, counted from one: RowNumber 3 is lines_
    // element 2. at() throws if the number has no line behind it.
    currentLine_ = int(linesModel_->row(at.row()).integer(QStringLiteral("RowNumber")));
    const PaymentLine& l = lines_.at(size_t(currentLine_ - 1));
    setQuietly(TxtItem_Number, l.Item_Number);
    lockEditorText(TxtItem_Number, true);
    setQuietly(txtQuantity, l.QtyToPay.general());
    setQuietly(TxtGLaccount, l.DebitGLAccount);
    setQuietly(TxtDescription, l.Description1);
    lockEditorText(TxtDescription, true);
    // The boxes are filled quietly and the _Change methods are not called, so the line's own taxes
    // are shown and not recomputed from the rates.
    setQuietly(TxtMontant, l.AmountToPay.fixed(2));
    setQuietly(txtTPS, l.TPSToPay.fixed(2));
    setQuietly(txtTVP, l.TVPToPay.fixed(2));
    // Added up from the line's own amounts and rounded once, at the end.
    setQuietly(txtTotal, l.AmountToPay.plus(l.TPSToPay).plus(l.TVPToPay).fixed(2));
    setQuietly(txtUnitprice, l.UnitPrice.general());
    lblMeasure->setText(l.Measure);
    lbl2Measure->show();
    lblMeasure->show();
    cmdAddOrUpdateTrxDetail->setText(t::kUpdateLine);
    txtQuantity->setFocus();
}

// Each figures only from boxes that hold a number they take: while one holds what its leaving
// refuses, the boxes that follow from it keep what they show.
void PayRequestFrm::txtQuantity_Change()
{
    // A new line has no unit price taken from the order, so its amount is typed by hand and the
    // quantity does not change it.
    if (currentLine_ == 0 || !core::NumberBoxHolds(txtQuantity->text(), core::NumberBox::Decimal))
        return;
    // With a unit price of 2.50 and a quantity of 4, the amount box gets 10.00, and the call below
    // carries it on to the taxes and the total.
    const ItemDecimal amount =
        ItemDecimal::parse(txtUnitprice->text()).times(ItemDecimal::parse(txtQuantity->text()));
    setQuietly(TxtMontant, amount.fixed(2));
    TxtMontant_Change();
}

void PayRequestFrm::TxtMontant_Change()
{
    if (!amountsHeld({TxtMontant}))
        return;
    // A changed amount recomputes the first tax, then through txtTPS_Change the second tax and the
    // total, overwriting taxes typed before.
    setQuietly(txtTPS,
               PaymentAmountText(PaymentTps(ItemDecimal::parse(TxtMontant->text()), rates_)));
    txtTPS_Change();
}

void PayRequestFrm::txtTPS_Change()
{
    if (!amountsHeld({TxtMontant, txtTPS}))
        return;
    // The second tax is worked out from the amount and the first tax as it stands in its box, so a
    // first tax corrected by hand counts. The amount itself is left as typed.
    const ItemDecimal amount = ItemDecimal::parse(TxtMontant->text());
    setQuietly(txtTVP,
               PaymentAmountText(PaymentTvp(amount, ItemDecimal::parse(txtTPS->text()), rates_)));
    txtTVP_Change();
}

void PayRequestFrm::txtTVP_Change()
{
    if (!amountsHeld({TxtMontant, txtTPS, txtTVP}))
        return;
    // The end of the chain, adding what the three boxes show: 100.00, 5.00 and 7.50 give 112.50. A
    // second tax typed by hand changes this total and nothing else.
    const ItemDecimal total = ItemDecimal::parse(TxtMontant->text())
                                  .plus(ItemDecimal::parse(txtTPS->text()))
                                  .plus(ItemDecimal::parse(txtTVP->text()));
    setQuietly(txtTotal, PaymentAmountText(total));
}

bool PayRequestFrm::amountsHeld(std::initializer_list<const QLineEdit*> boxes)
{
    return std::all_of(boxes.begin(), boxes.end(), [](const QLineEdit* box) {
        return core::NumberBoxHolds(box->text(), core::NumberBox::Amount);
    });
}

void PayRequestFrm::cmdAddOrUpdateTrxDetail_Click()
{
    if (core::IsReadOnlyUser(Session())) {
        core::ShowReadOnlyNotice();
        return;
    }
    // The boxes are handed over as text, just as they stand, and the add or update routine decides
    // whether the line is accepted.
    const PaymentLineEdit edit{txtQuantity->text(),   TxtMontant->text(),   txtTPS->text(),
                               txtTVP->text(),        TxtGLaccount->text(), TxtItem_Number->text(),
                               TxtDescription->text()};
    // A refusal returns before the reset below, so the boxes keep what was typed and currentLine_
    // still names the same line for another try.
    const PaymentLineRefusal refusal =
        currentLine_ == 0 ? AddPaymentLine(lines_, edit)
                          : UpdatePaymentLine(lines_, size_t(currentLine_ - 1), edit);
    // There is no default case: a refusal value added later without its own case would pass
    // through here and be treated as accepted.
    switch (refusal) {
    case PaymentLineRefusal::ZeroAmount:
        refuse(t::kZeroAmount, MsgIcon::None);
        return;
    case PaymentLineRefusal::ZeroQuantity:
        refuse(t::kZeroQuantity, MsgIcon::None);
        return;
    case PaymentLineRefusal::AboveUnpaid:
        refuse(t::kAboveUnpaid, MsgIcon::None);
        return;
    case PaymentLineRefusal::None:
        break;
    }
    refreshLines();
    ComputeTotalsAndTaxes();
    // Comes last because it returns to adding: without it, a second click would update the same
    // line again.
    cmdReset_Click();
}

void PayRequestFrm::txtGLaccount_LostFocus()
{
    // An empty optional means that the question could not be answered; the user is told and the
    // focus is not pulled back, since the account may well be right.
    const auto exists = PayRequestStore(Session()).glAccountExists(TxtGLaccount->text());
    if (!exists) {
        core::ShowMessage(t::kReadFailed.text(), MsgIcon::Critical);
        return;
    }
    if (*exists)
        return;
    // Focus returns to the box before the message opens. The focus changes this causes do not
    // start the check again, because eventFilter holds checkingField_ up during the call.
    TxtGLaccount->setFocus();
    refuse(t::kBadGL, MsgIcon::Critical, t::kBadGLTitle);
}

void PayRequestFrm::TxtDateFacture_LostFocus()
{
    const InvoiceDateCheck check = CheckInvoiceDate(TxtDateFacture->text(), today());
    using O = InvoiceDateCheck::Outcome;
    if (check.outcome == O::Accepted) {
        // Puts back the text returned by the check, which may be written differently from what was
        // typed.
        TxtDateFacture->setText(check.text);
        return;
    }
    // The box takes the focus back with the refused text still in it. The last branch below treats
    // any other outcome as a weekend, so a new outcome needs a branch of its own.
    TxtDateFacture->setFocus();
    if (check.outcome == O::NotADate)
        refuse(core::DateRefusal(Session().MsgInvalidDate, TxtDateFacture->text(),
                                 Session().isFrench()));
    else if (check.outcome == O::Future)
        refuse(t::kFutureDate, MsgIcon::Critical, t::kBadDateTitle);
    else
        refuse(t::kWeekendStart + check.dayName + t::kWeekendEnd, MsgIcon::Critical,
               t::kBadDateTitle);
}

// ---- Cheques ----

void PayRequestFrm::DisplayChecks()
{
    const auto rs = PayRequestStore(Session()).cheques(TxtPOnumber->text());
    if (!rs)
        core::ShowMessage(t::kChequesReadFailed.text(), MsgIcon::Critical);
    chequesModel_->setRecordset(rowsOrNone(rs, *chequesModel_));
    chequesModel_->setSort(core::GridSort({{QStringLiteral("Trx_Date"), true}}));
    gridCheckReset();
    ItemDecimal total;
    // Added from the rows read, so after a failed read the footer shows a total of zero above an
    // empty grid.
    for (int r = 0; rs && r < rs->rowCount(); ++r)
        total = total.plus(ItemDecimal::fromStored(rs->value(r, "Invoice_Total")));
    // Filling and sorting can move the selection; it is cleared and the flag lowered so that no
    // cheque opens without a click.
    gridCheck->selectionModel()->clear();
    CheckGridClicked = false;
    gridCheckFooter->clear();
    gridCheckFooter->setText(chequesModel_->columnOf(QStringLiteral("Invoice_Number")),
                             QStringLiteral("Total "), Qt::AlignRight);
    gridCheckFooter->setText(chequesModel_->columnOf(QStringLiteral("Invoice_Total")),
                             PaymentAmountText(total), Qt::AlignRight);
}

void PayRequestFrm::chequeRowChanged()
{
    if (!CheckGridClicked)
        return;
    CheckGridClicked = false;
    const QModelIndex at = gridCheck->currentIndex();
    if (!at.isValid() || at.row() >= chequesModel_->rowCount())
        return;
    gridCheck->selectRow(at.row());
    const core::RowReader r = chequesModel_->row(at.row());
    // The cheque window is driven by its controls' names, as every opener drives it.
    const QString name = QStringLiteral("FormCheques");
    // Asked before the window is shown: when it is neither registered nor already open, the user
    // gets the notice instead.
    if (!core::Windows().has(name) && !host().FindChildWindow(name)) {
        core::ShowAvailableSoon();
        return;
    }
    QWidget* w = host().ShowChildWindow(name);
    // The controls are found by object name, so renaming one in the cheque window makes this
    // method stop at the notice below, before anything is written to the session.
    auto* number = w ? w->findChild<QLineEdit*>(QStringLiteral("TxtTransaction_Number")) : nullptr;
    auto* show = w ? w->findChild<QAbstractButton*>(QStringLiteral("CmdShowDetails")) : nullptr;
    if (!number || !show) {
        core::ShowAvailableSoon();
        return;
    }
    const QString filter = r.text(QStringLiteral("Invoice_Number"));
    auto& handOver = Session().moduleState<contacts::ContactsSession>();
    // Both values are set before the click on show, so they are in place when the cheque window
    // loads. An empty invoice number is handed over as N/A.
    handOver.ChequeInvoiceFilter = filter.isEmpty() ? QStringLiteral("N/A") : filter;
    // The order's cheques share its number, and one without an invoice number is told apart
    // by its row alone.
    handOver.ChequeTransactionID = r.integer(QStringLiteral("ID"));
    QCoreApplication::processEvents();
    number->setText(r.text(QStringLiteral("Transaction_Number")));
    // Hidden if the window has such a frame; its absence does not stop the cheque from being
    // shown.
    if (auto* find = w->findChild<QWidget*>(QStringLiteral("FrameFind")))
        find->hide();
    show->click();
    w->raise();
}

// ---- Events ----

bool PayRequestFrm::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees a press before the grid does, so the flag is already up when the grid
    // changes its current row. Presses on the grids are not consumed, or no row would be selected.
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        if (watched == gridPO->viewport()) {
            FindGridClicked = true;
        } else if (watched == gridTrxDetail->viewport()) {
            if (Activated)
                core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
            LineGridClicked = true;
        } else if (watched == gridCheck->viewport()) {
            CheckGridClicked = true;
        } else if (watched == LblContactNumber) {
            openSupplier();
            // Consumed here, so the label itself does not handle the press that opened the card.
            return true;
        }
    } else if (type == QEvent::FocusIn) {
        // The editor's amounts and its account select their text on entry, as the find box.
        for (QLineEdit* f :
             {txtQuantity, TxtMontant, txtTPS, txtTVP, TxtGLaccount, TxtFindPOnumber})
            if (watched == f)
                core::SelectsWholeText(f, event);
    } else if (type == QEvent::FocusOut && !checkingField_ && leavesField(event)) {
        // A check may move the focus back or open a message, and each causes another focus-out;
        // while this is true, those are not checked.
        checkingField_ = true;
        if (watched == TxtGLaccount) {
            txtGLaccount_LostFocus();
        } else if (watched == TxtDateFacture) {
            TxtDateFacture_LostFocus();
        } else {
            for (QLineEdit* f : {TxtMontant, txtTPS, txtTVP}) {
                if (watched != f)
                    continue;
                // A box already in its display form is skipped, so tabbing through an unchanged
                // amount does not overwrite taxes typed by hand. When the text is rewritten, the
                // boxes that follow from it are recomputed from the new text.
                const QString shown = PaymentAmountText(ItemDecimal::parse(f->text()));
                if (shown == f->text())
                    continue;
                setQuietly(f, shown);
                if (f == TxtMontant)
                    TxtMontant_Change();
                else if (f == txtTPS)
                    txtTPS_Change();
                else
                    txtTVP_Change();
            }
        }
        checkingField_ = false;
    } else if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == TxtFindPOnumber && enter) {
            // Handled ahead of the general Enter rule further down, which would otherwise apply to
            // this box too.
            CmdChercher->click();
            return true;
        }
        if (watched == TxtPOnumber && enter) {
            CmdShowDetails->click();
            if (TxtNoFacture->isVisible())
                TxtNoFacture->setFocus();
            return true;
        }
        auto* field = qobject_cast<QLineEdit*>(watched);
        // The remit-to boxes go through SavedValueKeys and not EnterMovesOn; the other line edits
        // and the language box get EnterMovesOn.
        const bool remitTo = field && field->property("SavedValueTag").isValid();
        if (remitTo) {
            // Puts back the address text as it was loaded with the order and drops the style sheet
            // set on the box since then.
            const auto putBack = [field] {
                field->setText(field->property("SavedValueTag").toString());
                field->setStyleSheet(QString());
            };
            if (core::SavedValueKeys(field, event, putBack))
                return true;
        } else if ((field || watched == ComboLangue) &&
                   core::EnterMovesOn(static_cast<QWidget*>(watched), event)) {
            return true;
        }
    }
    // What was not consumed above goes on to the base window, including the focus events that were
    // only observed here.
    return core::ModuleWindow::eventFilter(watched, event);
}

} // namespace quorvane::purchasing
