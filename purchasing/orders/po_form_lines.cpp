// The purchase-order window's lines: the editor, its writing into line versions, the totals,
// the items and the side panels.
#include "core/data/server_call.h"
#include "core/ui/field_leaving.h"
#include "core/ui/number_field.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/date_refusal.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/typed_number.h"
#include "core/values/value_routines.h"
#include "purchasing/inventory/inventory_frm.h"
#include "purchasing/inventory/inventory_frm_helpers.h"
#include "purchasing/orders/po_form.h"
#include "purchasing/orders/po_form_texts.h"
#include "purchasing/purchasing_session.h"
#include "purchasing/store_calls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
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

namespace
{

// The order matters: loadLine fills carried_ by these positions, while lineColumns reads positions
// 0, 1 and 2 by number and writes 3 to 8 through these names. Moving an entry would store a
// quantity under another column.
const char* const kCarried[9] = {"Qty_Received",       "Qty_Received_Today", "Qty_Invoiced",
                                 "Qty_Invoiced_Today", "Qty_Accepted",       "Qty_Accepted_Today",
                                 "Qty_Rejected",       "Qty_Rejected_Today", "Qty_Paid"};

// The saved value is set before the text, so anything that reacts to the text change already finds
// the two equal.
void setSaved(QLineEdit* box, const QString& text)
{
    box->setProperty("SavedValueTag", text);
    box->setText(text);
    setTextColour(box, kBlack);
}

// The same caption fills both halves of the bilingual pair, so these headings do not change with
// the session's language.
ColumnSpec centred(const char* column, const char* caption, int width,
                   ColumnFormat format = ColumnFormat::Text)
{
    ColumnSpec s;
    s.column = QString::fromLatin1(column);
    s.caption = {QString::fromUtf8(caption), QString::fromUtf8(caption)};
    s.widthTwips = width;
    s.alignment = Qt::AlignCenter;
    s.format = format;
    s.sortable = false;
    return s;
}

ColumnSpec price(const char* column, const char* caption, int width, Qt::Alignment align)
{
    ColumnSpec s = centred(column, caption, width);
    s.alignment = align | Qt::AlignVCenter;
    // The column name is copied into the lambda, which outlives this function. A null price gives
    // an empty cell instead of 0.0000, and a stored 12.5 shows as 12.5000.
    s.cellText = [c = s.column](const core::RowReader& row) {
        const FieldValue v = row.value(c);
        return v.isNull() ? QString() : ItemDecimal::fromStored(v).fixed(4);
    };
    return s;
}

// The pattern is strict once the ends are trimmed: " 2024-02-28 " passes, while "2024-02-30" and
// "28/02/2024" do not.
bool holdsDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd")).isValid();
}

// The lines with one row replaced (or, for -1, added) by the columns given.
core::Recordset withLine(const core::Recordset& lines, int row, const POColumns& columns)
{
    // Columns that are to be written but were not among those read get a place at the end, so no
    // given value is dropped from the copy.
    QStringList names = lines.columns();
    for (const auto& c : columns)
        if (!names.contains(c.first, Qt::CaseInsensitive))
            names.append(c.first);
    core::Recordset out(names);
    // Starts from the row's present values, or from nulls for an added row, then lays the given
    // columns over them by name without regard to case. Columns not given keep what they had.
    const auto rowOf = [&](int r) {
        std::vector<FieldValue> values;
        for (const QString& n : names)
            values.push_back(r < 0 ? FieldValue() : lines.value(r, n));
        for (const auto& c : columns)
            for (int i = 0; i < names.size(); ++i)
                if (names[i].compare(c.first, Qt::CaseInsensitive) == 0)
                    values[size_t(i)] = c.second;
        return values;
    };
    // With row -1 no index matches, so the existing rows are all copied as they stand and the new
    // one follows them: three lines become four. The recordset passed in is not touched.
    for (int r = 0; r < lines.rowCount(); ++r)
        out.appendRow(r == row ? rowOf(r) : [&] {
            std::vector<FieldValue> v;
            for (const QString& n : names)
                v.push_back(lines.value(r, n));
            return v;
        }());
    if (row < 0)
        out.appendRow(rowOf(-1));
    return out;
}

} // namespace

void POform::gridPOlinesReset()
{
    ColumnSpec item = centred("Item_Number", "Numéro d'Item", 1560);
    // Blue and underlined because a click on this column opens the item in the inventory window;
    // gridTrxDetail_RowChange tests for the column by name.
    item.cellStyle = [](const core::RowReader&) {
        core::CellStyle st;
        st.foreground = kBlue;
        QFont font;
        font.setUnderline(true);
        st.font = font;
        return st;
    };
    ColumnSpec description = centred("Description1", "Description", 300);
    description.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    linesModel_->setColumnSpecs(
        {centred("Line_Number", "Ligne", 495), centred("Revision", "Rév.", 450),
         centred("Qty_Ordered", "Qté.", 480), centred("Qty_Received", "Qté. Reçue", 660), item,
         centred("Measure", "U.M.", 450), price("UnitPrice", "Prix Unitaire", 1020, Qt::AlignRight),
         centred("Vendor_Item_Number", "No du Fournisseur", 1560), description});
    linesModel_->applyTo(*gridTrxDetail);
    // Rows keep the recordset's order, so row 0, which CmdLineUpdate_Click shows after an addition
    // or a revision, does not depend on a heading the user clicked.
    gridTrxDetail->setSortingEnabled(false);
    gridTrxDetail->horizontalHeader()->setStretchLastSection(true);
}

