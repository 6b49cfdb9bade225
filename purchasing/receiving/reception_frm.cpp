/*
 * Runs the receiving window as two panels shown one at a time, the list of orders and one order
 * with its lines. A click in the list fills the number box and presses CmdShowDetails, which reads
 * the order and opens its panel. FindGridClicked and LineGridClicked separate a person's choice of
 * row from a selection made by code, so each must be raised just before the row change it should
 * let through. Saving checks the typed quantity, hands the line as read to ReceivingStore and
 * reloads the lines; a receipt whose answer was lost is settled before another goes.
 */
#include "purchasing/receiving/reception_frm.h"

#include "contacts/card/contact_card_entry.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/ui/field_leaving.h"
#include "core/ui/number_field.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/typed_number.h"
#include "core/values/value_routines.h"
#include "purchasing/item_decimal.h"
#include "purchasing/order_window_helpers.h"
#include "purchasing/orders/po_entry.h"
#include "purchasing/po_store.h"
#include "purchasing/receiving/receiving_store.h"
#include "purchasing/receiving/reception_frm_texts.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

namespace quorvane::purchasing
{

namespace t = reception_texts;
using core::ColumnSpec;
using core::MsgButtons;
using core::MsgIcon;
using core::RowReader;
using core::Session;

namespace
{

// A refused receipt: French only, without a sound.
void refuse(const QString& text)
{
    core::ShowMessage(text, MsgIcon::Critical, MsgButtons::Ok, QString());
}

} // namespace

ReceptionFrm::ReceptionFrm(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent)
{
    listModel_ = new core::RecordsetModel(Session(), this);
    linesModel_ = new core::RecordsetModel(Session(), this);
    // Comes before the connections and event filters, which need the controls to exist.
    buildControls();
    connect(CmdChercher, &QPushButton::clicked, this, &ReceptionFrm::CmdChercher_Click);
    connect(CmdShowDetails, &QPushButton::clicked, this, &ReceptionFrm::CmdShowDetails_Click);
    connect(CmdDisplayPO, &QPushButton::clicked, this, &ReceptionFrm::CmdDisplayPO_Click);
    connect(CmdSave, &QPushButton::clicked, this, &ReceptionFrm::cmdSave_Click);
    connect(CmdNextLine, &QPushButton::clicked, this, &ReceptionFrm::CmdNextLine_Click);
    connect(CmdPreviousLine, &QPushButton::clicked, this, &ReceptionFrm::CmdPreviousLine_Click);
    connect(CmdAnnuler, &QPushButton::clicked, this, [this] { TxtQty->clear(); });
    // Fires for changes made by code too, such as clear() and setText(), so cmdSave_Click lowers
    // the flag itself once a receipt becomes pending.
    connect(TxtQty, &QLineEdit::textChanged, this, [this] { pendingQtyTouched_ = true; });
    for (QPushButton* digit : CmdDigits)
        connect(digit, &QPushButton::clicked, this,
                [this, digit] { TxtQty->setText(TxtQty->text() + digit->text()); });
    // A sort chosen in the list marks no row and opens nothing.
    connect(listModel_, &core::RecordsetModel::sortChanged, this, [this] {
        FindGridClicked = false;
        gridPO->selectionModel()->clear();
    });
    // A press on a heading chooses no row, so a flag still raised from an earlier press must not
    // act on the next row change.
    connect(gridPO->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { FindGridClicked = false; });
    connect(gridTrxDetail->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { LineGridClicked = false; });
    // The filters sit on the viewports because a table view receives its mouse presses there, not
    // on the view itself.
    gridPO->viewport()->installEventFilter(this);
    gridTrxDetail->viewport()->installEventFilter(this);
    TxtPOnumber->installEventFilter(this);
    LblContactNumber->installEventFilter(this);
    core::WatchNumberBox(TxtQty, core::NumberBox::Decimal);
}

ReceptionFrm::~ReceptionFrm() = default;

QDate ReceptionFrm::today() const
{
    // A valid today_ takes the place of the system date. The list and the receipts both take their
    // day from here, so they agree on what was received today.
    return today_.isValid() ? today_ : QDate::currentDate();
}

void ReceptionFrm::Form_Load()
{
    FramePO->hide();
    FrameFind->show();
    LineGridClicked = false;
    // Makes the next Form_Activate run the first search.
    Activated = false;
    // Only a user who may write purchase orders opens one from here.
    CmdDisplayPO->setEnabled(MayOpenPurchaseOrders());
}

void ReceptionFrm::Form_Activate()
{
    Session().CurrentWindowName = QStringLiteral("Reception");
    // Later activations leave the list, or the order being received, as it was.
    if (Activated)
        return;
    // Called while Activated is still false, so that this first search plays no sound.
    CmdChercher_Click();
    Activated = true;
    LblSupplierGrid->show();
    gridPO->show();
    gridPOReset();
}

// ---- The list ----

void ReceptionFrm::CmdChercher_Click()
{
    if (Activated)
        core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    const auto rs = ReceivingStore(Session()).list(today());
    if (!rs) {
        core::ShowMessage(t::kReadFailed.text(), MsgIcon::Critical);
        // A failed read empties the list, so that rows from an earlier search do not pass for its
        // result.
        listModel_->setRecordset(core::Recordset());
    } else {
        listModel_->setRecordset(*rs);
    }
    // The list comes newest number first: its heading shows the descending mark.
    listModel_->setSort(core::GridSort({{QStringLiteral("Transaction_Number"), true}}));
    gridPOReset();
    gridPO->selectionModel()->clear();
    FindGridClicked = false;
    FramePO->hide();
    FrameFind->show();
}

void ReceptionFrm::listRowChanged(const QModelIndex& index)
{
    // Only a row change that follows a press in the list opens an order; one made by code stops
    // here.
    if (!FindGridClicked)
        return;
    // Spent at once, so that selectRow below cannot open the order a second time.
    FindGridClicked = false;
    if (!index.isValid() || index.row() >= listModel_->rowCount()) {
        RestoreCursor();
        return;
    }
    const QString number = listModel_->row(index.row()).text(QStringLiteral("Transaction_Number"));
    lastFoundNumber_ = number;
    TxtPOnumber->setText(number);
    gridPO->selectRow(index.row());
    // Lets the selection and the number be painted before the order is read.
    QCoreApplication::processEvents();
    CmdShowDetails->click();
}

// ---- One order ----

void ReceptionFrm::CmdShowDetails_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    POStore store(Session());
    const QString typed = TxtPOnumber->text();
    const auto header = store.header(typed);
    // No recordset means that the read failed, and an empty one that no order has this number;
    // each has its own message.
    if (!header || header->rowCount() == 0) {
        RestoreCursor();
        if (header)
            core::ShowMessage(t::kNotFound, MsgIcon::Critical, MsgButtons::Ok, QString(),
                              t::kNotFoundTitle);
        else
            core::ShowMessage(t::kReadFailed.text(), MsgIcon::Critical);
        // The order shown before stays whole: its header, its lines and its number.
        TxtPOnumber->setText(lastFoundNumber_);
        TxtPOnumber->setCursorPosition(int(lastFoundNumber_.size()));
        TxtPOnumber->setFocus();
        return;
    }
    const RowReader row(*header, 0);
    core::SyncServerClock(Session(), *header);
    header_ = header;
    // The stored number, not the typed one, is what the lines are read by. lastFoundNumber_ keeps
    // the typed text instead, to put it back in the box after a search that fails.
    shownNumber_ = row.text(QStringLiteral("Transaction_Number"));
    lastFoundNumber_ = TxtPOnumber->text();
    showHeader(row);
    // With -1 there is no line to keep, so the first row becomes current.
    reloadLines(-1);
    FrameFind->hide();
    FramePO->show();
    QCoreApplication::processEvents();
    // reloadLines chose its row with signals blocked, so the line panel has to be filled by a
    // direct call, and lineRowChanged does nothing unless the flag is up.
    LineGridClicked = true;
    lineRowChanged();
    RestoreCursor();
}

