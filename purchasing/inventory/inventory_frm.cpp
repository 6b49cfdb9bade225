/*
 * Drives the inventory window: it searches the item table held in the session, shows one item as
 * an editable card, and saves the card and its stock row. A number travels through txtItemNumber:
 * the list, the item combo box and the replaced-by button write it there, and CmdShowDetails_Click
 * reads it and fills the card. Each box keeps its last saved text in the SavedValueTag property,
 * from which the red marking, the restoring and the set of changed boxes are worked out. Stock is
 * read on request into held_, with stockRead_ telling whether that list counts. A save whose
 * answer was lost stays in pending_ and is settled before the next one.
 */
#include "purchasing/inventory/inventory_frm.h"

#include "contacts/contacts_session.h"
#include "core/ui/field_keys.h"
#include "core/ui/field_leaving.h"
#include "core/ui/number_field.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/typed_number.h"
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

InventoryFrm::InventoryFrm(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent),
      bom_(std::make_unique<StoreBomReader>())
{
    // Comes first, because the watches and connections below need the boxes and buttons to exist.
    buildControls();
    // Prices, the weight and the stock quantities are numbers: what is not one, or is beyond
    // what an item holds, is refused when its box is left.
    for (const CardBox& b : CardBoxes())
        if (b.kind == BoxKind::Price || b.kind == BoxKind::Number)
            core::WatchNumberBox(boxes.value(b.name), core::NumberBox::Decimal);
    for (const char* name :
         {"txtAjustmentQty", "txtReservedQty", "TxtReorderPoint", "TxtReorderQty"})
        core::WatchNumberBox(boxes.value(QLatin1String(name)), core::NumberBox::Decimal);
    connect(CmdChercher, &QPushButton::clicked, this, &InventoryFrm::CmdChercher_Click);
    connect(cmdRefreshItems, &QPushButton::clicked, this, &InventoryFrm::cmdRefreshItems_Click);
    // clicked and activated answer the user and not setChecked or setCurrentIndex, so filling the
    // supplier list from code starts no search.
    connect(CheckInactiveItems, &QCheckBox::clicked, this, &InventoryFrm::CmdChercher_Click);
    connect(ComboSupplierName, &QComboBox::activated, this, &InventoryFrm::CmdChercher_Click);
    connect(CmdShowDetails, &QPushButton::clicked, this, &InventoryFrm::CmdShowDetails_Click);
    connect(cmdShowDetail, &QPushButton::clicked, this, &InventoryFrm::cmdShowDetailPressed);
    connect(CmdSave, &QPushButton::clicked, this, &InventoryFrm::cmdSave_Click);
    connect(cmdShowInventory, &QPushButton::clicked, this, &InventoryFrm::cmdShowInventory_Click);
    connect(OptionHistory, &QRadioButton::clicked, this, &InventoryFrm::OptionHistory_Click);
    // toggled also fires when code checks the button, unlike clicked. DisplayOnHandData does that,
    // and raises OnHandViewSetting meanwhile to keep this handler quiet.
    connect(OptionInventory, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OptionInventory_Click();
    });
    connect(cmdShowPO, &QPushButton::clicked, this, &InventoryFrm::cmdShowPO_Click);
    connect(cmdVentes, &QPushButton::clicked, this, &InventoryFrm::cmdVentes_Click);
    connect(CheckOpenPOonly, &QCheckBox::clicked, this, &InventoryFrm::cmdShowPO_Click);
    connect(cmdShowBOM, &QPushButton::clicked, this, &InventoryFrm::cmdShowBOM_Click);
    connect(OptionWhereUsed, &QRadioButton::clicked, this, &InventoryFrm::OptionWhereUsed_Click);
    connect(OptionBOM, &QRadioButton::clicked, this, &InventoryFrm::OptionBOM_Click);
    connect(CmdInvoiceThisItem, &QPushButton::clicked, this,
            &InventoryFrm::CmdInvoiceThisItem_Click);
    connect(CmdOrderThisItem, &QPushButton::clicked, this, &InventoryFrm::CmdOrderThisItem_Click);
    connect(cmdRefreshClientName, &QPushButton::clicked, this,
            &InventoryFrm::cmdRefreshClientName_Click);
    connect(cmdEraseClientName, &QPushButton::clicked, this,
            &InventoryFrm::cmdEraseClientName_Click);
    // stateChanged also fires when fillCard sets the check box. That is harmless, as the handler
    // just restyles TxtReplacedBy and leaves changed_ alone.
    connect(CheckDiscontinued, &QCheckBox::stateChanged, this,
            &InventoryFrm::CheckDiscontinued_Click);
    for (QPushButton* soon : {cmdPromotions, CmdUpdateBOM, SSCommand1})
        connect(soon, &QPushButton::clicked, this, [] { core::ShowAvailableSoon(); });
    // Moves on to the replacing item: CmdShowDetails_Click takes the number from txtItemNumber, so
    // it is written there first.
    connect(cmdShowReplacedBy, &QPushButton::clicked, this, [this] {
        txtItemNumber->setText(boxes.value("TxtReplacedBy")->text());
        CmdShowDetails_Click();
    });
    connect(ComboItemNumber, &QComboBox::activated, this, &InventoryFrm::showTypedNumber);
    connect(ComboItemCategory, &QComboBox::activated, this, [this] {
        // The comparison is with the saved category, so choosing the saved one again turns the
        // text black. changed_ is not taken back by that.
        const bool differs =
            ComboItemCategory->currentText() != ComboItemCategory->property("SavedValueTag");
        setTextColour(ComboItemCategory, differs ? kRed : kBlack);
        if (differs)
            changed_ = true;
    });
    // Grids: a click arms them, their next change of current cell acts.
    connect(gridInventory->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        // Disarming keeps a header click from opening a card if the current cell moves because of
        // it.
        listArmed_ = false;
        gridInventory->clearSelection();
    });
    connect(gridOnHand->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { OnHandRowArmed = false; });
    connect(gridPO->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { POGridCellArmed = false; });
    connect(gridWhereUsed->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { WhereUsedRowArmed = false; });
    connect(SSTree1, &QTreeWidget::itemExpanded, this, &InventoryFrm::expandNode);
    connect(SSTree1, &QTreeWidget::itemClicked, this, &InventoryFrm::nodeClicked);
    // The double click on the supplier name has no signal on a line edit; eventFilter picks it up.
    boxes.value("txtSupplierName")->installEventFilter(this);
}