// ---- Taxes and totals ----

void POform::DisplayLineItemTaxes()
{
    // A tax that is not offered is unticked as well as disabled, so it adds nothing to the line's
    // amounts. The line's own choice stays in the flag, and the tick returns once the tax is
    // offered again.
    const auto offer = [](QCheckBox* box, bool offered, bool flag, const QString& name) {
        box->setEnabled(offered);
        box->setChecked(offered && flag);
        box->setText(offered ? name : QStringLiteral("N/A"));
    };
    // A tax needs both a number in its box and a rate other than zero; if either is lacking, the
    // check box reads N/A.
    offer(CheckTAX1applies, !txtTPSnumber->text().isEmpty() && !chart_.rate1.isZero(), tax1Flag_,
          chart_.taxSlots[1].name);
    offer(CheckTAX2applies, !txtTVPnumber->text().isEmpty() && !chart_.rate2.isZero(), tax2Flag_,
          chart_.taxSlots[2].name);
    // Comes last because the amounts are computed from the ticks just set.
    showLineAmounts();
}

void POform::showLineAmounts()
{
    // While the quantity or the price holds what its leaving refuses, the line's amounts keep
    // what they show.
    if (!core::NumberBoxHolds(TxtLineQty->text(), core::NumberBox::Decimal) ||
        !core::NumberBoxHolds(txtUnitprice->text(), core::NumberBox::Decimal))
        return;
    const POLineAmounts a = LineAmounts(
        ItemDecimal::parse(TxtLineQty->text()), ItemDecimal::parse(txtUnitprice->text()), chart_,
        CheckTAX1applies->isChecked(), CheckTAX2applies->isChecked());
    lblLineNoTaxAmount->setText(AmountLabel(a.base));
    lblTAX1amount->setText(AmountLabel(a.tax1));
    lblTAX2amount->setText(AmountLabel(a.tax2));
    lblLineTaxedAmount->setText(AmountLabel(a.total));
}

// A null pointer means the lines now held. CmdLineUpdate_Click passes a copy with its pending
// change instead, to know the new totals before anything is stored.
POTotals POform::totalsNow(const core::Recordset* lines) const
{
    return OrderTotals(lines ? *lines : lines_, chart_);
}

// Gives -1 when no cell is current or the index lies past the model's rows, so callers must test
// the result before using it as a row.
int POform::currentLineRow() const
{
    const QModelIndex at = gridTrxDetail->currentIndex();
    return at.isValid() && at.row() < linesModel_->rowCount() ? at.row() : -1;
}

// Works from lines_ for the totals and from the grid model for the current line, so both must hold
// the same rows; reloadLines sets them together.
void POform::ComputeTaxesAndTotals(bool showLine)
{
    const POTotals t = totalsNow();
    // The next added line is numbered from this: with 7 as the highest, it becomes 8.
    highestLine_ = t.highestLine;
    const int at = currentLineRow();
    // With no current row, currentLine_ keeps its earlier value. That lets CmdLineUpdate_Click
    // choose the line to be shown before it calls this.
    if (at >= 0)
        currentLine_ =
            int(ItemDecimal::fromStored(linesModel_->row(at).value(QStringLiteral("Line_Number")))
                    .rounded(0)
                    .toDouble());
    // The line is looked for by number, not by row, because a reload may have moved it. If it is
    // gone, the editor keeps what it shows.
    if (showLine && currentLine_ > 0)
        for (int r = 0; r < linesModel_->rowCount(); ++r)
            if (ItemDecimal::fromStored(linesModel_->row(r).value(QStringLiteral("Line_Number"))) ==
                ItemDecimal::parse(QString::number(currentLine_))) {
                gridTrxDetail->setCurrentIndex(linesModel_->index(r, 0));
                loadLine(r);
                break;
            }
    // Only an issued order moves to complete, and only the label changes here; nothing is written
    // to the store.
    if (LblStatus->text() == po_status::kIssued && t.allComplete)
        LblStatus->setText(po_status::kComplete);
    lblTotalNoTax->setText(AmountLabel(t.noTax.rounded(2)));
    lblTotalTax1->setText(AmountLabel(t.tax1));
    lblTotalTax2->setText(AmountLabel(t.tax2));
    lblTotalWithTax->setText(AmountLabel(t.withTax()));
}

// ---- The editor ----

void POform::ResetPOlineToBlack()
{
    // The present text becomes the saved text, so this accepts what the boxes hold; it does not
    // restore earlier values.
    for (QLineEdit* box : lineFields_)
        setSaved(box, box->text());
}

