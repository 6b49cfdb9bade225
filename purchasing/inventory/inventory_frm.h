#pragma once

#include "core/data/pending_save.h"
#include "core/ui/module_window.h"
#include "purchasing/inventory/inventory_frm_logic.h"
#include "purchasing/purchasing_session.h"

#include <QHash>
#include <memory>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorvane::core
{
class RecordsetModel;
}

namespace quorvane::purchasing
{

// Where the bill-of-materials views read their links.
class BomReader
{
public:
    virtual ~BomReader() = default;
    // The assemblies that use the item, each row with the item's description.
    virtual std::optional<core::Recordset> whereUsed(const QString& itemNumber) = 0;
    // The components of an assembly that have an item row, by component number.
    virtual std::optional<core::Recordset> components(const QString& assembly) = 0;
};

// The inventory window: the item list found in ItemTable, one item's card with its stock by
// location and bin, its order and invoice lines, and its bills of materials.
class InventoryFrm : public core::ModuleWindow
{
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "InventoryFrm";

    explicit InventoryFrm(core::WindowHost& host, QWidget* parent = nullptr);
    ~InventoryFrm() override;

    void setBomReader(std::unique_ptr<BomReader> reader);
    bool changed() const { return changed_; }

    // Search view.
    QFrame* FrameFind;
    QLineEdit* TxtFindPartNumber;
    QComboBox* ComboSupplierName;
    QLabel* Label1;
    QLineEdit* TxtFindPartName;
    QCheckBox* CheckInactiveItems;
    QPushButton* cmdRefreshItems;
    QTableView* gridInventory;
    // Item view header.
    QFrame* FrameInventory;
    QPushButton* CmdChercher;
    QLabel* Label7;
    QComboBox* ComboItemNumber;
    QPushButton* cmdShowDetail;
    QPushButton* cmdVentes;
    QPushButton* cmdShowPO;
    QPushButton* cmdShowBOM;
    QLineEdit* txtItemNumber;
    QPushButton* CmdShowDetails;
    QLineEdit* txtMode;
    // The card.
    QFrame* FrameDetail;
    QHash<QString, QLineEdit*> boxes; // every text box of the card by name
    QComboBox* ComboItemCategory;
    QLabel* LblCategorie;
    QCheckBox* CheckAutoComputeOnhand;
    QCheckBox* CheckDiscontinued;
    QCheckBox* CheckTPSExempt;
    QCheckBox* CheckTVPExempt;
    QPushButton* cmdShowReplacedBy;
    QPushButton* cmdRefreshClientName;
    QPushButton* cmdEraseClientName;
    QPushButton* cmdShowInventory;
    QPushButton* cmdPromotions;
    QPushButton* CmdSave;
    QPushButton* CmdInvoiceThisItem;
    QPushButton* CmdOrderThisItem;
    // Stock.
    QTableView* gridOnHand;
    QRadioButton* OptionInventory;
    QRadioButton* OptionHistory;
    QCheckBox* CheckRemark;
    QLineEdit* txtOnHandQty;
    QLineEdit* txtOnOrderQty;
    QLineEdit* txtBackOrderQty;
    // Lines.
    QFrame* FramePO;
    QCheckBox* CheckOpenPOonly;
    QLabel* lblPOGridTitle;
    QTableView* gridPO;
    // Bills of materials.
    QFrame* FrameBOM;
    QRadioButton* OptionDefault;
    QRadioButton* OptionWhereUsed;
    QRadioButton* OptionBOM;
    QPushButton* CmdUpdateBOM;
    QPushButton* SSCommand1;
    QTableView* gridWhereUsed;
    QTreeWidget* SSTree1;

public slots:
    void CmdChercher_Click();
    void cmdRefreshItems_Click();
    void CmdShowDetails_Click();
    void cmdShowDetail_Click();
    void cmdSave_Click();
    void cmdShowInventory_Click();
    void OptionHistory_Click();
    void OptionInventory_Click();
    void cmdShowPO_Click();
    void cmdVentes_Click();
    void cmdShowBOM_Click();
    void OptionWhereUsed_Click();
    void OptionBOM_Click();
    void CmdInvoiceThisItem_Click();
    void CmdOrderThisItem_Click();
    void cmdRefreshClientName_Click();
    void cmdEraseClientName_Click();
    void CheckDiscontinued_Click();
    void LblCategorie_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Language() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QLineEdit* addBox(const QString& name, int limit, bool keys);
    void markChanged(QLineEdit* box);
    void resetToBlack();
    void setSaved(QLineEdit* box, const QString& text);
    void clearCard();
    // The stock of the item shown before is dropped: the next item's stock starts unread.
    void forgetStock();
    void fillCard(const Card& card);
    Card cardNow() const;
    void setCardEditable(bool editable);
    void DisplayInventory(bool shown);
    void DisplayOnHandData();
    void DisplayHistory();
    void showStockRows(const std::vector<int>& rows, bool history);
    void DisplayOnHandDetail(int row);
    void paintViewButtons(QPushButton* red);
    // The number part of the item box's text (before " /").
    QString typedNumber() const;
    void showTypedNumber();
    // "Details" pressed by the user.
    void cmdShowDetailPressed();
    void showLines(bool orders);
    void openOrderCell(const QModelIndex& index);
    void expandNode(QTreeWidgetItem* node);
    void nodeClicked(QTreeWidgetItem* node);
    void whereUsedCell(const QModelIndex& index);
    void listRow(const QModelIndex& index);
    void supplierItemLeft();
    void supplierDoubleClicked();
    void playDefault();

    PurchasingSession& items() const;

    std::unique_ptr<BomReader> bom_;
    core::RecordsetModel* listModel_;
    core::RecordsetModel* onHandModel_;
    core::RecordsetModel* poModel_;
    core::RecordsetModel* whereUsedModel_;
    QButtonGroup* stockViews_;
    QButtonGroup* bomViews_;
    QLabel* stockLabels_[7] = {};
    HeldStock held_;
    bool stockRead_ = false;
    bool firstActivationDone_ = false;
    bool changed_ = false;
    bool listArmed_ = false;
    bool OnHandRowArmed = false;
    bool POGridCellArmed = false;
    bool WhereUsedRowArmed = false;
    bool OnHandViewSetting = false;
    bool cardIsNew_ = false;
    // The card's save whose answer was lost, settled before the next write, and whether the
    // card still holds that item.
    core::PendingSave pending_;
    bool onPending_ = false;
    // The card as that save sent it.
    Card pendingCard_;
    bool showingOrders_ = true;
};

} // namespace quorvane::purchasing