InventoryFrm::~InventoryFrm() = default;

// Takes ownership of the reader and destroys the one held so far, the StoreBomReader from the
// constructor at first.
void InventoryFrm::setBomReader(std::unique_ptr<BomReader> reader)
{
    bom_ = std::move(reader);
}

// The item table belongs to the session and not to this window, so a reload here changes what
// other users of the same session state see.
PurchasingSession& InventoryFrm::items() const
{
    return Purchasing(Session());
}

// Silent until the first activation is over, so the search that Form_Activate runs by itself makes
// no sound.
void InventoryFrm::playDefault()
{
    if (firstActivationDone_)
        core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
}

void InventoryFrm::Form_Load()
{
    // A twip is 1/1440 inch: at 96 dots per inch the size comes to 716 by 366 pixels.
    resize(core::TwipsToPixels(10740), core::TwipsToPixels(5490));
    // The bottom right corner of the main window's client area.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (QMdiArea* area = sub->mdiArea())
            sub->move(std::max(0, area->width() - sub->width()),
                      std::max(0, area->height() - sub->height()));
    listModel_->setColumnSpecs({});
    listModel_->setColumnSpecs(
        {spec("Item_Number", "No d'Item", 1800, Qt::AlignHCenter),
         spec("Supplier", "Fournisseur", 2400, Qt::AlignHCenter),
         [] {
             // A zero or negative price shows as an empty cell. Other prices get two decimals and
             // a trailing blank that keeps them off the right edge: 12.5 becomes "12.50 ".
             ColumnSpec s = spec("SellingPrice0", "Prix Régulier", 1200, Qt::AlignRight);
             s.cellText = [](const core::RowReader& row) {
                 const ItemDecimal d =
                     ItemDecimal::fromStored(row.value(QStringLiteral("SellingPrice0")));
                 return d.isZero() || d.isNegative() ? QString() : d.fixed(2) + QLatin1Char(' ');
             };
             return s;
         }(),
         spec("Description", "Description", 1000, Qt::AlignLeft)});
    listModel_->applyTo(*gridInventory);
    gridInventory->setSortingEnabled(false);
    // A view has no selection model until it has been given a model, so this connection has to
    // follow applyTo.
    connect(gridInventory->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { listRow(index); });
    FrameDetail->hide();
    FramePO->hide();
    FrameBOM->hide();
    FrameInventory->hide();
    // The window starts with the stock controls hidden and the button that reads the stock on
    // offer.
    DisplayInventory(false);
    CheckDiscontinued_Click();
    changed_ = false;
    listArmed_ = false;
}

// Runs at each activation but does its work once; later ones just set the current window name. The
// order matters: the search and the supplier list both read the item table, so it is loaded before
// them, and firstActivationDone_ is set last to keep playDefault silent meanwhile.
void InventoryFrm::Form_Activate()
{
    Session().CurrentWindowName = QStringLiteral("Inventory");
    if (firstActivationDone_)
        return;
    ComboItemCategory->clear();
    ComboItemCategory->addItems(CategoryWords());
    // A negative count stands for a table not loaded yet. Zero is a loaded table without items and
    // is not read again.
    if (items().ItemCount < 0)
        cmdRefreshItems_Click();
    CmdChercher_Click();
    ComboSupplierName->clear();
    ComboSupplierName->addItems(SupplierNames(items().ItemTable, items().ItemCount));
    changed_ = false;
    firstActivationDone_ = true;
}

void InventoryFrm::cmdRefreshItems_Click()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = LoadItemTable(Session());
    // The cursor is restored before the message, so the box does not come up under a wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!ok)
        core::ShowMessage(texts::kReadFailed.text(), MsgIcon::Critical);
}

// ---- Search ----