// Turns the editor to a new, empty line. It does nothing while the window is busy, so a running
// operation does not lose the line it works on.
void POform::cmdReset_Click()
{
    if (busy())
        return;
    FrameFind->hide();
    FramePO->show();
    // A new line has received and invoiced nothing. Without this, lineColumns would write the
    // quantities of the line last loaded into the new one.
    carried_.fill(ItemDecimal());
    gridTrxDetail->clearSelection();
    // The current index must go as well as the selection, since currentLineRow reads the index and
    // would still name the old row.
    gridTrxDetail->selectionModel()->clearCurrentIndex();
    cmdShowRevisions->setEnabled(false);
    cmdShowShipping->setEnabled(false);
    CmdLineUpdate->setVisible(FrameDetail->isEnabled());
    // The caption also carries the mode: CmdLineUpdate_Click takes a leading "&A" as adding and
    // anything else as changing. New wording for this text must keep that start.
    CmdLineUpdate->setText(T::kAddLine.text());
    cmdShowItemDetails->click();
    TxtLineQty->setText(QStringLiteral("1"));
    ComboItemNumber->setCurrentIndex(-1);
    ComboItemNumber->setEditText(QString());
    // The two dates and the work order number are not in this list, so they carry over from one
    // line to the next.
    for (QLineEdit* box : {TxtUnitOfMeasure, TxtLineComment, txtUnitprice, txtPosteGL,
                           TxtSupplierItemNumber, TxtDescription1})
        box->clear();
    for (QLabel* l : {lblLineNoTaxAmount, lblTAX1amount, lblTAX2amount, lblLineTaxedAmount})
        l->clear();
    // A new line starts with each tax that is offered at the moment, whatever the line shown
    // before had ticked.
    tax1Flag_ = CheckTAX1applies->isEnabled();
    tax2Flag_ = CheckTAX2applies->isEnabled();
    ResetPOlineToBlack();
    // Disabled after the boxes are filled, so that a reaction to those changes cannot leave the
    // button enabled for a line the user has not touched.
    CmdLineUpdate->setEnabled(false);
    TxtLineQty->setFocus();
}

// Gathers the editor's boxes and the carried quantities into the columns of one line version. The
// line's number and its own revision are not among them; callers hand those over separately.
// PORevNo is read from the label, so a raise of the order's revision must come before this call.
POColumns POform::lineColumns() const
{
    core::SessionState& s = Session();
    const ItemDecimal quantity = ItemDecimal::parse(TxtLineQty->text());
    const ItemDecimal& received = carried_[0];
    const ItemDecimal& invoiced = carried_[2];
    // The open quantities are derived here, not carried: with 10 ordered, 4 received and 1
    // invoiced, 6 remain to be received and 3 to be invoiced. An order quantity below what was
    // received gives a negative remainder.
    POColumns c = {
        {QStringLiteral("LastUpdatedDate"), saveStamp()},
        {QStringLiteral("LastUpdatedBy"), s.CurrentUserID},
        {QStringLiteral("MachineID"), s.SessionMachineID},
        {QStringLiteral("PORevNo"), ItemDecimal::parse(LblRevision->text()).rounded(0).bound()},
        {QStringLiteral("Qty_Ordered"), quantity.bound()},
        {QStringLiteral("Qty_Received"), received.bound()},
        {QStringLiteral("Qty_Received_Today"), carried_[1].bound()},
        {QStringLiteral("Qty_ToBe_Received"), (quantity - received).bound()},
        {QStringLiteral("Qty_Invoiced"), invoiced.bound()},
        {QStringLiteral("Qty_ToBe_Invoiced"), (received - invoiced).bound()},
    };
    // Starts at 3 because the first three carried quantities are already in the list above.
    for (int i = 3; i < 9; ++i)
        c.append({QString::fromLatin1(kCarried[i]), carried_[size_t(i)].bound()});
    c.append({QStringLiteral("Currency"), LblDevise->text()});
    c.append({QStringLiteral("Succursale"), lblSuccursale0->text().trimmed()});
    // Measure, item number, supplier's item number, account and work order are cut to 50
    // characters and the description to 250, while the comment is passed at full length.
    c.append({QStringLiteral("Measure"), TxtUnitOfMeasure->text().left(50)});
    c.append({QStringLiteral("Item_Number"), ComboItemNumber->currentText().left(50)});
    c.append({QStringLiteral("Description1"), TxtDescription1->text().left(250)});
    c.append({QStringLiteral("Vendor_Item_Number"), TxtSupplierItemNumber->text().left(50)});
    // Text that is not a date leaves its column out of the list altogether, so no malformed date
    // reaches the statement. CmdLineUpdate_Click has refused such text beforehand.
    if (holdsDate(txtDateRequise->text()))
        c.append({QStringLiteral("Date_Requise"), txtDateRequise->text().trimmed()});
    if (holdsDate(txtShipDate->text()))
        c.append({QStringLiteral("Date_Promise"), txtShipDate->text().trimmed()});
    c.append({QStringLiteral("DebitGLAccount"), txtPosteGL->text().left(50)});
    c.append({QStringLiteral("WorkOrderNo"), TxtWorkOrderNo->text().left(50)});
    c.append({QStringLiteral("UnitPrice"), ItemDecimal::parse(txtUnitprice->text()).bound()});
    c.append({QStringLiteral("TAX1applies"), qint64(CheckTAX1applies->isChecked() ? 1 : 0)});
    c.append({QStringLiteral("TAX2applies"), qint64(CheckTAX2applies->isChecked() ? 1 : 0)});
    c.append({QStringLiteral("Comment"), TxtLineComment->text()});
    return c;
}

// A failed read returns false and leaves both the held lines and the grid as they were.
bool POform::reloadLines()
{
    const auto rs = POStore(Session()).currentLines(TxtPOnumber->text());
    if (!rs)
        return false;
    // The held lines and the model are replaced together: totals are computed from the first,
    // while the editor loads from the second.
    lines_ = *rs;
    linesModel_->setRecordset(lines_);
    gridPOlinesReset();
    return true;
}

