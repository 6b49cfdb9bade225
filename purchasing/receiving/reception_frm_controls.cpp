// The receiving window's controls, their captions in both languages and its two grids' layouts.
#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "purchasing/item_decimal.h"
#include "purchasing/order_window_helpers.h"
#include "purchasing/receiving/receiving_store.h"
#include "purchasing/receiving/reception_frm.h"
#include "purchasing/receiving/reception_frm_texts.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvane::purchasing
{

namespace t = reception_texts;
using core::ColumnSpec;
using core::RowReader;
using core::Session;

namespace
{

// Callers give the horizontal alignment alone; vertical centring is added here, so the cells of
// both grids sit at mid-height. The name is that of the recordset column, written as in the
// row.value calls further down, and the width is in twips, not pixels.
ColumnSpec column(const char* name, const core::BilingualText& caption, int width,
                  Qt::Alignment align)
{
    ColumnSpec s;
    s.column = QString::fromLatin1(name);
    s.caption = caption;
    s.widthTwips = width;
    s.alignment = align | Qt::AlignVCenter;
    return s;
}

// The label starts without text. Form_Language later finds it by its object name and fills it, so
// a name changed here must be changed in that method's table too, or the label stays blank without
// any error.
QLabel* caption(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The minimum width keeps the sunken box at a readable size while it holds no text, as before an
// order is shown.
QLabel* value(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(core::TwipsToPixels(1800));
    return l;
}

} // namespace

// Builds the window once, before Form_Language can run, since that method writes into the widgets
// made here. Both grid models must exist already: the list model is given its header colours part
// way through, and the two grid layouts are applied near the end. Each control gets an object name
// equal to its member name, which lets it be looked up from outside the class.
void ReceptionFrm::buildControls()
{
    resize(core::TwipsToPixels(11820), core::TwipsToPixels(7830));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    // The list of orders to receive.
    FrameFind = new QFrame(this);
    FrameFind->setObjectName(QStringLiteral("FrameFind"));
    auto* find = new QVBoxLayout(FrameFind);
    LblSupplierGrid = caption(FrameFind, "LblSupplierGrid");
    QFont title = LblSupplierGrid->font();
    title.setBold(true);
    LblSupplierGrid->setFont(title);
    gridPO = new QTableView(FrameFind);
    gridPO->setObjectName(QStringLiteral("gridPO"));
    SetUpGrid(gridPO, QAbstractItemView::SelectRows);
    find->addWidget(LblSupplierGrid);
    find->addWidget(gridPO, 1);
    outer->addWidget(FrameFind, 1);
    // The title and the grid of the list start hidden, while their frame stays in the outer layout
    // with a stretch equal to that of the order's frame.
    LblSupplierGrid->hide();
    gridPO->hide();
    listModel_->setSortHeaderColours(QColor(255, 0, 0), QColor(0, 0, 255));

    // One order: its header on the left, the keypad on the right, the lines below.
    FramePO = new QFrame(this);
    FramePO->setObjectName(QStringLiteral("FramePO"));
    auto* order = new QVBoxLayout(FramePO);
    auto* top = new QHBoxLayout;
    auto* head = new QGridLayout;
    CmdChercher = new QPushButton(FramePO);
    CmdChercher->setObjectName(QStringLiteral("CmdChercher"));
    CmdChercher->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    TxtPOnumber = new QLineEdit(FramePO);
    TxtPOnumber->setObjectName(QStringLiteral("TxtPOnumber"));
    TxtPOnumber->setMaxLength(50);
    HoldOrderNumber(TxtPOnumber);
    CmdShowDetails = new QPushButton(FramePO);
    CmdShowDetails->setObjectName(QStringLiteral("CmdShowDetails"));
    CmdShowDetails->hide();
    LblRevision = value(FramePO, "LblRevision");
    LblPO_Date = value(FramePO, "LblPO_Date");
    LblContactNumber = value(FramePO, "LblContactNumber");
    // The palette and the font are copied, changed and set back, so the blue underlined look of a
    // link stays on this one label and the other value boxes keep theirs.
    QPalette blue = LblContactNumber->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    LblContactNumber->setPalette(blue);
    QFont underlined = LblContactNumber->font();
    underlined.setUnderline(true);
    LblContactNumber->setFont(underlined);
    LblContactName = value(FramePO, "LblContactName");
    LblRequisition_Number = value(FramePO, "LblRequisition_Number");
    LblRequisition_By = value(FramePO, "LblRequisition_By");
    // One entry for each caption and field pair, in the order they appear from top to bottom. The
    // field widgets must be created above this table, because it copies their pointers.
    const struct {
        const char* name;
        QWidget* field;
    } rows[] = {{"LblPOnumberCaption", TxtPOnumber},
                {"LblRevisionCaption", LblRevision},
                {"LblPO_DateCaption", LblPO_Date},
                {"LblContactNumberCaption", LblContactNumber},
                {"LblContactNameCaption", LblContactName},
                {"LblRequisition_NumberCaption", LblRequisition_Number},
                {"LblRequisition_ByCaption", LblRequisition_By}};
    int r = 0;
    for (const auto& row : rows) {
        head->addWidget(caption(FramePO, row.name), r, 0);
        head->addWidget(row.field, r, 1);
        ++r;
    }
    // The search button shares row 0 with the order number. After the loop r is 7, the first free
    // row, so the display button goes under the seven pairs and spans the three columns, the
    // search button's included.
    head->addWidget(CmdChercher, 0, 2);
    CmdDisplayPO = new QPushButton(FramePO);
    CmdDisplayPO->setObjectName(QStringLiteral("CmdDisplayPO"));
    head->addWidget(CmdDisplayPO, r, 0, 1, 3);
    top->addLayout(head, 1);

    // The keypad: 7 8 9 / 4 5 6 / 1 2 3 / - 0 ., Cancel and Save at its right.
    auto* pad = new QGridLayout;
    // One size serves the keys and, by its height, the Cancel, Save and line buttons. At 15 twips
    // to the pixel, 855 by 735 twips make 57 by 49 pixels.
    const QSize key(core::TwipsToPixels(855), core::TwipsToPixels(735));
    // The index tells the key: 0 to 9 are the digits themselves, 10 is the decimal point and 11
    // the minus sign. Code that handles a key can go by the index or by the text on it, so the two
    // must stay in step.
    for (int d = 0; d < 12; ++d) {
        CmdDigits[d] = new QPushButton(FramePO);
        CmdDigits[d]->setObjectName(QStringLiteral("CmdDigits%1").arg(d));
        CmdDigits[d]->setText(d < 10 ? QString::number(d)
                                     : (d == 10 ? QStringLiteral(".") : QStringLiteral("-")));
        CmdDigits[d]->setMinimumSize(key);
        // A key takes no focus when pressed, so the quantity box keeps its cursor and selection
        // while the clerk taps on the pad.
        CmdDigits[d]->setFocusPolicy(Qt::NoFocus);
    }
    // Rows count down from the top, so the digits run upwards as on a calculator: 7 gives row 2 -
    // 6 / 3 = 0 and column 1, and 3 gives row 2 - 2 / 3 = 2 and column 3. The integer division is
    // what groups the digits by three. Column 0 stays free for the minus key.
    for (int d = 1; d <= 9; ++d)
        pad->addWidget(CmdDigits[d], 2 - (d - 1) / 3, 1 + (d - 1) % 3);
    pad->addWidget(CmdDigits[11], 3, 0);
    pad->addWidget(CmdDigits[0], 3, 1, 1, 2);
    pad->addWidget(CmdDigits[10], 3, 3);
    CmdAnnuler = new QPushButton(FramePO);
    CmdAnnuler->setObjectName(QStringLiteral("CmdAnnuler"));
    CmdSave = new QPushButton(FramePO);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    QFont big = font();
    big.setFamily(QStringLiteral("Arial"));
    big.setPointSizeF(15.75);
    big.setBold(true);
    auto* expectedCaption = caption(FramePO, "LblQteePrevueCaption");
    LblQteePrevue = new QLabel(FramePO);
    LblQteePrevue->setObjectName(QStringLiteral("LblQteePrevue"));
    LblQteePrevue->setFrameShape(QFrame::Box);
    LblQteePrevue->setAlignment(Qt::AlignCenter);
    LblQteePrevue->setFont(big);
    LblQteePrevue->setMinimumWidth(core::TwipsToPixels(1815));
    auto* receivedCaption = caption(FramePO, "TxtQtyCaption");
    TxtQty = new QLineEdit(FramePO);
    TxtQty->setObjectName(QStringLiteral("TxtQty"));
    TxtQty->setAlignment(Qt::AlignCenter);
    TxtQty->setFont(big);
    TxtQty->setMinimumWidth(core::TwipsToPixels(1815));
    auto* side = new QVBoxLayout;
    side->addWidget(CmdAnnuler);
    side->addWidget(expectedCaption);
    side->addWidget(LblQteePrevue);
    side->addWidget(receivedCaption);
    side->addWidget(TxtQty);
    side->addWidget(CmdSave);
    for (QPushButton* b : {CmdAnnuler, CmdSave})
        b->setMinimumHeight(key.height());
    // The side column spans the four key rows in column 4, just right of the point key, so a key
    // row added to the pad means a larger span here.
    pad->addLayout(side, 0, 4, 4, 1);
    top->addLayout(pad);
    order->addLayout(top);

    auto* moves = new QHBoxLayout;
    CmdPreviousLine = new QPushButton(FramePO);
    CmdPreviousLine->setObjectName(QStringLiteral("CmdPreviousLine"));
    CmdNextLine = new QPushButton(FramePO);
    CmdNextLine->setObjectName(QStringLiteral("CmdNextLine"));
    // Like the keypad, the two line buttons leave the focus where it is, so moving to another line
    // does not take the cursor out of the quantity box.
    for (QPushButton* b : {CmdPreviousLine, CmdNextLine}) {
        b->setMinimumHeight(key.height());
        b->setFocusPolicy(Qt::NoFocus);
    }
    LblLinesTitle = caption(FramePO, "LblLinesTitle");
    moves->addWidget(LblLinesTitle, 1);
    moves->addWidget(CmdPreviousLine);
    moves->addWidget(CmdNextLine);
    order->addLayout(moves);
    gridTrxDetail = new QTableView(FramePO);
    gridTrxDetail->setObjectName(QStringLiteral("gridTrxDetail"));
    SetUpGrid(gridTrxDetail, QAbstractItemView::SelectRows);
    order->addWidget(gridTrxDetail, 1);
    outer->addWidget(FramePO, 1);

    // The layouts come before the connections because a Qt view has no selection model until it is
    // given a model. Giving a view a different model later would replace its selection model and
    // silently drop these connections.
    gridPOReset();
    gridPOlinesReset();
    // The signal comes when the current row changes, not when the user moves between cells of one
    // row, so a click on another column of the same order does not run the handler again.
    connect(gridPO->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { listRowChanged(current); });
    connect(gridTrxDetail->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { lineRowChanged(); });
}

// Rewrites the window's texts and can be run again whenever the language changes. The caption
// labels have no members, so they are reached by object name, at any depth under the window; a
// name that finds no label is skipped.
void ReceptionFrm::Form_Language()
{
    setWindowTitle(t::kCaption.text());
    LblSupplierGrid->setText(t::kListTitle.text());
    const struct {
        const char* name;
        const core::BilingualText& text;
    } captions[] = {{"LblPOnumberCaption", t::kPONumber},
                    {"LblRevisionCaption", t::kRevision},
                    {"LblPO_DateCaption", t::kPODate},
                    {"LblContactNumberCaption", t::kSupplierNumber},
                    {"LblContactNameCaption", t::kSupplierName},
                    {"LblRequisition_NumberCaption", t::kRequisition},
                    {"LblRequisition_ByCaption", t::kRequester},
                    {"LblQteePrevueCaption", t::kExpected},
                    {"TxtQtyCaption", t::kReceived},
                    {"LblLinesTitle", t::kLinesTitle}};
    for (const auto& c : captions)
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(c.name)))
            l->setText(c.text.text());
    CmdChercher->setToolTip(t::kSearch.text());
    CmdChercher->setAccessibleName(t::kSearch.text());
    CmdDisplayPO->setText(t::kDisplayPO.text());
    CmdAnnuler->setText(t::kCancel.text());
    CmdSave->setText(t::kSave.text());
    CmdPreviousLine->setText(t::kPreviousLine.text());
    CmdNextLine->setText(t::kNextLine.text());
    // The list keeps its columns and has their captions translated. The lines grid is laid out
    // anew instead, because its dated caption is composed from the current day rather than taken
    // from a constant.
    listModel_->retranslate();
    gridPOlinesReset();
}