void InventoryFrm::CmdChercher_Click()
{
    setWindowTitle(CheckInactiveItems->isChecked() ? texts::kAllCaption.text()
                                                   : texts::kActiveCaption.text());
    if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowTitle(windowTitle());
    // Records just that a save was asked for, to leave out the search sound after it. The search
    // goes on after either answer.
    bool saved = false;
    if (changed_) {
        if (core::ShowMessage(texts::kUnsavedQuestion.text(), MsgIcon::Question, MsgButtons::YesNo,
                              QString(), texts::kUnsavedTitle.text()) == MsgAnswer::Yes) {
            saved = true;
            cmdSave_Click();
        }
    }
    changed_ = false;
    if (!saved)
        playDefault();
    ItemSearch search{TxtFindPartNumber->text(), TxtFindPartName->text(),
                      ComboSupplierName->currentText(), CheckInactiveItems->isChecked()};
    // The count is negative while no table is loaded; it is raised to zero so that the search then
    // covers no rows.
    const std::vector<int> rows =
        SearchItems(items().ItemTable, std::max(0, items().ItemCount), search);
    core::Recordset rs(
        QStringList{"Seq", "Item_Number", "Supplier", "Description", "SellingPrice0"});
    rs.reserveRows(int(rows.size()));
    int seq = 0;
    int current = -1;
    const ItemRows& t = items().ItemTable;
    for (int r : rows) {
        const FieldValue number = t.value(r, element::kItemNumber);
        // seq is still the zero-based grid row here and is raised when the row is appended. If the
        // third hit is the item on the card, current becomes 2 while its Seq column says 3. An
        // empty item number matches nothing.
        if (current < 0 && number.toText() == txtItemNumber->text() &&
            !txtItemNumber->text().isEmpty())
            current = seq;
        rs.appendRow({FieldValue(++seq), number, t.value(r, element::kSupplierName),
                      t.value(r, element::kDescription), t.value(r, element::kSellingPrice0)});
    }
    // Filling the list and setting the current row below both move the current cell. With the list
    // disarmed, listRow ignores those moves; otherwise the search would open a card by itself.
    listArmed_ = false;
    listModel_->setRecordset(std::move(rs));
    if (current >= 0) {
        gridInventory->setCurrentIndex(listModel_->index(current, 0));
        gridInventory->selectRow(current);
    } else {
        gridInventory->clearSelection();
    }
    listArmed_ = false;
    changed_ = false;
    // The list and the card share the window: the search hides the card's frames, and
    // CmdShowDetails_Click or cmdShowDetailPressed brings them back.
    FrameDetail->hide();
    FramePO->hide();
    FrameBOM->hide();
    FrameInventory->hide();
    FrameFind->show();
}

// Opens the card of the row that became current, but just after a mouse press in the grid has
// armed the list. One press opens at most one card, since the flag is dropped before the card is
// loaded.
void InventoryFrm::listRow(const QModelIndex& index)
{
    if (!listArmed_ || !index.isValid())
        return;
    listArmed_ = false;
    txtItemNumber->setText(listModel_->row(index.row()).text(QStringLiteral("Item_Number")));
    CmdShowDetails_Click();
}

// ---- The card ----

void InventoryFrm::setSaved(QLineEdit* box, const QString& text)
{
    // This tag is what markChanged and cardNow compare with, so a text set through here counts as
    // unchanged.
    box->setProperty("SavedValueTag", text);
    // The blocker keeps listeners on the box from taking this text for an edit by the user.
    const QSignalBlocker block(box);
    box->setText(text);
    setTextColour(box, box->objectName() == QLatin1String("txtSupplierName") ? kBlue : kBlack);
}

// Colours a box by comparing it with its saved text. changed_ goes up here but never down: with
// "10" saved, typing "12" gives red and sets changed_; typing "10" again gives black, and a search
// still asks about unsaved changes.
void InventoryFrm::markChanged(QLineEdit* box)
{
    const bool differs = box->text() != box->property("SavedValueTag").toString();
    if (differs) {
        setTextColour(box, kRed);
        changed_ = true;
    } else {
        setTextColour(box, box->objectName() == QLatin1String("txtSupplierName") ? kBlue : kBlack);
    }
}

// Takes what the controls hold now as the saved state, so it belongs after a fill or a successful
// save. Called earlier, it would make pending edits look saved, and cardNow would no longer report
// them as changed.
void InventoryFrm::resetToBlack()
{
    for (QLineEdit* box : std::as_const(boxes))
        setSaved(box, box->text());
    ComboItemCategory->setProperty("SavedValueTag", ComboItemCategory->currentText());
    setTextColour(ComboItemCategory, kBlack);
    setTextColour(LblCategorie, kBlack);
}

// Writes a card into the controls. Boxes the card does not name keep their text, and names without
// a box are skipped. The saved texts are not touched, so callers follow up with resetToBlack.
void InventoryFrm::fillCard(const Card& card)
{
    for (auto it = card.text.cbegin(); it != card.text.cend(); ++it)
        if (QLineEdit* box = boxes.value(it.key()))
            box->setText(it.value());
    ComboItemCategory->setCurrentIndex(ComboItemCategory->findText(card.category));
    // An empty category is forced to no selection, because findText could match an empty entry in
    // the list.
    if (card.category.isEmpty())
        ComboItemCategory->setCurrentIndex(-1);
    // The supplier's number has no box of its own: it lives in this button's tag, where cardNow
    // and the contact window's opening read it.
    cmdRefreshClientName->setProperty("tag", card.supplierNumber);
    CheckDiscontinued->setChecked(card.discontinued);
    CheckAutoComputeOnhand->setChecked(card.autoCompute);
    CheckTPSExempt->setChecked(card.noTPS);
    CheckTVPExempt->setChecked(card.noTVP);
    // Called directly, since setChecked emits nothing when the state stays the same, and the look
    // of TxtReplacedBy must fit in that case too.
    CheckDiscontinued_Click();
}