void ReceptionFrm::showHeader(const RowReader& h)
{
    LblRevision->setText(QString::number(h.integer(QStringLiteral("Revision"))));
    const core::FieldValue date = h.value(QStringLiteral("Trx_Date"));
    const QDate d = h.date(QStringLiteral("Trx_Date"));
    // A date that cannot be parsed is shown as stored instead of being hidden; a null one shows
    // nothing.
    LblPO_Date->setText(d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd"))
                                    : (date.isNull() ? QString() : date.toText()));
    LblContactName->setText(h.text(QStringLiteral("ContactName")));
    LblRequisition_Number->setText(h.text(QStringLiteral("Requisition_Number")));
    LblRequisition_By->setText(h.text(QStringLiteral("Requisition_By")));
    showSupplierLabel(h.text(QStringLiteral("ContactNumber")));
}

void ReceptionFrm::showSupplierLabel(const QString& contactNumber)
{
    // Kept apart from the label's text, because openSupplier needs the number alone.
    supplierNumber_ = contactNumber;
    LblContactNumber->setText(SupplierTypeAndNumber(Session(), contactNumber));
}

void ReceptionFrm::openSupplier()
{
    if (supplierNumber_.isEmpty())
        return;
    contacts::OpenContactCard(host(), supplierNumber_);
}