// Stores the editor as a new line, as a new version of a line or as a change in place. The boxes
// are checked first, then a lost save is settled, then the user is asked about revisions, and only
// then do the header and the line go out in one batch. Labels changed ahead of the batch are put
// back if it fails; after success the lines are read again and the totals shown.
void POform::CmdLineUpdate_Click()
{
    // The click that left a refused box has told the refusal already.
    if (core::FieldRefusalPending())
        return;
    core::SessionState& s = Session();
    if (s.CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return;
    }
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    // Returns nothing, so each check below can tell its message and leave the handler in one
    // statement. The focus is moved first, so the box is ready once the message closes.
    const auto refuse = [](QLineEdit* box, const core::BilingualText& message) {
        box->setFocus();
        core::ShowMessage(message.text(), MsgIcon::Critical);
    };
    if (!holdsDate(txtDateRequise->text()))
        return refuse(txtDateRequise, T::kDateNeededMissing);
    if (!holdsDate(txtShipDate->text()))
        return refuse(txtShipDate, T::kShipDateMissing);
    if (txtPosteGL->text().trimmed().isEmpty())
        return refuse(txtPosteGL, T::kGLMissing);
    // The line and the order's totals with it must be held before anything is stored.
    if (!lineHeld() ||
        !POAmountHeld(totalsNow().withTax() + LineAmounts(ItemDecimal::parse(TxtLineQty->text()),
                                                          ItemDecimal::parse(txtUnitprice->text()),
                                                          chart_, CheckTAX1applies->isChecked(),
                                                          CheckTAX2applies->isChecked())
                                                  .total)) {
        TxtLineQty->setFocus();
        core::ShowMessage(core::MsgNumbersRefused({TxtLineQty->text(), txtUnitprice->text()}),
                          MsgIcon::Critical);
        return;
    }

    // A lost save is settled first; a line it added is updated by this press, not added again.
    int storedLine = 0;
    // Runs before any number or revision is chosen, since what it settles can change whether this
    // press adds or updates. When it returns false, nothing further is stored.
    if (!settledFirst(&storedLine))
        return;
    int storedRow = -1;
    for (int r = 0; storedLine > 0 && r < linesModel_->rowCount(); ++r)
        if (ItemDecimal::fromStored(linesModel_->row(r).value(QStringLiteral("Line_Number")))
                .rounded(0)
                .toDouble() == storedLine)
            storedRow = r;

    POStore store(s);
    // The label is raised before the batch goes out, so its old text is needed to undo that if the
    // save fails.
    const QString revisionBefore = LblRevision->text();
    const auto raiseRevision = [this] {
        LblRevision->setText(
            QString::number(ItemDecimal::parse(LblRevision->text()).rounded(0).toDouble() + 1));
    };
    // Keeps the order's revision from being raised twice for one set of changes: with 2 saved and
    // 3 already on show this is false, and neither branch raises it to 4.
    const bool revisionUnraised =
        LblRevision->text() == LblRevision->property("SavedValueTag").toString();
    const bool adding = CmdLineUpdate->text().startsWith(QLatin1String("&A")) && storedRow < 0;
    SaveOutcome out = SaveOutcome::Written;
    // After an addition or a new version the first line is shown; a change in place clears this
    // and stays on its own line.
    bool showFirst = true;

    if (adding) {
        const bool newOrder = txtMode->text() == QLatin1String("AJOUTER");
        // A first line that is not stored must leave the window looking like a new order, so these
        // texts are kept to be put back.
        const QString labelsBefore[4] = {LblStatus->text(), LblStatusDate->text(),
                                         LblPO_Date->text(), cmdSave->text()};
        if (newOrder) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            // Kept while the first line is not stored, so that a retry reuses the number.
            if (reservedNumber_.isEmpty())
                reservedNumber_ =
                    store.reserveNumber({TxtContactNumber->text(), po_status::kStored});
            QGuiApplication::restoreOverrideCursor();
            // No number means no order to store. None of the labels has changed yet, so there is
            // nothing to undo before leaving.
            if (reservedNumber_.isEmpty()) {
                core::ShowMessage(T::kSaveFailed.text(), MsgIcon::Critical);
                return;
            }
            shownStatus_ = po_status::kStored;
            LblStatus->setText(po_status::kStored);
            LblStatusDate->setText(QString::fromUtf8("mémorisé le"));
            LblPO_Date->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
            cmdSave->setText(T::kIssue.french);
            // Makes the first line of a new order number 1, whatever order was shown before.
            highestLine_ = 0;
        } else if (LblStatus->text() == po_status::kIssued && revisionUnraised) {
            const MsgAnswer a = core::ShowMessage(T::kOrderRevision.text(), MsgIcon::Question,
                                                  MsgButtons::YesNoCancel);
            // Cancel stores nothing, No adds the line under the present revision, and Yes raises
            // the order's revision first.
            if (a == MsgAnswer::Cancel)
                return;
            if (a == MsgAnswer::Yes)
                raiseRevision();
        }
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const QString number = newOrder ? reservedNumber_ : TxtPOnumber->text();
        const int lineNumber = highestLine_ + 1;
        // Read after the revision was raised, because the columns include the revision shown in
        // the label.
        const POColumns columns = lineColumns();
        // The line number goes only into this copy, for the totals; the statement below receives
        // it as an argument of its own.
        POColumns figures = columns;
        figures.append({QStringLiteral("Line_Number"), qint64(lineNumber)});
        // The header is saved with the totals as they will be once the new line is in, so they are
        // computed on a copy while lines_ stays untouched.
        const core::Recordset after = withLine(lines_, -1, figures);
        const POTotals totals = totalsNow(&after);
        if (LblStatus->text() == po_status::kIssued && totals.allComplete)
            LblStatus->setText(po_status::kComplete);
        out = runBatch(headerSave(totals, newOrder,
                                  {store.newLineStatement(number, TxtContactNumber->text(),
                                                          lineNumber, columns)}),
                       true);
        if (out != SaveOutcome::Written && newOrder) {
            // The number stays reserved, unless its header went (reclaimed as abandoned): the
            // next try numbers the order again. The order is still the new one on screen.
            if (out == SaveOutcome::Stale)
                reservedNumber_.clear();
            // txtMode still says AJOUTER, as it changes only after success, so the next press goes
            // through the new-order branch again.
            shownStatus_ = po_status::kNew;
            LblStatus->setText(labelsBefore[0]);
            LblStatusDate->setText(labelsBefore[1]);
            LblPO_Date->setText(labelsBefore[2]);
            cmdSave->setText(labelsBefore[3]);
            // A save whose outcome is unknown was told so; it stays pending under its number.
            if (out != SaveOutcome::Unknown)
                out = SaveOutcome::Failed;
        }
        // The order number is noted only for a new order; for an existing one pendingOrder_ is
        // empty. settledFirst has to deal with this save before a later press stores anything.
        if (out == SaveOutcome::Unknown) {
            pendingLine_ = lineNumber;
            pendingOrder_ = newOrder ? number : QString();
        } else if (out == SaveOutcome::Written) {
            currentLine_ = lineNumber;
            // The reserved number becomes the order's own and the reservation is emptied, so that
            // the next new order does not reuse it. From here on the window edits an existing
            // order.
            if (newOrder) {
                setSaved(TxtPOnumber, number);
                txtMode->setText(QStringLiteral("ÉDITER"));
                reservedNumber_.clear();
            }
            cmdSave->show();
            LblPO_Date->show();
        }
    } else {
        // A line found by settling a lost save goes before the grid's current row, which may be
        // another line or none.
        const int row = storedRow >= 0 ? storedRow : currentLineRow();
        if (row < 0) {
            CmdLineUpdate->setEnabled(false);
            return;
        }
        const core::RowReader current = linesModel_->row(row);
        const qint64 id = current.value(QStringLiteral("ID")).toInteger();
        // A null revision counts as 0, so the first new version of such a line gets revision 1.
        const int revision =
            int(ItemDecimal::fromStored(core::NullToZero(current.value(QStringLiteral("Revision"))))
                    .rounded(0)
                    .toDouble());
        bool revise = false;
        // Only an issued order asks. Yes stores a new version of the line, No changes the present
        // version in place, and Cancel leaves everything as it was. For any other status the line
        // is changed in place without a question.
        if (LblStatus->text() == po_status::kIssued) {
            const MsgAnswer a = core::ShowMessage(
                (revisionUnraised ? T::kLineAndOrderRevision : T::kLineRevision).text(),
                MsgIcon::Question, MsgButtons::YesNoCancel);
            if (a == MsgAnswer::Cancel)
                return;
            revise = a == MsgAnswer::Yes;
        }
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        if (revise) {
            cmdShowRevisions->setEnabled(true);
            if (revisionUnraised)
                raiseRevision();
        }
        // As when adding, this must follow the raise, or the line would carry the old order
        // revision.
        const POColumns columns = lineColumns();
        int lineRow = -1;
        // The row is found by ID, so the grid's row numbers need not match those of lines_.
        for (int r = 0; r < lines_.rowCount(); ++r)
            if (lines_.value(r, QStringLiteral("ID")).toInteger() == id)
                lineRow = r;
        const core::Recordset after = withLine(lines_, lineRow, columns);
        const POTotals totals = totalsNow(&after);
        if (LblStatus->text() == po_status::kIssued && totals.allComplete)
            LblStatus->setText(po_status::kComplete);
        if (revise) {
            out =
                runBatch(headerSave(totals, false,
                                    store.reviseStatements(id, saveStamp(), revision + 1, columns)),
                         true);
        } else {
            // The update and the guard for the same line ID travel in one batch with the header,
            // so the three share one outcome.
            out = runBatch(headerSave(totals, false,
                                      {store.lineUpdateStatement(id, columns),
                                       store.lineStillCurrentGuard(TxtPOnumber->text(), id)}),
                           true);
            showFirst = false;
        }
    }

    if (out != SaveOutcome::Written) {
        LblRevision->setText(revisionBefore);
        // shownStatus_ still says issued, so it was this press that turned the label to complete;
        // an order that was complete before keeps its status.
        if (LblStatus->text() == po_status::kComplete && shownStatus_ == po_status::kIssued)
            LblStatus->setText(po_status::kIssued);
        afterFailedSave(out);
        return;
    }
    afterHeaderSaved();
    ResetPOlineToBlack();
    reloadLines();
    // Only chooses the line; the call below finds it in the reloaded grid and loads it into the
    // editor.
    if (showFirst && linesModel_->rowCount() > 0)
        currentLine_ =
            int(ItemDecimal::fromStored(linesModel_->row(0).value(QStringLiteral("Line_Number")))
                    .rounded(0)
                    .toDouble());
    ComputeTaxesAndTotals(true);
    QGuiApplication::restoreOverrideCursor();
    CmdLineUpdate->setEnabled(false);
    TxtLineQty->setFocus();
}