// Takes a snapshot of the controls for saving. The red set is worked out from the texts and not
// from the colours: a box is in it when its text differs from its SavedValueTag.
Card InventoryFrm::cardNow() const
{
    Card c;
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
        c.text.insert(it.key(), it.value()->text());
        if (it.value()->text() != it.value()->property("SavedValueTag").toString())
            c.red.insert(it.key());
    }
    c.category = ComboItemCategory->currentText();
    c.supplierNumber = cmdRefreshClientName->property("tag").toString();
    c.discontinued = CheckDiscontinued->isChecked();
    c.autoCompute = CheckAutoComputeOnhand->isChecked();
    c.noTPS = CheckTPSExempt->isChecked();
    c.noTVP = CheckTVPExempt->isChecked();
    // These three quantities come from hidden boxes filled by DisplayOnHandDetail. They travel
    // with the card but are not looked at for the red set.
    c.onHandQty = txtOnHandQty->text();
    c.onOrderQty = txtOnOrderQty->text();
    c.backOrderQty = txtBackOrderQty->text();
    return c;
}

// Shows an empty card for an item about to be added. An empty text is entered for each card box,
// because fillCard leaves boxes it is not given as they were.
void InventoryFrm::clearCard()
{
    Card empty;
    for (const CardBox& b : CardBoxes())
        empty.text.insert(b.name, QString());
    empty.category = CategoryWords().first();
    fillCard(empty);
    resetToBlack();
}

// Drops the stock of the item shown before, so that it cannot be displayed or saved under another
// number. stockRead_ false means not read, which differs from read and found empty.
void InventoryFrm::forgetStock()
{
    for (const QString& name : StockBoxes())
        setSaved(boxes.value(name), QString());
    for (QLineEdit* hidden : {txtOnHandQty, txtOnOrderQty, txtBackOrderQty})
        hidden->clear();
    held_ = HeldStock();
    stockRead_ = false;
}

// Opens or locks the card. The supplier name is left out, as the two client name buttons change
// it, and TxtReplacedBy follows the discontinued check box. Call it after fillCard, which runs
// CheckDiscontinued_Click and could make TxtReplacedBy writable again on a locked card.
void InventoryFrm::setCardEditable(bool editable)
{
    for (QLineEdit* box : std::as_const(boxes))
        if (box->objectName() != QLatin1String("txtSupplierName") &&
            box->objectName() != QLatin1String("TxtReplacedBy"))
            box->setReadOnly(!editable);
    if (editable)
        CheckDiscontinued_Click();
    else
        boxes.value("TxtReplacedBy")->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{
             ComboItemCategory, CheckAutoComputeOnhand, CheckDiscontinued, CheckTPSExempt,
             CheckTVPExempt, cmdRefreshClientName, cmdEraseClientName, CmdSave})
        w->setEnabled(editable);
}

// Loads the item named in txtItemNumber onto the card, or offers to add it when it is unknown. It
// replaces what the card holds without asking about edits.
void InventoryFrm::CmdShowDetails_Click()
{
    // The button's enabled state doubles as a guard against a second call while this one runs, for
    // instance during a message. Each return after this point therefore has to enable it again, or
    // no further card could be opened.
    if (!CmdShowDetails->isEnabled())
        return;
    CmdShowDetails->setEnabled(false);
    setTextColour(cmdShowDetail, kRed);
    OptionDefault->setChecked(true);
    DisplayInventory(false);
    const InventoryRights rights = RightsOf(Session().UserPermissions);
    // Row 0 means not found; items are numbered from row 1.
    int row = FindItem(Session(), txtItemNumber->text());
    if (row == 0) {
        const bool add =
            rights.addItems && core::ShowMessage(texts::kUnknownAdd.text(), MsgIcon::Critical,
                                                 MsgButtons::YesNo) == MsgAnswer::Yes;
        if (!rights.addItems)
            core::ShowMessage(texts::kUnknown.text(), MsgIcon::Critical);
        if (add) {
            // Makes cmdSave_Click add an item instead of changing one. onPending_ is dropped with
            // it, because a save still unsettled belongs to the card shown before.
            cardIsNew_ = true;
            onPending_ = false;
            clearCard();
            forgetStock();
            // The right to change items is not asked here: adding has its own right, checked
            // above.
            setCardEditable(true);
            // The emptied card is shown, wherever the number was typed.
            FrameFind->hide();
            FrameInventory->show();
            cmdShowDetail_Click();
            changed_ = false;
            CmdShowDetails->setEnabled(true);
            return;
        }
        // No: the item shown before comes back; with none shown before the display ends.
        const QString last = txtItemNumber->property("tag").toString();
        txtItemNumber->setText(last);
        row = last.isEmpty() ? 0 : FindItem(Session(), last);
        if (row == 0) {
            CmdShowDetails->setEnabled(true);
            return;
        }
    }
    cardIsNew_ = false;
    onPending_ = false;
    const ItemRows& t = items().ItemTable;
    const QString number = t.text(row, element::kItemNumber);
    // The tag remembers the last existing item shown. It takes the number as stored, and a card
    // being added does not alter it, so a refused number can fall back to it.
    txtItemNumber->setProperty("tag", number);
    const Card card = CardFromRow(t, row);
    const QString description = card.text.value("TxtItemDescription");
    setWindowTitle(card.category + QStringLiteral(" [") + number + QStringLiteral("] ") +
                   description);
    // Looks for the item among the combo entries by the part before " /", so "AB-12 / Bolt"
    // matches AB-12 even if its description has changed since. An item not listed yet goes in at
    // the top.
    int entry = -1;
    for (int i = 0; i < ComboItemNumber->count(); ++i) {
        const QString e = ComboItemNumber->itemText(i);
        const qsizetype cut = e.indexOf(QLatin1String(" /"));
        if ((cut < 0 ? e : e.left(cut)) == number) {
            entry = i;
            break;
        }
    }
    if (entry < 0) {
        ComboItemNumber->insertItem(0, number + QStringLiteral(" / ") + description);
        entry = 0;
    }
    // setCurrentIndex does not emit activated, so showTypedNumber is not started again from here.
    ComboItemNumber->setCurrentIndex(entry);
    fillCard(card);
    FrameFind->hide();
    FrameInventory->show();
    cmdShowDetail_Click();
    resetToBlack();
    forgetStock();
    // Without the right to change items an existing item's card is only shown.
    setCardEditable(rights.changeItems);
    // Cleared after the filling, so that nothing set on the way counts as an edit by the user.
    changed_ = false;
    CmdShowDetails->setEnabled(true);
}