void ReceptionFrm::CmdDisplayPO_Click()
{
    ShowOrderInPurchaseOrderWindow(host(), TxtPOnumber->text());
}

// ---- Lines and receipts ----

bool ReceptionFrm::reloadLines(int keepLineNumber)
{
    const auto lines = POStore(Session()).currentLines(shownNumber_);
    // A failed read leaves the grid empty, so currentLineRow gives -1 and nothing can be received
    // against old rows.
    linesModel_->setRecordset(lines ? *lines : core::Recordset());
    gridPOlinesReset();
    int row = 0;
    for (int r = 0; keepLineNumber >= 0 && r < linesModel_->rowCount(); ++r)
        if (linesModel_->row(r).integer(QStringLiteral("Line_Number")) == keepLineNumber)
            row = r;
    if (linesModel_->rowCount() > 0) {
        // Blocked so that this selection announces no row change; callers that want the line panel
        // filled call lineRowChanged themselves.
        const QSignalBlocker block(gridTrxDetail->selectionModel());
        gridTrxDetail->setCurrentIndex(linesModel_->index(row, 0));
        gridTrxDetail->selectRow(row);
    }
    return lines.has_value();
}

int ReceptionFrm::currentLineRow() const
{
    const QModelIndex at = gridTrxDetail->currentIndex();
    // The current index is checked against the rows now loaded, since callers use the result
    // directly as a model row.
    return at.isValid() && at.row() < linesModel_->rowCount() ? at.row() : -1;
}

void ReceptionFrm::lineRowChanged()
{
    if (!LineGridClicked)
        return;
    // Lowered before the selection below, which may announce a row change of its own.
    LineGridClicked = false;
    const int row = currentLineRow();
    if (row < 0) {
        RestoreCursor();
        return;
    }
    const RowReader line = linesModel_->row(row);
    gridTrxDetail->selectRow(row);
    // cmdSave_Click reads this label back as the upper limit of a receipt, so its text must stay
    // in a form that ItemDecimal::parse accepts.
    LblQteePrevue->setText(ReceivingQuantityText(ExpectedQuantity(
        line.value(QStringLiteral("Qty_Ordered")), line.value(QStringLiteral("Qty_Received")))));
    // A quantity typed for one line must not carry over to the next.
    TxtQty->clear();
    {
        // Moves the current cell to the first column without announcing another row change.
        const QSignalBlocker block(gridTrxDetail->selectionModel());
        gridTrxDetail->setCurrentIndex(linesModel_->index(row, 0));
    }
    TxtQty->setFocus();
}

void ReceptionFrm::moveLine(int step)
{
    const int row = currentLineRow();
    const int next = row + step;
    // The current row is tested by itself because -1 + 1 would give 0, a valid row. With 3 rows, a
    // step of 1 from row 2 gives 3 and is ignored, so moving stops at either end instead of
    // wrapping round.
    if (row < 0 || next < 0 || next >= linesModel_->rowCount())
        return;
    // Raised before the index moves; otherwise lineRowChanged would ignore the change and the
    // panel would keep the previous line's expected quantity.
    LineGridClicked = true;
    gridTrxDetail->setCurrentIndex(linesModel_->index(next, 0));
}

void ReceptionFrm::CmdNextLine_Click()
{
    moveLine(1);
}

void ReceptionFrm::CmdPreviousLine_Click()
{
    moveLine(-1);
}

