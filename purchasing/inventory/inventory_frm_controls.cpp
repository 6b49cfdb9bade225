// The construction of the inventory window's controls.
#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "purchasing/inventory/inventory_frm.h"
#include "purchasing/inventory/inventory_frm_texts.h"
#include "purchasing/order_window_helpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvane::purchasing
{

namespace
{
// Hands the same pointer back with its own type, so a control can be created, named and stored in
// one expression. The object name is more than a label for debugging: Form_Language finds the
// captions by it, and the lookup is case-sensitive.
template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Shared set-up for the four grids of the window. wholeRow chooses between selecting full rows and
// selecting single cells. Tab navigation is turned off so that Tab moves the focus out of the grid
// to the next control instead of walking through its cells.
QTableView* grid(const char* name, bool wholeRow)
{
    auto* g = named(new QTableView, name);
    SetUpGrid(g, wholeRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    g->setTabKeyNavigation(false);
    return g;
}
} // namespace

// Creates a text box of the card and ties it to the window's change tracking. The box has no
// parent yet; it gets one when its layout ends up on a widget, so the caller must place it. Search
// fields and hidden helper fields are created without this method, so typing in them never reaches
// markChanged.
QLineEdit* InventoryFrm::addBox(const QString& name, int limit, bool keys)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    // A limit of 0 means that no limit is set and Qt's default length stays. Passing the 0 on to
    // setMaxLength would leave a box that accepts no text at all.
    if (limit > 0)
        box->setMaxLength(limit);
    // The saved value starts as an empty string, matching the empty box, and is in place before
    // the signal below is connected.
    box->setProperty("SavedValueTag", QString());
    box->setProperty("keys", keys);
    box->installEventFilter(this);
    // textChanged is emitted for setText as well as for typing, so filling the card from code also
    // runs markChanged. The window is the context object, so the connection ends with it.
    connect(box, &QLineEdit::textChanged, this, [this, box] { markChanged(box); });
    // The name is the key in boxes, so it must be unique: a second box with the same name would
    // replace the first one in the table while both stayed on screen.
    boxes.insert(name, box);
    return box;
}

// Builds the whole widget tree and must run once, before Form_Language or anything else that uses
// the control pointers. Most widgets are created without a parent and are adopted when their
// layout is attached to a frame or to the window, which then owns and deletes them. Captions are
// mostly left empty here, because Form_Language fills them.
void InventoryFrm::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    // ---- Search view (the header is added above it below) ----
    FrameFind = named(new QFrame, "FrameFind");
    auto* find = new QGridLayout(FrameFind);
    TxtFindPartNumber = named(new QLineEdit, "TxtFindPartNumber");
    ComboSupplierName = named(new QComboBox, "ComboSupplierName");
    ComboSupplierName->setEditable(true);
    // With NoInsert, pressing Enter on a typed text does not add that text to the drop-down list.
    // ComboItemNumber is set up the same way.
    ComboSupplierName->setInsertPolicy(QComboBox::NoInsert);
    ComboSupplierName->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Label1 = named(new QLabel, "Label1");
    TxtFindPartName = named(new QLineEdit, "TxtFindPartName");
    CheckInactiveItems = named(new QCheckBox, "CheckInactiveItems");
    cmdRefreshItems = named(new QPushButton, "cmdRefreshItems");
    gridInventory = grid("gridInventory", true);
    // These two fields need the window's event filter but not the change tracking, so they are
    // plain line edits and do not appear in boxes.
    for (QLineEdit* e : {TxtFindPartNumber, TxtFindPartName})
        e->installEventFilter(this);
    find->addWidget(TxtFindPartNumber, 0, 0);
    find->addWidget(ComboSupplierName, 0, 1);
    find->addWidget(Label1, 0, 2);
    find->addWidget(TxtFindPartName, 0, 3);
    find->addWidget(CheckInactiveItems, 0, 4);
    find->addWidget(cmdRefreshItems, 0, 5);
    find->addWidget(gridInventory, 1, 0, 1, 6);

    // ---- Item view ----
    FrameInventory = named(new QFrame, "FrameInventory");
    auto* inv = new QVBoxLayout(FrameInventory);
    inv->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    CmdChercher = named(new QPushButton(QStringLiteral("?")), "CmdChercher");
    Label7 = named(new QLabel, "Label7");
    ComboItemNumber = named(new QComboBox, "ComboItemNumber");
    ComboItemNumber->setEditable(true);
    ComboItemNumber->setInsertPolicy(QComboBox::NoInsert);
    // The width is given in twips, 1440 to the inch: at 96 dots per inch, 3000 twips are 200
    // pixels.
    ComboItemNumber->setMinimumWidth(core::TwipsToPixels(3000));
    ComboItemNumber->installEventFilter(this);
    // An event filter sees only the events of the object it is installed on, so the combo and its
    // inner line edit each need one. lineEdit() is null unless the combo is editable, so
    // setEditable must come first.
    ComboItemNumber->lineEdit()->installEventFilter(this);
    cmdShowDetail = named(new QPushButton, "cmdShowDetail");
    cmdVentes = named(new QPushButton, "cmdVentes");
    cmdShowPO = named(new QPushButton, "cmdShowPO");
    cmdShowBOM = named(new QPushButton, "cmdShowBOM");
    txtItemNumber = named(new QLineEdit, "txtItemNumber");
    // An explicit hide() lasts when the parent is shown later, so this field stays invisible. It
    // is still added to the header layout, which gives it a parent, and a hidden widget takes no
    // room there.
    txtItemNumber->hide();
    CmdShowDetails = named(new QPushButton(QStringLiteral("CmdShowDetails")), "CmdShowDetails");
    CmdShowDetails->hide();
    txtMode = named(new QLineEdit(QStringLiteral("ÉDITER")), "txtMode");
    txtMode->hide();
    header->addWidget(CmdChercher);
    header->addWidget(Label7);
    header->addWidget(ComboItemNumber, 1);
    for (QPushButton* b : {cmdShowDetail, cmdVentes, cmdShowPO, cmdShowBOM})
        header->addWidget(b);
    header->addWidget(txtItemNumber);
    header->addWidget(CmdShowDetails);
    header->addWidget(txtMode);
    // The item number and the view buttons stay within reach above both views, so that an
    // item can be typed or added from the search view too.
    outer->addLayout(header);
    // FrameFind and FrameInventory are stacked in the same column with equal stretch. When one of
    // them is hidden, the other takes all the height below the header; when both are visible they
    // share it.
    outer->addWidget(FrameFind, 1);

    // The card.
    FrameDetail = named(new QFrame, "FrameDetail");
    // The card is a grid of six columns. Rows 0 to 5 hold the single fields, row 6 the measures
    // and prices, row 7 the stock and row 8 the buttons. The layouts of rows 6 to 8 span all six
    // columns, so a new field row means renumbering them.
    auto* card = new QGridLayout(FrameDetail);
    card->setVerticalSpacing(2);
    const auto label = [](const char* name) { return named(new QLabel, name); };
    QLineEdit* description = addBox("TxtItemDescription", 100, true);
    card->addWidget(label("lblDescription"), 0, 0);
    card->addWidget(description, 0, 1, 1, 5);
    CheckAutoComputeOnhand = named(new QCheckBox, "CheckAutoComputeOnhand");
    CheckDiscontinued = named(new QCheckBox, "CheckDiscontinued");
    cmdShowReplacedBy = named(new QPushButton, "cmdShowReplacedBy");
    card->addWidget(CheckAutoComputeOnhand, 1, 0, 1, 2);
    card->addWidget(CheckDiscontinued, 1, 2);
    card->addWidget(addBox("TxtReplacedBy", 0, true), 1, 3, 1, 2);
    card->addWidget(cmdShowReplacedBy, 1, 5);
    card->addWidget(label("lblComments"), 2, 0);
    card->addWidget(addBox("txtComments", 100, true), 2, 1, 1, 5);
    card->addWidget(label("lblTargetPrice"), 3, 0);
    card->addWidget(addBox("TxtTargetPrice", 0, true), 3, 1);
    card->addWidget(label("lblGLaccountBuy"), 3, 2);
    card->addWidget(addBox("txtGLaccountBuy", 50, true), 3, 3);
    card->addWidget(label("lblSupplierName"), 4, 0);
    QLineEdit* supplier = addBox("txtSupplierName", 50, false);
    // Read-only stops typing but not setText, so code can still change the supplier, and such a
    // change still passes through markChanged.
    supplier->setReadOnly(true);
    supplier->setToolTip(texts::kSupplierTip);
    card->addWidget(supplier, 4, 1);
    card->addWidget(label("lblSupplierItemNumber"), 4, 2);
    card->addWidget(addBox("TxtSupplierItemNumber", 50, true), 4, 3);
    LblCategorie = label("LblCategorie");
    // A QLabel has no clicked signal, so mouse presses on this caption can only be noticed through
    // the event filter.
    LblCategorie->installEventFilter(this);
    ComboItemCategory = named(new QComboBox, "ComboItemCategory");
    // The combo is not made by addBox, so it gets its saved-value property here. It is not in
    // boxes either, so code that walks through boxes does not meet it.
    ComboItemCategory->setProperty("SavedValueTag", QString());
    cmdRefreshClientName = named(new QPushButton, "cmdRefreshClientName");
    cmdRefreshClientName->installEventFilter(this);
    cmdEraseClientName = named(new QPushButton, "cmdEraseClientName");
    cmdShowInventory = named(new QPushButton, "cmdShowInventory");
    card->addWidget(LblCategorie, 5, 0);
    card->addWidget(ComboItemCategory, 5, 1);
    card->addWidget(cmdRefreshClientName, 5, 2);
    card->addWidget(cmdEraseClientName, 5, 3);
    card->addWidget(cmdShowInventory, 5, 4, 1, 2);

    // The prices by customer group over the regular price; the item's measures beside them.
    auto* prices = new QGridLayout;
    prices->addWidget(label("lblClientGroup"), 0, 0);
    prices->addWidget(label("lblSellingPrice"), 0, 1);
    prices->addWidget(label("lblGLaccountSell"), 0, 2);
    for (int k = 1; k <= 6; ++k) {
        // The regular price has index 0 but stands last. Rows 1 to 5 use indexes 1 to 5; at k = 6
        // the index becomes 0, so row 6 holds lblRegularPrice, txtSellingPrice0 and
        // txtGLaccountSell0. There is no txtClientGroup0, so a loop over the groups in boxes must
        // start at 1.
        const int index = k == 6 ? 0 : k;
        if (index > 0)
            prices->addWidget(addBox(QStringLiteral("txtClientGroup%1").arg(index), 50, true), k,
                              0);
        else
            prices->addWidget(label("lblRegularPrice"), k, 0);
        prices->addWidget(addBox(QStringLiteral("txtSellingPrice%1").arg(index), 0, true), k, 1);
        prices->addWidget(addBox(QStringLiteral("txtGLaccountSell%1").arg(index), 50, true), k, 2);
    }
    auto* measures = new QGridLayout;
    // One entry for each measure, from top to bottom. limit and keys go to addBox unchanged, and a
    // null tip leaves the box without a tooltip.
    const struct {
        const char* label;
        const char* box;
        int limit;
        bool keys;
        const QString* tip;
    } m[] = {{"lblUPCcode", "txtItemUPCcode", 50, true, &texts::kUPCTip},
             {"lblUnitOfMeasure", "TxtItemUnitOfMeasure", 50, true, &texts::kMeasureTip},
             {"lblMultiple", "TxtItemMultiple", 50, true, &texts::kMultipleTip},
             {"lblWeight", "TxtItemWeight", 50, true, &texts::kWeightTip},
             {"lblWeightUnit", "TxtItemWeightUnit", 50, false, &texts::kWeightUnitTip},
             {"lblStdLot", "TxtStdLot", 0, true, nullptr}};
    int row = 0;
    for (const auto& f : m) {
        measures->addWidget(label(f.label), row, 0);
        QLineEdit* b = addBox(QString::fromLatin1(f.box), f.limit, f.keys);
        if (f.tip)
            b->setToolTip(*f.tip);
        measures->addWidget(b, row++, 1);
    }
    CheckTPSExempt = named(new QCheckBox, "CheckTPSExempt");
    CheckTVPExempt = named(new QCheckBox, "CheckTVPExempt");
    cmdPromotions = named(new QPushButton, "cmdPromotions");
    // The six entries above leave row at 6. Both tax check boxes go on that row, and the increment
    // in the second call moves the promotions button to row 7.
    measures->addWidget(CheckTPSExempt, row, 0);
    measures->addWidget(CheckTVPExempt, row++, 1);
    measures->addWidget(cmdPromotions, row, 0, 1, 2);
    auto* middle = new QHBoxLayout;
    middle->addLayout(measures);
    middle->addLayout(prices, 1);
    card->addLayout(middle, 6, 0, 1, 6);

    // The stock of the item by location and bin.
    gridOnHand = grid("gridOnHand", true);
    gridOnHand->setMinimumHeight(core::TwipsToPixels(1300));
    OptionInventory = named(new QRadioButton, "OptionInventory");
    OptionHistory = named(new QRadioButton, "OptionHistory");
    // The group is exclusive, so checking one view unchecks the other. The bill-of-materials
    // options have a group of their own, and the two choices do not affect each other.
    stockViews_ = new QButtonGroup(this);
    stockViews_->addButton(OptionInventory);
    stockViews_->addButton(OptionHistory);
    OptionInventory->setChecked(true);
    CheckRemark = named(new QCheckBox, "CheckRemark");
    auto* stock = new QGridLayout;
    stock->addWidget(OptionInventory, 0, 0);
    stock->addWidget(OptionHistory, 0, 1);
    stock->addWidget(gridOnHand, 1, 0, 1, 8);
    const char* stockLabels[] = {"lblLocation",    "lblBin",          "lblAjustmentQty",
                                 "lblReservedQty", "lblReorderPoint", "lblReorderQty"};
    // Limits run parallel to the names from StockBoxes(): 50 for the first two boxes, none for the
    // next four, and 100 for the last. A change in the order or number of those names must be made
    // here and in the captions too.
    const int limits[] = {50, 50, 0, 0, 0, 0, 100};
    for (int i = 0; i < 7; ++i) {
        QWidget* caption = nullptr;
        if (i < 6) {
            stockLabels_[i] = label(stockLabels[i]);
            caption = stockLabels_[i];
        } else {
            // Only six captions are labels; the seventh box stands under CheckRemark.
            // stockLabels_[6] therefore stays null, and code that walks through that array must
            // allow for it.
            caption = CheckRemark;
        }
        stock->addWidget(caption, 2, i);
        stock->addWidget(addBox(StockBoxes()[i], limits[i], true), 3, i);
    }
    txtOnHandQty = named(new QLineEdit, "txtOnHandQty");
    txtOnOrderQty = named(new QLineEdit, "txtOnOrderQty");
    txtBackOrderQty = named(new QLineEdit, "txtBackOrderQty");
    // These fields hold values without showing them. All three share cell (3, 7), which works
    // because they are hidden; making them visible would draw them on top of each other.
    for (QLineEdit* hidden : {txtOnHandQty, txtOnOrderQty, txtBackOrderQty}) {
        hidden->hide();
        stock->addWidget(hidden, 3, 7);
    }
    card->addLayout(stock, 7, 0, 1, 6);

    CmdSave = named(new QPushButton, "CmdSave");
    CmdInvoiceThisItem = named(new QPushButton, "CmdInvoiceThisItem");
    CmdOrderThisItem = named(new QPushButton, "CmdOrderThisItem");
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {CmdSave, CmdInvoiceThisItem, CmdOrderThisItem})
        bottom->addWidget(b);
    bottom->addStretch();
    card->addLayout(bottom, 8, 0, 1, 6);
    inv->addWidget(FrameDetail, 1);

    // The order and invoice lines.
    FramePO = named(new QFrame, "FramePO");
    auto* po = new QVBoxLayout(FramePO);
    lblPOGridTitle = named(new QLabel, "lblPOGridTitle");
    CheckOpenPOonly = named(new QCheckBox, "CheckOpenPOonly");
    // The list of lines starts limited to the open ones until the box is unchecked.
    CheckOpenPOonly->setChecked(true);
    gridPO = grid("gridPO", false);
    auto* poTop = new QHBoxLayout;
    poTop->addWidget(lblPOGridTitle, 1);
    poTop->addWidget(CheckOpenPOonly);
    po->addLayout(poTop);
    po->addWidget(gridPO, 1);
    inv->addWidget(FramePO, 1);

    // The bills of materials.
    FrameBOM = named(new QFrame, "FrameBOM");
    auto* bom = new QVBoxLayout(FrameBOM);
    OptionDefault = named(new QRadioButton(QStringLiteral("Default")), "OptionDefault");
    // An exclusive group does not let the user uncheck its current button. This hidden third
    // option gives code a way back to a state where neither visible option is selected: checking
    // it clears both. It is also the starting state, set below.
    OptionDefault->hide();
    OptionWhereUsed = named(new QRadioButton, "OptionWhereUsed");
    OptionBOM = named(new QRadioButton, "OptionBOM");
    bomViews_ = new QButtonGroup(this);
    for (QRadioButton* o : {OptionDefault, OptionWhereUsed, OptionBOM})
        bomViews_->addButton(o);
    OptionDefault->setChecked(true);
    CmdUpdateBOM = named(new QPushButton, "CmdUpdateBOM");
    SSCommand1 = named(new QPushButton, "SSCommand1");
    auto* bomTop = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{OptionDefault, OptionWhereUsed, OptionBOM})
        bomTop->addWidget(w);
    bomTop->addStretch();
    bomTop->addWidget(CmdUpdateBOM);
    bomTop->addWidget(SSCommand1);
    bom->addLayout(bomTop);
    gridWhereUsed = grid("gridWhereUsed", false);
    SSTree1 = named(new QTreeWidget, "SSTree1");
    SSTree1->setHeaderHidden(true);
    // The tree and the where-used grid share the space under the options. The grid is the one
    // visible at first.
    SSTree1->hide();
    bom->addWidget(gridWhereUsed, 1);
    bom->addWidget(SSTree1, 1);
    inv->addWidget(FrameBOM, 1);
    outer->addWidget(FrameInventory, 1);

    // The models are children of the window and are deleted with it. The two with sort header
    // colours use red and blue; the item list and stock models keep their defaults.
    listModel_ = new core::RecordsetModel(core::Session(), this);
    onHandModel_ = new core::RecordsetModel(core::Session(), this);
    poModel_ = new core::RecordsetModel(core::Session(), this);
    poModel_->setSortHeaderColours(QColor(255, 0, 0), QColor(0, 0, 255));
    whereUsedModel_ = new core::RecordsetModel(core::Session(), this);
    whereUsedModel_->setSortHeaderColours(QColor(255, 0, 0), QColor(0, 0, 255));
    // Mouse events in a table view are delivered to its viewport, not to the view itself. The
    // event filter must therefore compare the watched object with viewport().
    for (QTableView* g : {gridInventory, gridOnHand, gridPO, gridWhereUsed})
        g->viewport()->installEventFilter(this);
}