// Paints the button of the view in front red and the other view buttons black.
void InventoryFrm::paintViewButtons(QPushButton* red)
{
    for (QPushButton* b : {cmdShowDetail, cmdVentes, cmdShowPO, cmdShowBOM})
        setTextColour(b, b == red ? kRed : kBlack);
}

// Gives the number out of an entry or out of typed text: "AB-12 / Bolt" gives "AB-12", and text
// without " /" is taken whole. "A/B" stays "A/B", because the blank before the slash is part of
// the mark.
QString InventoryFrm::typedNumber() const
{
    const QString t = ComboItemNumber->currentText();
    const qsizetype cut = t.indexOf(QLatin1String(" /"));
    return cut < 0 ? t : t.left(cut);
}

void InventoryFrm::showTypedNumber()
{
    txtItemNumber->setText(typedNumber());
    CmdShowDetails_Click();
}

void InventoryFrm::cmdShowDetailPressed()
{
    // The header stays within reach above the item list: a number typed in the item box and
    // not shown yet is shown (or offered for adding) as Enter shows it, and the card shown last
    // comes back in front of the list.
    const QString typed = typedNumber();
    if (!core::TrimBlanks(typed).isEmpty() && typed != txtItemNumber->text()) {
        showTypedNumber();
        return;
    }
    // With no new card open and no item shown before, there is nothing to bring to the front.
    if (!cardIsNew_ && txtItemNumber->property("tag").toString().isEmpty())
        return;
    // The card is uncovered and not loaded again, so what was typed on it is still there.
    FrameFind->hide();
    FrameInventory->show();
    cmdShowDetail_Click();
}

// Just switches the view to the detail frame. CmdShowDetails_Click loads an item, and
// cmdShowDetailPressed decides between loading and switching.
void InventoryFrm::cmdShowDetail_Click()
{
    FrameDetail->show();
    FramePO->hide();
    FrameBOM->hide();
    paintViewButtons(cmdShowDetail);
}