// Acts only on a row change that follows a click, for which LineGridClicked was set. Changes of
// the current cell made by code are ignored, so they do not reload the editor or open the
// inventory window.
void POform::gridTrxDetail_RowChange()
{
    if (!LineGridClicked)
        return;
    // Cleared before loadLine, whose row selection could otherwise bring this handler back in for
    // the same click.
    LineGridClicked = false;
    const int row = currentLineRow();
    if (row < 0)
        return;
    loadLine(row);
    const QString field = linesModel_->columnSpec(gridTrxDetail->currentIndex().column()).column;
    if (field == QLatin1String("Item_Number")) {
        if (QWidget* inventory = host().ShowChildWindow(QStringLiteral("InventoryFrm"))) {
            // Lets the inventory window work off its waiting events before its box is filled,
            // while user input is held back.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (auto* box = inventory->findChild<QLineEdit*>(QStringLiteral("txtItemNumber")))
                box->setText(linesModel_->row(row).text(QStringLiteral("Item_Number")));
            inventory_helpers::press(inventory, QStringLiteral("CmdShowDetails"));
            inventory->raise();
        } else {
            return;
        }
    }
    // Back to the first column, so that a further click on the item number counts again.
    QMetaObject::invokeMethod(
        this,
        [this, row] {
            // Moving to the first column can itself raise a row change. The flag is put back as it
            // was before the move, so a click made in the meantime still counts.
            const bool armed = LineGridClicked;
            gridTrxDetail->setCurrentIndex(linesModel_->index(row, 0));
            LineGridClicked = armed;
        },
        Qt::QueuedConnection);
    // Red text marks the open panel, and clicking its button again reads that panel for the line
    // just loaded. The item details button is left out, as it opens no grid.
    for (QPushButton* b : {cmdShowShipping, cmdShowRevisions, cmdShowSupplierItems})
        if (b->palette().color(QPalette::ButtonText) == kRed)
            b->click();
}

