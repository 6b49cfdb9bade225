/*
 * Fills two views for the item number in txtItemNumber: its order or invoice lines, and its bills
 * of materials as a where-used grid or a component tree. A grid load clears the model, sets the
 * columns and rows, applies the model to the view and then connects to the view's selection model.
 * A change of current cell acts only while its armed flag is set, and both the loads and the
 * handlers clear that flag. Choosing an assembly in the where-used grid or a numbered node in the
 * tree writes the number into txtItemNumber and runs CmdShowDetails_Click. The tree is read one
 * level at a time, as its nodes are first expanded.
 */
#include "purchasing/inventory/inventory_frm.h"

#include "contacts/contacts_session.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "personnel/hierarchy/where_used_store.h"
#include "purchasing/inventory/inventory_frm_texts.h"
#include "purchasing/purchasing_session.h"

#include "purchasing/inventory/inventory_frm_helpers.h"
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
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>

namespace quorvane::purchasing
{

using core::ColumnSpec;
using core::FieldValue;
using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;
using core::Session;

using namespace inventory_helpers;

// ---- Order and invoice lines ----

void InventoryFrm::showLines(bool orders)
{
    // Kept for openOrderCell, which must know later whether the grid holds orders or invoices.
    showingOrders_ = orders;
    FrameDetail->hide();
    FrameBOM->hide();
    FramePO->show();
    paintViewButtons(orders ? cmdShowPO : cmdVentes);
    // Lets the swapped frames repaint before the read blocks the thread. User input is held back,
    // so no second click can enter this method halfway.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString number = txtItemNumber->text();
    lblPOGridTitle->setText((orders ? texts::kOrdersTitle : texts::kSalesTitle) + number +
                            QLatin1Char(']'));
    CheckOpenPOonly->setVisible(orders);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    InventoryStore store(Session());
    std::optional<core::Recordset> rows =
        orders ? store.orderLines(number, CheckOpenPOonly->isChecked()) : store.salesLines(number);
    QGuiApplication::restoreOverrideCursor();
    // Cut before the reload, so that cell changes caused by clearing the rows don't reach
    // openOrderCell, and so that a selection model that survives the reload isn't connected twice.
    if (gridPO->selectionModel())
        disconnect(gridPO->selectionModel(), nullptr, this, nullptr);
    // These wrappers take a spec by value and return the changed copy, so they can be nested
    // around spec in the lists below.
    const auto blue = [](ColumnSpec s) {
        s.cellStyle = [](const core::RowReader&) {
            core::CellStyle st;
            st.foreground = QColor(0, 0, 255);
            return st;
        };
        return s;
    };
    const auto price = [](ColumnSpec s) {
        s.cellText = [](const core::RowReader& r) { return priceText(r, "UnitPrice"); };
        return s;
    };
    const auto shortDate = [](ColumnSpec s) {
        // The name is captured by value because the lambda lives on in the model after this spec
        // is gone.
        const QString col = s.column;
        // Drops the first two characters of the date text, so 2024-03-15 would show as 24-03-15 in
        // the narrow column.
        s.cellText = [col](const core::RowReader& r) { return r.dateText(col).mid(2); };
        return s;
    };
    QList<ColumnSpec> specs;
    if (orders) {
        ColumnSpec date = spec("Trx_Date", "Date Commande", 990, Qt::AlignHCenter);
        date.format = core::ColumnFormat::Date;
        specs = {date,
                 blue(spec("Transaction_Number", "Numéro Commande", 990, Qt::AlignHCenter)),
                 shortDate(spec("Date_Promise", "Date Promise", 840, Qt::AlignHCenter)),
                 shortDate(spec("Date_Reception", "Date Reçue", 840, Qt::AlignHCenter)),
                 spec("Qty_Ordered", "Quantitée. Commandée", 1080, Qt::AlignHCenter),
                 spec("Qty_Received", "Qtée. Reçue", 600, Qt::AlignHCenter),
                 price(spec("UnitPrice", "Prix Unitaire", 1050, Qt::AlignRight)),
                 spec("ContactName", "Nom du Fournisseur", 660, Qt::AlignLeft)};
    } else {
        ColumnSpec date = spec("Trx_Date", "Date", 990, Qt::AlignHCenter);
        date.format = core::ColumnFormat::Date;
        specs = {date, blue(spec("Trx_Number", "No. Facture", 1200, Qt::AlignHCenter)),
                 spec("Qty_Paid", "Quantitée", 900, Qt::AlignHCenter),
                 price(spec("UnitPrice", "Prix Unitaire", 1200, Qt::AlignRight)),
                 spec("ContactName", "Nom", 1800, Qt::AlignLeft)};
    }
    poModel_->clear();
    poModel_->setColumnSpecs(specs);
    // Both column sets contain Trx_Date, so one default sort, oldest first, serves orders and
    // invoices.
    poModel_->setDefaultSort(QStringLiteral("Trx_Date ASC"));
    if (!rows)
        core::ShowMessage(texts::kReadFailed.text(), MsgIcon::Critical);
    // A failed read still sets an empty recordset, so lines of the previous item can't stay in the
    // grid. Invoice lines first get a computed UnitPrice column, which the price column above
    // reads.
    poModel_->setRecordset(rows ? (orders ? std::move(*rows) : SalesRowsWithUnitPrice(*rows))
                                : core::Recordset(QStringList{}));
    poModel_->applyTo(*gridPO);
    gridPO->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridPO->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Disarmed before the connection, so that a current cell set by code rather than by the user
    // opens nothing.
    POGridCellArmed = false;
    connect(gridPO->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { openOrderCell(index); });
}

void InventoryFrm::openOrderCell(const QModelIndex& index)
{
    // currentChanged also fires for moves made by code or by the view itself, and those must not
    // open a window.
    if (!POGridCellArmed || !index.isValid())
        return;
    POGridCellArmed = false;
    const QString field = poModel_->columnSpec(index.column()).column;
    // A cell opens an order only in the orders view, in the number column and with the purchase
    // order right. In other cases nothing opens, but the current cell still goes back to the first
    // column.
    if (showingOrders_ && field == QLatin1String("Transaction_Number") &&
        RightsOf(Session().UserPermissions).purchaseOrders) {
        const QString number = poModel_->row(index.row()).text(field);
        if (QWidget* po = host().ShowChildWindow(QStringLiteral("POform"))) {
            // Lets the order window handle its waiting events before its box is filled. The number
            // must be in the box before the press, because the command's handler runs at once.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (auto* box = po->findChild<QLineEdit*>(QStringLiteral("TxtPOnumber")))
                box->setText(number);
            press(po, QStringLiteral("CmdShowDetails"));
            po->raise();
        }
    }
    // Back to the first column, so that a click on the same cell acts again.
    QMetaObject::invokeMethod(
        this,
        [this, row = index.row()] {
            // Queued until the signal has been delivered, since moving the current cell inside
            // currentChanged would nest one change in another. The row number is copied, as the
            // index itself may no longer be valid by then.
            gridPO->setCurrentIndex(poModel_->index(row, 0));
            POGridCellArmed = false;
        },
        Qt::QueuedConnection);
}

void InventoryFrm::cmdShowPO_Click()
{
    showLines(true);
}

void InventoryFrm::cmdVentes_Click()
{
    showLines(false);
}

// ---- Bills of materials ----

void InventoryFrm::cmdShowBOM_Click()
{
    FrameDetail->hide();
    FramePO->hide();
    FrameBOM->show();
    paintViewButtons(cmdShowBOM);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // setChecked doesn't emit clicked, so the fill is called directly on the next line.
    OptionWhereUsed->setChecked(true);
    OptionWhereUsed_Click();
}

void InventoryFrm::OptionWhereUsed_Click()
{
    SSTree1->hide();
    gridWhereUsed->show();
    auto rows = bom_->whereUsed(txtItemNumber->text());
    // As in showLines, the old connection goes before the model is touched.
    if (gridWhereUsed->selectionModel())
        disconnect(gridWhereUsed->selectionModel(), nullptr, this, nullptr);
    ColumnSpec assembly = spec("Item_WhereUsed", "No. Assemblage", 1800, Qt::AlignHCenter);
    assembly.cellStyle = [](const core::RowReader&) {
        core::CellStyle st;
        st.foreground = QColor(0, 0, 255);
        return st;
    };
    whereUsedModel_->clear();
    whereUsedModel_->setColumnSpecs(
        {spec("Item_WhereUsedQty", "Qtée Utilisée", 1200, Qt::AlignHCenter), assembly,
         spec("Description", "Description", 1800, Qt::AlignLeft)});
    // Without rows to show, an empty recordset replaces the old one, so the assemblies of the
    // previous item disappear.
    whereUsedModel_->setRecordset(rows ? std::move(*rows) : core::Recordset(QStringList{}));
    whereUsedModel_->applyTo(*gridWhereUsed);
    WhereUsedRowArmed = false;
    connect(gridWhereUsed->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { whereUsedCell(index); });
}

void InventoryFrm::whereUsedCell(const QModelIndex& index)
{
    if (!WhereUsedRowArmed || !index.isValid())
        return;
    // Cleared before the column is tested, so an armed change is used up even when it lands on a
    // column that does nothing.
    WhereUsedRowArmed = false;
    const QString field = whereUsedModel_->columnSpec(index.column()).column;
    if (field != QLatin1String("Item_WhereUsed"))
        return;
    txtItemNumber->setText(whereUsedModel_->row(index.row()).text(field));
    CmdShowDetails_Click();
}

void InventoryFrm::OptionBOM_Click()
{
    gridWhereUsed->hide();
    SSTree1->show();
    SSTree1->clear();
    // expandNode later reads the item number back out of this text, so the wording of
    // texts::kTopNode must stay readable for NodeItemNumber.
    auto* top = new QTreeWidgetItem(SSTree1, {texts::kTopNode.arg(txtItemNumber->text())});
    QFont bold = top->font(0);
    bold.setBold(true);
    bold.setPointSize(9);
    top->setFont(0, bold);
    top->setForeground(0, QColor(0, 0, 255));
    top->setData(0, Qt::UserRole, QStringLiteral("TopNode"));
    // The node has no children yet, so the arrow must be forced; otherwise nothing would show that
    // it can be opened.
    top->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    top->setExpanded(true);
}

void InventoryFrm::expandNode(QTreeWidgetItem* node)
{
    if (node->data(0, Qt::UserRole + 1).toBool())
        return; // read at its first expansion only
    // Marked before the read, so a node whose read failed or found nothing isn't asked again
    // either. OptionBOM_Click starts afresh by rebuilding the tree.
    node->setData(0, Qt::UserRole + 1, true);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The number is cut from the node's text and not taken from UserRole, because the top node
    // carries a fixed word there.
    auto rows = bom_->components(NodeItemNumber(node->text(0)));
    QGuiApplication::restoreOverrideCursor();
    if (!rows || rows->rowCount() == 0) {
        // A failed read and an item without components end alike: the arrow goes, and no
        // placeholder nodes are added.
        node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        return;
    }
    QFont bold = node->font(0);
    bold.setBold(true);
    bold.setPointSize(9);
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QString number = rows->value(r, QStringLiteral("Item_Number")).toText();
        const ComponentNode c =
            ComponentNodeFor(rows->value(r, QStringLiteral("Item_WhereUsedQty")),
                             core::NullToEmpty(rows->value(r, QStringLiteral("Category"))).toText(),
                             number, rows->value(r, QStringLiteral("Description")));
        auto* child = new QTreeWidgetItem(node, {c.text});
        child->setFont(0, bold);
        child->setForeground(0, c.colour);
        child->setData(0, Qt::UserRole, number);
        // Only assemblies get an arrow. Since a level is read on demand, an assembly that contains
        // itself can't send this loop round for ever.
        child->setChildIndicatorPolicy(c.canOpen ? QTreeWidgetItem::ShowIndicator
                                                 : QTreeWidgetItem::DontShowIndicator);
    }
    // The placeholders come after the real components, under a node that has at least one. They
    // carry a word in UserRole where the real ones carry an item number.
    for (const PlaceholderNode& p : PlaceholderNodes()) {
        auto* child = new QTreeWidgetItem(node, {p.text});
        child->setFont(0, bold);
        child->setForeground(0, p.colour);
        child->setData(0, Qt::UserRole, p.carries);
        child->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    }
}

void InventoryFrm::nodeClicked(QTreeWidgetItem* node)
{
    // A text without a complete pair of brackets gives no number, and the click is ignored.
    const auto number = ClickedNodeNumber(node->text(0));
    if (!number)
        return;
    txtItemNumber->setText(*number);
    CmdShowDetails_Click();
}

} // namespace quorvane::purchasing