// A replacement number makes sense for a discontinued item, so the box opens with the check.
// Otherwise its text is painted grey on grey: the number is hidden but still in the box, and
// cardNow still reads it.
void InventoryFrm::CheckDiscontinued_Click()
{
    QLineEdit* replaced = boxes.value("TxtReplacedBy");
    const bool on = CheckDiscontinued->isChecked();
    QPalette p = replaced->palette();
    const QColor grey(192, 192, 192);
    p.setColor(QPalette::Base, on ? QColor(255, 255, 255) : grey);
    p.setColor(QPalette::Text, on ? kBlack : grey);
    replaced->setPalette(p);
    replaced->setReadOnly(!on);
    replaced->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

// Puts the saved category back. Setting the index from code emits no activated, so the colour has
// to be reset here. A saved category missing from the list leaves no selection.
void InventoryFrm::LblCategorie_Click()
{
    ComboItemCategory->setCurrentIndex(
        ComboItemCategory->findText(ComboItemCategory->property("SavedValueTag").toString()));
    setTextColour(ComboItemCategory, kBlack);
}

// Takes the supplier from the contact last held by the contacts module. Name and number are set
// together, since the number is what identifies the supplier. setText leaves SavedValueTag alone,
// so a different name counts as a change.
void InventoryFrm::cmdRefreshClientName_Click()
{
    const auto& hand = Session().moduleState<contacts::ContactsSession>();
    if (hand.LastContactNumber.isEmpty()) {
        core::ShowMessage(texts::kShowCardFirst.text(), MsgIcon::Critical);
        return;
    }
    boxes.value("txtSupplierName")->setText(hand.LastContactName);
    cmdRefreshClientName->setProperty("tag", hand.LastContactNumber);
}

// Clears the number along with the name; a number left in the tag would still be read by cardNow.
void InventoryFrm::cmdEraseClientName_Click()
{
    boxes.value("txtSupplierName")->clear();
    cmdRefreshClientName->setProperty("tag", QString());
}

// Opens the contacts window on this supplier by writing the number into its box and pressing its
// button. An empty supplier name opens nothing.
void InventoryFrm::supplierDoubleClicked()
{
    if (core::TrimBlanks(boxes.value("txtSupplierName")->text()).isEmpty())
        return;
    QWidget* card = host().ShowChildWindow(QStringLiteral("ContactsForm"));
    if (!card)
        return;
    // Lets the new window handle its waiting events before its box is filled. User input is held
    // back, so no key or click gets in between.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (auto* number = card->findChild<QLineEdit*>(QStringLiteral("TxtContactNumber")))
        number->setText(cmdRefreshClientName->property("tag").toString());
    press(card, QStringLiteral("CmdShowDetails"));
    card->raise();
}

// Tidies the supplier's item number to trimmed capitals, then looks for another item that carries
// it. The first one found is reported for information; the number is kept and can still be saved.
void InventoryFrm::supplierItemLeft()
{
    QLineEdit* box = boxes.value("TxtSupplierItemNumber");
    box->setText(core::TrimBlanks(box->text()).toUpper());
    // An empty number is no number: it names no other item.
    if (box->text().isEmpty())
        return;
    const ItemRows& t = items().ItemTable;
    // Rows start at 1. The item on the card is skipped by its own number, or it would be reported
    // as its own duplicate.
    for (int r = 1; r <= items().ItemCount; ++r) {
        if (t.text(r, element::kSupplierItemNumber) == box->text() &&
            t.text(r, element::kItemNumber) != txtItemNumber->text()) {
            core::ShowMessage(texts::kDuplicateSupplierItem.text().arg(
                                  t.text(r, element::kItemNumber) + QStringLiteral(" / ") +
                                  t.text(r, element::kDescription)),
                              MsgIcon::Information);
            return;
        }
    }
}

// Gathers the keys, focus changes and mouse presses that have no slot of their own. Returning true
// swallows the event; the rest goes on to the base class, so the control still handles it. The
// order of the branches counts: the label's press is tested before the general press for the
// grids.
bool InventoryFrm::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    const QString name = watched->objectName();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (box == TxtFindPartNumber || box == TxtFindPartName) {
            if (enter) {
                CmdChercher_Click();
                return true;
            }
        } else if ((watched == ComboItemNumber || watched == ComboItemNumber->lineEdit()) &&
                   enter) {
            // The combo box holds the focus for its line edit and hands typed keys to it
            // directly, past any filter on the line edit: Enter is taken here, on either.
            showTypedNumber();
            return true;
        } else if (box && box->property("keys").toBool()) {
            // Handed to SavedValueKeys as the way to restore the box to its last saved text.
            const auto putBack = [this, box] {
                box->setText(box->property("SavedValueTag").toString());
                setTextColour(box, kBlack);
            };
            if (core::SavedValueKeys(box, event, putBack))
                return true;
            if (name == QLatin1String("TxtSupplierItemNumber") && !box->isReadOnly() &&
                core::TypesCapitals(box, event))
                return true;
        }
    } else if (event->type() == QEvent::FocusIn && box) {
        if (box == TxtFindPartNumber || box == TxtFindPartName ||
            name == QLatin1String("TxtTargetPrice"))
            core::SelectsWholeText(box, event);
    } else if (event->type() == QEvent::FocusOut && box) {
        if (name == QLatin1String("TxtTargetPrice") || name.startsWith("txtSellingPrice")) {
            // Formatting can rewrite the text, so a read-only box is left as it is and cannot turn
            // into a change by being passed through.
            if (!box->isReadOnly())
                box->setText(FormatPrice(box->text()));
        } else if (name == QLatin1String("TxtSupplierItemNumber") && !box->isReadOnly()) {
            supplierItemLeft();
        }
    } else if (event->type() == QEvent::MouseButtonDblClick &&
               name == QLatin1String("txtSupplierName")) {
        supplierDoubleClicked();
        return true;
    } else if (event->type() == QEvent::MouseButtonPress && watched == LblCategorie) {
        LblCategorie_Click();
    } else if (event->type() == QEvent::Enter && watched == cmdRefreshClientName) {
        // The tip is built as the pointer enters, so it names the contact held at that moment.
        const auto& hand = Session().moduleState<contacts::ContactsSession>();
        cmdRefreshClientName->setToolTip(hand.LastContactNumber.isEmpty()
                                             ? texts::kShowCardFirst.text()
                                             : texts::kSelectTip.text().arg(hand.LastContactName));
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A press in a grid arms it before the grid moves its current cell.
        if (watched == gridInventory->viewport()) {
            listArmed_ = true;
            playDefault();
            // The position is relative to the viewport that received the press, which is what
            // indexAt expects. A press below the last row gives an invalid index and selects
            // nothing.
            const QModelIndex at =
                gridInventory->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (at.isValid())
                gridInventory->selectRow(at.row());
        } else if (watched == gridOnHand->viewport()) {
            OnHandRowArmed = true;
        } else if (watched == gridPO->viewport()) {
            POGridCellArmed = true;
            playDefault();
            gridPO->setSelectionBehavior(QAbstractItemView::SelectRows);
        } else if (watched == gridWhereUsed->viewport()) {
            WhereUsedRowArmed = true;
        }
    }
    return core::ModuleWindow::eventFilter(watched, event);
}

// ---- Saving ----