// Fills the editor from a grid row and sets currentLine_ and carried_, which the side panels and
// lineColumns rely on later. The row must exist in the model; callers check that first.
void POform::loadLine(int row)
{
    const core::RowReader line = linesModel_->row(row);
    const auto number = [&](const char* c) {
        return ItemDecimal::fromStored(core::NullToZero(line.value(QString::fromLatin1(c))));
    };
    const auto text = [&](const char* c) {
        return core::NullToEmpty(line.value(QString::fromLatin1(c))).toText();
    };
    gridTrxDetail->selectRow(row);
    CmdLineUpdate->setText(T::kModifyLine.text());
    CmdLineUpdate->setEnabled(false);
    currentLine_ = int(number("Line_Number").rounded(0).toDouble());
    const ItemDecimal revision = number("Revision");
    const QString item = text("Item_Number");
    // Searched from the end, so if an item number is listed twice, the later entry is selected.
    for (int i = ComboItemNumber->count() - 1; i >= 0; --i)
        if (ComboItemNumber->itemText(i) == item) {
            ComboItemNumber->setCurrentIndex(i);
            break;
        }
    ComboItemNumber->setProperty("SavedValueTag", item);
    // Set even when the list has no such entry, so an item missing from the supplier's list is
    // still shown.
    ComboItemNumber->setEditText(item);
    // These quantities have no box in the editor. They are kept so that saving the line writes
    // them back unchanged.
    for (size_t i = 0; i < carried_.size(); ++i)
        carried_[i] = number(kCarried[i]);
    cmdShowRevisions->setEnabled(!revision.isZero());
    // The receipts panel opens only when the order is past its stored status and the line has
    // received something.
    cmdShowShipping->setEnabled(LblStatus->text() != po_status::kStored && !carried_[0].isZero());
    setSaved(TxtLineQty, number("Qty_Ordered").general());
    setSaved(txtUnitprice, number("UnitPrice").fixed(4));
    tax1Flag_ = !number("TAX1applies").isZero();
    tax2Flag_ = !number("TAX2applies").isZero();
    // Comes after the quantity, the price and both flags, because it sets the ticks from the flags
    // and computes the amounts from the boxes.
    DisplayLineItemTaxes();
    setSaved(txtDateRequise, core::FormatDateSql(line.value(QStringLiteral("Date_Requise"))));
    setSaved(txtShipDate, core::FormatDateSql(line.value(QStringLiteral("Date_Promise"))));
    setSaved(TxtUnitOfMeasure, text("Measure"));
    setSaved(TxtSupplierItemNumber, text("Vendor_Item_Number"));
    setSaved(TxtDescription1, text("Description1"));
    setSaved(txtPosteGL, text("DebitGLAccount"));
    setSaved(TxtWorkOrderNo, text("WorkOrderNo"));
    setSaved(TxtLineComment, text("Comment"));
    // Repeated after filling, in case a reaction to the changed boxes enabled the button: a line
    // just loaded has nothing to save.
    CmdLineUpdate->setEnabled(false);
}