// Writes the captions in the current language. It only sets texts, so it can run again after a
// language change, but it needs the controls from buildControls. lblPOGridTitle is not set here.
void InventoryFrm::Form_Language()
{
    // The parameter is generic because labels and buttons both have setText but share no base
    // class that declares it.
    const auto set = [](auto* w, const texts::BilingualText& t) { w->setText(t.text()); };
    set(Label1, texts::kSearchLabel);
    set(CheckInactiveItems, texts::kInactiveItems);
    set(cmdRefreshItems, texts::kRefresh);
    set(Label7, texts::kItemNumber);
    set(cmdShowDetail, texts::kDetails);
    set(cmdVentes, texts::kSales);
    set(cmdShowPO, texts::kOrders);
    set(cmdShowBOM, texts::kAssemblies);
    // The plain captions have no member of their own, so they are searched for by object name
    // among all descendants of the window.
    const auto labelOf = [this](const char* name) {
        return findChild<QLabel*>(QString::fromLatin1(name));
    };
    // Each name must match the one given in buildControls letter for letter, including spellings
    // such as lblAjustmentQty, so both places have to change together.
    const struct {
        const char* name;
        const texts::BilingualText* text;
    } labels[] = {{"lblDescription", &texts::kDescription},
                  {"lblComments", &texts::kComments},
                  {"lblTargetPrice", &texts::kTargetPrice},
                  {"lblGLaccountBuy", &texts::kGLBuy},
                  {"lblSupplierName", &texts::kSupplier},
                  {"lblSupplierItemNumber", &texts::kSupplierItem},
                  {"LblCategorie", &texts::kCategory},
                  {"lblClientGroup", &texts::kGroupColumn},
                  {"lblSellingPrice", &texts::kPriceColumn},
                  {"lblGLaccountSell", &texts::kGLSellColumn},
                  {"lblRegularPrice", &texts::kRegularPrice},
                  {"lblUPCcode", &texts::kUPC},
                  {"lblUnitOfMeasure", &texts::kMeasure},
                  {"lblMultiple", &texts::kMultiple},
                  {"lblWeight", &texts::kWeight},
                  {"lblWeightUnit", &texts::kWeightUnit},
                  {"lblStdLot", &texts::kStdLot},
                  {"lblLocation", &texts::kLocation},
                  {"lblBin", &texts::kBin},
                  {"lblAjustmentQty", &texts::kAdjust},
                  {"lblReservedQty", &texts::kReserved},
                  {"lblReorderPoint", &texts::kOrderPoint},
                  {"lblReorderQty", &texts::kOrderQty}};
    // A name that finds no label is skipped without any message, and the caption concerned simply
    // stays blank.
    for (const auto& l : labels)
        if (QLabel* w = labelOf(l.name))
            w->setText(l.text->text());
    set(CheckAutoComputeOnhand, texts::kAutoCompute);
    set(CheckDiscontinued, texts::kDiscontinued);
    set(cmdShowReplacedBy, texts::kShowReplacedBy);
    set(cmdRefreshClientName, texts::kSelectSupplier);
    set(cmdEraseClientName, texts::kEraseSupplier);
    set(cmdShowInventory, texts::kShowInventory);
    set(CheckTPSExempt, texts::kNoTPS);
    set(CheckTVPExempt, texts::kNoTVP);
    set(cmdPromotions, texts::kPromotions);
    set(CmdSave, texts::kSave);
    set(CmdInvoiceThisItem, texts::kInvoice);
    set(CmdOrderThisItem, texts::kOrder);
    set(CheckRemark, texts::kRemark);
    set(OptionInventory, texts::kInventoryView);
    set(OptionHistory, texts::kHistoryView);
    set(CheckOpenPOonly, texts::kOpenPOOnly);
    set(OptionWhereUsed, texts::kWhereUsed);
    set(OptionBOM, texts::kComponents);
    set(CmdUpdateBOM, texts::kImportPro);
    set(SSCommand1, texts::kImportCad);
    listModel_->retranslate();
}

} // namespace quorvane::purchasing