void InventoryFrm::cmdSave_Click()
{
    // The click that left a refused box has told the refusal already.
    if (core::FieldRefusalPending())
        return;
    if (Session().CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return;
    }
    // An earlier save whose answer was lost is known before anything else is written: stored,
    // the new item the card still holds is that row, and the edits go as its change; still
    // unknown, nothing new goes (the person was told).
    bool settledAdd = false;
    // Taken before the earlier save is settled, so that the settling below can turn its changes
    // into ones already stored.
    Card card = cardNow();
    // Stock boxes as that save sent them: their row is stored, and is read again, not appended.
    bool stockSettled = false;
    switch (pending_.settleFirst(Session(), QStringLiteral("cmdSave"))) {
    case core::PendingSave::Settled::StillUnknown:
        return;
    case core::PendingSave::Settled::Stored:
        // The earlier save was of this very card and added it, so the item exists now. Left as
        // new, the card would be sent as a second add of the same number.
        settledAdd = onPending_ && cardIsNew_;
        if (settledAdd)
            cardIsNew_ = false;
        if (onPending_) {
            // All stock boxes must still hold what was sent. If 5 was sent and the box says 5, the
            // stock names leave the red set and no second row is asked for; if it says 7 now, they
            // stay and go as a new change.
            stockSettled = true;
            for (const QString& b : StockBoxes())
                stockSettled = stockSettled && card.text.value(b) == pendingCard_.text.value(b);
            if (stockSettled)
                for (const QString& b : StockBoxes())
                    card.red.remove(b);
        }
        break;
    case core::PendingSave::Settled::NotStored:
        break;
    }
    // Set again just when this save ends unknown too.
    onPending_ = false;
    InventorySaver saver(Session());
    const SaveResult result = saver.save(txtItemNumber->text(), card, cardIsNew_, pending_);
    switch (result) {
    case SaveResult::Unknown:
        // The person was told it may have been stored; the card keeps what was typed.
        onPending_ = true;
        pendingCard_ = card;
        return;
    // This refusal and the ones after it return before resetToBlack, so the edits stay red on the
    // card and can be corrected and sent again.
    case SaveResult::ReadOnlyUser:
        core::ShowReadOnlyNotice();
        return;
    case SaveResult::NotAllowed:
        core::ShowMessage(texts::kNotAllowed.text(), MsgIcon::Critical);
        return;
    case SaveResult::NumberTaken:
        core::ShowMessage(texts::kNumberTaken.text(), MsgIcon::Critical);
        return;
    case SaveResult::Failed:
        core::ShowMessage(texts::kSaveFailed.text(), MsgIcon::Critical);
        return;
    case SaveResult::NotHeld:
        core::ShowMessage(core::MsgNumbersRefused({UnheldCardNumber(card).value_or(QString())}),
                          MsgIcon::Critical);
        return;
    case SaveResult::Written:
        break;
    }
    // The card goes on with the number it stored, not the blanks typed around it.
    txtItemNumber->setText(saver.savedNumber());
    resetToBlack();
    // A freshly added item is shown again as an existing one, which clears cardIsNew_ and sets the
    // tag. It is looked up by the number written to txtItemNumber above.
    if (saver.addedItem() || settledAdd) {
        txtMode->setText(QStringLiteral("AJOUTER"));
        // CmdShowDetails_Click forgets the stock, so the list and its flag are kept aside and put
        // back after it.
        const HeldStock keep = held_;
        const bool read = stockRead_;
        CmdShowDetails_Click();
        held_ = keep;
        stockRead_ = read;
    }
    changed_ = false;
    txtMode->setText(QStringLiteral("ÉDITER"));
    // The row just stored is added to the held list without another read. If no stock had been
    // read, the list starts with this row alone.
    if (saver.appendedStock()) {
        if (!stockRead_)
            held_ = HeldStock();
        held_.append(*saver.appendedStock());
        stockRead_ = true;
    }
    // The row came from the earlier save, so held_ does not have it and the stock is read anew. If
    // that read fails, the list is emptied and marked as not read, and the grid is not redrawn.
    if (stockSettled && stockRead_) {
        auto rows = InventoryStore(Session()).stockRows(txtItemNumber->text());
        held_ = rows ? HeldStock(std::move(*rows)) : HeldStock();
        stockRead_ = rows.has_value();
    }
    if (stockRead_)
        DisplayOnHandData();
}

// ---- Stock ----

void InventoryFrm::DisplayInventory(bool shown)
{
    gridOnHand->setVisible(shown);
    for (QLabel* l : stockLabels_)
        if (l)
            l->setVisible(shown);
    CheckRemark->setVisible(shown);
    for (const QString& name : StockBoxes())
        boxes.value(name)->setVisible(shown);
    // The button is there exactly while the stock is hidden; cmdShowInventory_Click shows the
    // stock and so hides it.
    cmdShowInventory->setVisible(!shown);
}

// Reads the item's stock when asked for. On a failed read the held list and the display stay as
// they were.
void InventoryFrm::cmdShowInventory_Click()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    auto rows = InventoryStore(Session()).stockRows(txtItemNumber->text());
    QGuiApplication::restoreOverrideCursor();
    if (!rows) {
        core::ShowMessage(texts::kReadFailed.text(), MsgIcon::Critical);
        return;
    }
    held_ = HeldStock(std::move(*rows));
    // Set before the display, since DisplayOnHandData shows an empty grid while this is false.
    stockRead_ = true;
    DisplayOnHandData();
    // Only the stock fields are taken as saved: edits elsewhere on the card stay changed.
    for (const QString& name : StockBoxes())
        setSaved(boxes.value(name), boxes.value(name)->text());
    DisplayInventory(true);
}