// The columns are defined on the first call, while the model has none; later calls just apply the
// existing definition to the view again. A change of columns at run time would therefore need more
// than a call to this method.
void ReceptionFrm::gridPOReset()
{
    if (listModel_->columnSpecs().isEmpty()) {
        ColumnSpec date = column("Trx_Date", t::kListDate, 1800, Qt::AlignHCenter);
        date.format = core::ColumnFormat::Date;
        listModel_->setColumnSpecs(
            {column("Transaction_Number", t::kListNumber, 1800, Qt::AlignHCenter), date,
             column("ContactName", t::kListSupplier, 7845, Qt::AlignLeft)});
    }
    listModel_->applyTo(*gridPO);
}

// The day is read once and used for both the caption and the cells, so they cannot disagree if
// midnight passes during the call. For 16 December 2026 the French caption ends in 26-12-16 and
// the English one in 2026-12-16.
void ReceptionFrm::gridPOlinesReset()
{
    const QDate day = today();
    // The received-today column shows the date of the layout: it moves on with each reload.
    const core::BilingualText todayCaption{
        QStringLiteral("Reçu le ") + day.toString(QStringLiteral("yy-MM-dd")),
        QStringLiteral("Receipts on ") + day.toString(QStringLiteral("yyyy-MM-dd"))};
    ColumnSpec due = column("Qty_Ordered", t::kDue, 870, Qt::AlignHCenter);
    // With 2 ordered and 5 received the difference is -3, whereas ExpectedQuantity gives 0 for the
    // same pair. The subtraction goes through ItemDecimal, not through doubles.
    due.cellText = [](const RowReader& row) {
        // Not floored: a line ordered below what it received shows the difference.
        return ReceivingQuantityText(
            ItemDecimal::fromStored(row.value(QStringLiteral("Qty_Ordered")))
                .minus(ItemDecimal::fromStored(row.value(QStringLiteral("Qty_Received")))));
    };
    ColumnSpec received = column("Qty_Received_Today", todayCaption, 1020, Qt::AlignHCenter);
    // The day is captured by value because the model keeps this function after the method has
    // returned. A line with 5 in Qty_Received_Today but received yesterday shows 0: the stored
    // figure counts only for its own reception date. The text is the general form, so 2.5 reads
    // 2.5 here and 2.50 in the column before it.
    received.cellText = [day](const RowReader& row) {
        if (row.date(QStringLiteral("Date_Reception")) != day)
            return QStringLiteral("0");
        return ItemDecimal::fromStored(row.value(QStringLiteral("Qty_Received_Today"))).general();
    };
    QList<ColumnSpec> specs = {
        column("Line_Number", t::kLine, 510, Qt::AlignHCenter),
        due,
        received,
        column("Measure", t::kMeasure, 510, Qt::AlignHCenter),
        column("Item_Number", t::kItem, 2400, Qt::AlignHCenter),
        column("Description1", t::kDescription, 3600, Qt::AlignLeft),
        column("Vendor_Item_Number", t::kVendorItem, 300, Qt::AlignHCenter),
    };
    // Sorting is turned off on each column as well as on the view below, so the lines keep the
    // order in which they were read.
    for (ColumnSpec& s : specs)
        s.sortable = false;
    linesModel_->setColumnSpecs(specs);
    linesModel_->applyTo(*gridTrxDetail);
    // The lines are never sorted.
    gridTrxDetail->setSortingEnabled(false);
}

} // namespace quorvane::purchasing