// A blank date may be left here, so the user can move on; CmdLineUpdate_Click is what insists on
// one.
void POform::leaveDate(QLineEdit* box)
{
    const CheckedDate d = CheckLineDate(box->text(), QDate::currentDate());
    if (d.check == LineDateCheck::Blank)
        return;
    if (d.check == LineDateCheck::Accepted) {
        // The checker's own form of the date replaces what was typed, so the box holds one uniform
        // text.
        box->setText(d.text);
        return;
    }
    QString message;
    switch (d.check) {
    case LineDateCheck::Invalid:
        message = core::DateRefusal(Session().MsgInvalidDate, box->text(), Session().isFrench());
        break;
    case LineDateCheck::Past:
        message = T::kPastDate.text();
        break;
    // Blank and accepted dates have already returned, so what remains is told as a weekend:
    // Saturday by its own value, anything else as Sunday.
    default:
        message = T::kWeekendDate.text() +
                  (d.check == LineDateCheck::Saturday ? T::kSaturday : T::kSunday).text() +
                  T::kPleaseCorrect.text();
        break;
    }
    core::RefuseField(box, message);
}

bool POform::lineHeld() const
{
    return POLineHeld(TxtLineQty->text(), txtUnitprice->text(), chart_,
                      CheckTAX1applies->isChecked(), CheckTAX2applies->isChecked());
}

void POform::leavePrice()
{
    if (!core::KeepHeldLine(txtUnitprice, lineHeld(), {TxtLineQty, txtUnitprice}))
        return;
    txtUnitprice->setText(ItemDecimal::parse(txtUnitprice->text()).fixed(4));
    DisplayLineItemTaxes();
}

// ---- Items ----

void POform::SetSupplierItems()
{
    const auto rs = ReadRows(Session(), QStringLiteral("SetSupplierItems"),
                             POStore(Session()).supplierItemsStatement(TxtContactNumber->text()));
    supplierItemsModel_->setColumnSpecs(
        {centred("Item_Number", "Numéro d'Item", 2010), centred("Measure", "U.M.", 600),
         price("UnitPrice", "Prix Unitaire", 1080, Qt::AlignHCenter),
         centred("DebitGLAccount", "PosteGL", 1080),
         centred("Vendor_Item_Number", "Numéro d'Item du Fournisseur", 660)});
    // A failed read gives an empty grid under the same headings, so another supplier's items do
    // not stay on show.
    supplierItemsModel_->setRecordset(rs ? *rs : noRows(supplierItemsModel_));
    supplierItemsModel_->applyTo(*gridSupplierItems);
    gridSupplierItems->setSortingEnabled(false);
    // Clearing the list also empties its edit text, so what the user typed is kept aside and put
    // back at the end.
    const QString typed = ComboItemNumber->currentText();
    ComboItemNumber->clear();
    for (int r = 0; rs && r < rs->rowCount(); ++r)
        ComboItemNumber->addItem(
            core::NullToEmpty(rs->value(r, QStringLiteral("Item_Number"))).toText());
    // Adding to an empty combo box selects its first entry; without this the list would point at
    // an item nobody chose.
    ComboItemNumber->setCurrentIndex(-1);
    ComboItemNumber->setEditText(typed);
}

// Looks for the typed item in the session's item table, without regard to case, and fills the line
// from the first match. With no match it opens the inventory window, runs its search with the same
// text and then tells the user. A blank entry does nothing.
void POform::ComboItemNumber_LostFocus()
{
    const QString typed = ComboItemNumber->currentText();
    if (typed.trimmed().isEmpty())
        return;
    const PurchasingSession& p = Purchasing(Session());
    const QString upper = typed.toUpper();
    // Item rows count from 1 up to and including ItemCount; 0 stands for not found in
    // cmdRefreshItemData_Click.
    for (int r = 1; r <= p.ItemCount; ++r)
        if (p.ItemTable.text(r, element::kItemNumber).toUpper() == upper) {
            fillFromItem(r);
            return;
        }
    QWidget* inventory = host().ShowChildWindow(QStringLiteral("InventoryFrm"));
    if (!inventory)
        return;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (auto* box = inventory->findChild<QLineEdit*>(QStringLiteral("TxtFindPartNumber")))
        box->setText(typed);
    inventory_helpers::press(inventory, QStringLiteral("CmdChercher"));
    inventory->raise();
    // Lets the inventory window show the outcome of its search before the message blocks the
    // screen.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    core::ShowMessage(T::kNotFoundItem.text(), MsgIcon::Critical);
}

// Fills the line again from the item table. Unlike leaving the field, a number that is not found
// changes nothing and gives no message.
void POform::cmdRefreshItemData_Click()
{
    // The item found without regard to case, as the look-up on leaving the field finds it.
    const PurchasingSession& p = Purchasing(Session());
    const QString typed = ComboItemNumber->currentText();
    int found = FindItem(Session(), typed);
    // Runs only if FindItem returned 0, and stops at the first match because found is then no
    // longer 0.
    for (int r = 1; found == 0 && r <= p.ItemCount; ++r)
        if (p.ItemTable.text(r, element::kItemNumber).toUpper() == typed.toUpper())
            found = r;
    if (found > 0)
        fillFromItem(found);
}