void ReceptionFrm::cmdSave_Click()
{
    // Comes before the pending receipt is settled, so that this user's press sends nothing at all.
    if (Session().CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return;
    }
    // A receipt whose answer was lost is known before another goes: stored, the lines are read
    // again and what is typed now is checked against them; still unknown, nothing new goes
    // (the person was told).
    switch (pending_.settleFirst(Session(), QStringLiteral("cmdSave"))) {
    case core::PendingSave::Settled::StillUnknown:
        return;
    case core::PendingSave::Settled::Stored: {
        // The stored receipt belongs to an order that is no longer shown, so the lines on screen
        // need no reload and the typed quantity goes on to the usual checks.
        if (pendingOrder_ != shownNumber_)
            break;
        // The text and the flag are both taken before lineRowChanged clears the box, which loses
        // the one and, through textChanged, raises the other.
        const QString typedNow = TxtQty->text();
        const bool finishing = !pendingQtyTouched_;
        reloadLines(pendingLine_);
        QCoreApplication::processEvents();
        LineGridClicked = true;
        lineRowChanged();
        // The quantity still in the box is the one just stored: this press only finished it.
        if (finishing)
            return;
        TxtQty->setText(typedNow);
        break;
    }
    // The earlier receipt left nothing in the table, so this press goes on like a first one,
    // without a reload.
    case core::PendingSave::Settled::NotStored:
        break;
    }
    const int row = currentLineRow();
    if (!header_ || row < 0) {
        core::ShowMessage(t::kNoLine.text(), MsgIcon::Critical);
        return;
    }
    const RowReader line = linesModel_->row(row);
    const std::optional<ItemDecimal> typed = ItemDecimal::typed(TxtQty->text());
    if (!typed) {
        core::RefuseField(TxtQty, core::MsgNumbersRefused({TxtQty->text()}));
        return;
    }
    const ItemDecimal q = *typed;
    const ItemDecimal shown = ItemDecimal::parse(LblQteePrevue->text());
    switch (CheckReceipt(q, shown, line.value(QStringLiteral("Qty_Received")))) {
    case ReceiptRefusal::AboveExpected:
        // Focus is set before the message opens, so that the person is back in the quantity box
        // when it closes.
        TxtQty->setFocus();
        refuse(t::kAboveExpected);
        TxtQty->clear();
        return;
    case ReceiptRefusal::CorrectionTooLarge:
        TxtQty->setFocus();
        refuse(t::kCorrectionTooLarge);
        TxtQty->clear();
        return;
    case ReceiptRefusal::None:
        break;
    }
    const ReceiptLine read = ReceiptLine::fromRow(line);
    const int lineNumber = int(line.integer(QStringLiteral("Line_Number")));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // pending_ belongs to the window and outlives this call, which lets the next press settle a
    // receipt whose answer was lost.
    const ReceiptResult result = ReceivingStore(Session()).receive(read, q, today(), pending_);
    RestoreCursor();
    switch (result.outcome) {
    case ReceiptOutcome::Unknown:
        // The person was told it may have been stored; the quantity stays typed.
        pendingOrder_ = shownNumber_;
        pendingLine_ = lineNumber;
        // From here on, an edit marks the box as touched. If 3 stays untouched and proves to have
        // been stored, the next press only confirms it instead of receiving 3 again.
        pendingQtyTouched_ = false;
        return;
    case ReceiptOutcome::Recorded:
        break;
    // Goes on to the reload, as OrderNotReceivable does, because the rows on screen may be out of
    // date. The reload clears the typed quantity, so the person enters it again against the line
    // as it now stands.
    case ReceiptOutcome::LineChanged:
        core::ShowMessage(t::kLineChanged.text(), MsgIcon::Critical);
        break;
    case ReceiptOutcome::OrderNotReceivable:
        core::ShowMessage(t::kNotReceivable.text(), MsgIcon::Critical);
        break;
    case ReceiptOutcome::Failed:
        core::ShowMessage(t::kSaveFailed.text(), MsgIcon::Critical);
        return; // the quantity stays typed, to be saved again
    case ReceiptOutcome::ReadOnly:
        core::ShowReadOnlyNotice();
        return;
    }
    // The panel stays on the line just saved, with its new expected quantity.
    reloadLines(lineNumber);
    QCoreApplication::processEvents();
    LineGridClicked = true;
    lineRowChanged();
}

bool ReceptionFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == gridPO->viewport()) {
            // The filter sees the press before the grid does, so the flag is already up when the
            // row change arrives.
            FindGridClicked = true;
            // A click on the row already current changes no row: it opens that order itself,
            // so that a list of one order can be opened too.
            const QModelIndex at =
                gridPO->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // The call is queued so that the grid finishes with the press first, and the row
            // number is copied because the index does not outlive this function. If a row change
            // has spent the flag by then, the queued call does nothing.
            if (at.isValid() && at.row() == gridPO->currentIndex().row())
                QMetaObject::invokeMethod(
                    this, [this, row = at.row()] { listRowChanged(listModel_->index(row, 0)); },
                    Qt::QueuedConnection);
        } else if (watched == gridTrxDetail->viewport()) {
            if (Activated)
                core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
            LineGridClicked = true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == LblContactNumber) {
        openSupplier();
        // Ends the double click here, so the label does not handle it as well.
        return true;
    } else if (event->type() == QEvent::KeyPress && watched == TxtPOnumber) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Takes the main Enter key and the keypad's alike; returning true keeps the key from
        // reaching the line edit.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CmdShowDetails->click();
            // Takes the focus back from the quantity box, where lineRowChanged puts it when the
            // order has lines.
            TxtPOnumber->setFocus();
            return true;
        }
    }
    // Mouse presses noted above still go through, so the grids select rows as usual.
    return core::ModuleWindow::eventFilter(watched, event);
}

} // namespace quorvane::purchasing