// Puts the chosen rows of held_ into the stock grid, with columns for the history or for the
// current inventory. With no rows the detail boxes keep their contents.
void InventoryFrm::showStockRows(const std::vector<int>& chosen, bool history)
{
    OnHandRowArmed = false;
    // The connection is made anew at each call. Without this, a selection model that is kept would
    // gather handlers and run them several times per click.
    if (gridOnHand->selectionModel())
        disconnect(gridOnHand->selectionModel(), nullptr, this, nullptr);
    const auto c = [](const char* col, const char* caption, int w) {
        return spec(col, caption, w, Qt::AlignHCenter);
    };
    QList<ColumnSpec> specs;
    if (history)
        specs = {c("LastUpdatedDate", "Date", 900),    c("OnHandQty", "En main", 720),
                 c("ReservedQty", "Réservé", 750),     c("OnOrderQty", "Commandé", 960),
                 c("ReorderPoint", "OrderPoint", 960), c("ReorderQty", "OrderQty", 570)};
    else
        specs = {c("Location", "Location", 990),   c("Bin", "Bin", 840),
                 c("OnHandQty", "En main", 720),   c("ReservedQty", "Réservé", 750),
                 c("OnOrderQty", "Commandé", 960), c("ReorderPoint", "OrderPoint", 960)};
    // The rows stay in the order the view chose them, so sorting is off on the columns as well as
    // on the grid.
    for (ColumnSpec& s : specs)
        s.sortable = false;
    onHandModel_->clear();
    onHandModel_->setColumnSpecs(specs);
    onHandModel_->setRecordset(StockGridRows(held_, chosen, history));
    onHandModel_->applyTo(*gridOnHand);
    gridOnHand->setSortingEnabled(false);
    gridOnHand->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(gridOnHand->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) {
                if (!OnHandRowArmed || !index.isValid())
                    return;
                OnHandRowArmed = false;
                DisplayOnHandDetail(index.row());
            });
    if (!chosen.empty()) {
        // The grid is disarmed here, so making the first row current does not reach
        // DisplayOnHandDetail; it is called directly below.
        gridOnHand->setCurrentIndex(onHandModel_->index(0, 0));
        gridOnHand->selectRow(0);
        DisplayOnHandDetail(0);
    }
}

void InventoryFrm::DisplayOnHandData()
{
    // Checking the button emits toggled, which leads to OptionInventory_Click and back here. The
    // flag stops that, so the grid is filled once.
    OnHandViewSetting = true;
    OptionInventory->setChecked(true);
    OnHandViewSetting = false;
    showStockRows(stockRead_ ? InventoryView(held_) : std::vector<int>{}, false);
}

// Shows the history for the location and bin standing in the boxes, which are those of the stock
// row last displayed unless they were typed over.
void InventoryFrm::DisplayHistory()
{
    showStockRows(stockRead_ ? HistoryView(held_, boxes.value("txtLocation")->text(),
                                           boxes.value("txtBin")->text())
                             : std::vector<int>{},
                  true);
}

void InventoryFrm::OptionHistory_Click()
{
    DisplayHistory();
}

void InventoryFrm::OptionInventory_Click()
{
    if (!OnHandViewSetting)
        DisplayOnHandData();
}

// Copies a grid row into the stock boxes as saved values, replacing anything typed there. Remark
// and BackOrderQty are read by name from the row although neither view has a column for them. A
// row outside the model is ignored.
void InventoryFrm::DisplayOnHandDetail(int row)
{
    if (row < 0 || row >= onHandModel_->rowCount())
        return;
    const core::RowReader r = onHandModel_->row(row);
    const struct {
        const char* box;
        const char* column;
    } fields[] = {{"txtLocation", "Location"},       {"txtBin", "Bin"},
                  {"txtRemark", "Remark"},           {"txtAjustmentQty", "AdjustmentQty"},
                  {"txtReservedQty", "ReservedQty"}, {"TxtReorderPoint", "ReorderPoint"},
                  {"TxtReorderQty", "ReorderQty"}};
    for (const auto& f : fields)
        setSaved(boxes.value(QString::fromLatin1(f.box)), r.text(QString::fromLatin1(f.column)));
    // These boxes take no part in the change marking, so a plain setText will do; cardNow passes
    // their values on.
    txtOnHandQty->setText(r.text(QStringLiteral("OnHandQty")));
    txtOnOrderQty->setText(r.text(QStringLiteral("OnOrderQty")));
    txtBackOrderQty->setText(r.text(QStringLiteral("BackOrderQty")));
}

// ---- Sending ----

void InventoryFrm::CmdInvoiceThisItem_Click()
{
    // The invoice must already be open: the user is told so, and no window is opened here.
    if (!core::IsFormLoaded(QStringLiteral("FormFactures"))) {
        core::ShowMessage(texts::kOpenInvoice.text(), MsgIcon::Critical);
        return;
    }
    QWidget* invoice = host().FindChildWindow(QStringLiteral("FormFactures"));
    if (!invoice)
        return;
    if (auto* items = invoice->findChild<QCheckBox*>(QStringLiteral("CheckItems")))
        if (!items->isChecked())
            items->click();
    if (auto* reference = invoice->findChild<QLineEdit*>(QStringLiteral("TxtReference")))
        reference->setText(txtItemNumber->text());
    press(invoice, QStringLiteral("cmdRefreshItemData"));
    invoice->raise();
}

// Hands the item to an order window that is already open. setEditText changes the text without
// choosing an entry, so the refresh button is pressed afterwards to make the order take the number
// up.
void InventoryFrm::CmdOrderThisItem_Click()
{
    if (!core::IsFormLoaded(QStringLiteral("POform"))) {
        core::ShowMessage(texts::kOpenOrder.text(), MsgIcon::Critical);
        return;
    }
    QWidget* order = host().FindChildWindow(QStringLiteral("POform"));
    if (!order)
        return;
    if (auto* number = order->findChild<QComboBox*>(QStringLiteral("ComboItemNumber")))
        number->setEditText(txtItemNumber->text());
    press(order, QStringLiteral("cmdRefreshItemData"));
    order->raise();
}

} // namespace quorvane::purchasing