void POform::fillFromItem(int row)
{
    const PurchasingSession& p = Purchasing(Session());
    const QString usual = p.ItemTable.text(row, element::kSupplierNumber).trimmed();
    // The question comes only if the item names a usual supplier other than this order's. Any
    // answer but Yes leaves the line's boxes untouched.
    if (!usual.isEmpty() && usual != TxtContactNumber->text()) {
        const QString question =
            T::kUsuallySupplied.text() + p.ItemTable.text(row, element::kSupplierName) +
            T::kReallyOrderFrom.text() + LblContactName->text() + T::kQuestionEnd.text();
        if (core::ShowMessage(question, MsgIcon::Warning, MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
    }
    ComboItemNumber->setEditText(p.ItemTable.text(row, element::kItemNumber));
    const FieldValue target = p.ItemTable.value(row, element::kTargetPrice);
    // An item without a target price empties the box instead of offering 0.0000 as a price.
    txtUnitprice->setText(target.isNull() ? QString() : ItemDecimal::fromStored(target).fixed(4));
    TxtDescription1->setText(p.ItemTable.text(row, element::kDescription));
    TxtUnitOfMeasure->setText(p.ItemTable.text(row, element::kMeasure));
    TxtLineComment->setText(p.ItemTable.text(row, element::kComments));
    TxtSupplierItemNumber->setText(p.ItemTable.text(row, element::kSupplierItemNumber));
    const QString account = p.ItemTable.text(row, element::kGLaccountBuy);
    // The first entry matching without regard to case wins. An empty account matches nothing, so
    // -1 also covers an item that has none.
    int at = -1;
    for (int i = 0; i < ComboPosteGL->count() && at < 0; ++i)
        if (!account.isEmpty() &&
            ComboPosteGL->itemText(i).compare(account, Qt::CaseInsensitive) == 0)
            at = i;
    // Without a known account the cursor goes to the account box for the user to fill; the account
    // lists and the box keep what they held.
    if (at < 0) {
        txtPosteGL->setFocus();
        return;
    }
    // The four lists run in parallel, one row for each account, so one index sets them all.
    // Filling or sorting one alone would pair an account with another's description.
    for (QComboBox* c : {ComboPosteGL, ComboDescription, ComboAccountType, ComboAccountCode})
        c->setCurrentIndex(at);
    txtPosteGL->setText(ComboPosteGL->currentText());
    DisplayLineItemTaxes();
    txtDateRequise->setFocus();
}

// ---- Side panels ----

void POform::paintPanelButtons(QPushButton* red)
{
    // The colour is more than decoration: gridTrxDetail_RowChange reads it to learn which panel to
    // refresh.
    for (QPushButton* b :
         {cmdShowItemDetails, cmdShowSupplierItems, cmdShowShipping, cmdShowRevisions})
        setTextColour(b, b == red ? kRed : kBlack);
    // At most one of the three grids is visible. For the item details button all three are hidden.
    gridSupplierItems->setVisible(red == cmdShowSupplierItems);
    gridReception->setVisible(red == cmdShowShipping);
    gridRevision->setVisible(red == cmdShowRevisions);
}

void POform::cmdShowItemDetails_Click()
{
    paintPanelButtons(cmdShowItemDetails);
}

void POform::cmdShowSupplierItems_Click()
{
    paintPanelButtons(cmdShowSupplierItems);
}

void POform::cmdShowShipping_Click()
{
    paintPanelButtons(cmdShowShipping);
    // Read anew on each click for the line in currentLine_, so loadLine must have run for the
    // wanted line before this.
    const auto rs =
        ReadRows(Session(), QStringLiteral("cmdShowShipping"),
                 POStore(Session()).lineVersionsStatement(TxtPOnumber->text(), currentLine_, "SH"));
    receptionModel_->setColumnSpecs(
        {centred("Revision", "Rev.", 450),
         centred("EffectiveDate", "Date Commandé", 990, ColumnFormat::Date),
         centred("Date_Promise", "Date Promise", 990, ColumnFormat::Date),
         centred("Date_Reception", "Date Réception", 990, ColumnFormat::Date),
         centred("Qty_Received_Today", "Qté. Reçue", 1110),
         centred("Qty_Received", "Total Reçu", 1110), centred("LastUpdatedBy", "Reçu par", 1500)});
    receptionModel_->setRecordset(rs ? *rs : noRows(receptionModel_));
    receptionModel_->applyTo(*gridReception);
    gridReception->setSortingEnabled(false);
}

void POform::cmdShowRevisions_Click()
{
    paintPanelButtons(cmdShowRevisions);
    // The same query as for receipts, but with "PO" in place of "SH" as the kind of version to
    // list.
    const auto rs =
        ReadRows(Session(), QStringLiteral("cmdShowRevisions"),
                 POStore(Session()).lineVersionsStatement(TxtPOnumber->text(), currentLine_, "PO"));
    revisionModel_->setColumnSpecs({centred("Revision", "Rev", 390),
                                    centred("EffectiveDate", "Révisé le", 990, ColumnFormat::Date),
                                    centred("Date_Promise", "Promis le", 990, ColumnFormat::Date),
                                    centred("Measure", "U.M.", 450),
                                    centred("Qty_Ordered", "Qté.", 600),
                                    price("UnitPrice", "Prix Unitaire", 1050, Qt::AlignHCenter),
                                    centred("DebitGLAccount", "Poste GL", 1200),
                                    centred("LastUpdatedBy", "Commandé par", 990)});
    revisionModel_->setRecordset(rs ? *rs : noRows(revisionModel_));
    revisionModel_->applyTo(*gridRevision);
    gridRevision->setSortingEnabled(false);
    // Selects the last version returned; an empty result has no row to select.
    if (revisionModel_->rowCount() > 0)
        gridRevision->selectRow(revisionModel_->rowCount() - 1);
}

} // namespace quorvane::purchasing
