#pragma once

#include "core/data/pending_save.h"
#include "core/data/recordset.h"
#include "core/ui/module_window.h"
#include "purchasing/orders/po_taxes.h"
#include "purchasing/po_store.h"

#include <QHash>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace quorvane::core
{
class RecordsetModel;
}

namespace quorvane::purchasing
{

// The purchase-order window: the find list of the team's orders, and one order with its
// supplier, header, current lines, totals and line editor.
class POform : public core::ModuleWindow
{
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "POform";

    explicit POform(core::WindowHost& host, QWidget* parent = nullptr);
    ~POform() override;

    // Window state.
    bool Loading = false;
    bool Activated = false;
    bool FindGridClicked = false;
    bool LineGridClicked = false;

    // Find frame.
    QFrame* FrameFind;
    QLineEdit* TxtFindPOnumber;
    QLabel* Label8;
    QLineEdit* TxtFindRequisitionNumber;
    QComboBox* ComboRequerant;
    QComboBox* ComboSuccursale;
    QLabel* lblSuccursale1; // lblSuccursale(1)
    QCheckBox* CheckShowClosedPO;
    QTableView* gridPO;

    // Order frame.
    QFrame* FramePO;
    QPushButton* CmdChercher;
    QLineEdit* TxtPOnumber;
    QLabel* LblStatus;
    QLabel* LblStatusDate;
    QLabel* LblPO_Date;
    QLabel* LblRevision;
    QPushButton* cmdSave;
    QPushButton* CmdFermerEngager;
    // How an order is sent; nothing is printed, faxed or e-mailed yet.
    QRadioButton* OptionFax;
    QRadioButton* OptionEmail;
    QRadioButton* OptionPrint;
    QPushButton* CmdFiche;
    QLabel* LblContactName;
    QLabel* LblAddressA;
    QLabel* LblAddressB;
    QLabel* LblAddressC;
    QLabel* LblState;
    QLabel* lblZip;
    QLabel* lblCountry;
    QLineEdit* txtPhone;
    QLabel* LblDevise;
    QLabel* lblLangue;
    QLabel* lblSuccursale0; // lblSuccursale(0)
    QFrame* FrameTopCorner;
    QComboBox* cmbRequisition_By;
    QLineEdit* TxtRequisition_Number;
    QLineEdit* TxtRequisition_Date;
    QComboBox* ComboShipVia;
    QComboBox* ComboPaymentTerms;
    QLineEdit* TxtFAB;
    QLineEdit* TxtContactPerson;
    QLineEdit* TxtReason;
    QTableView* gridTrxDetail;
    QLabel* LabelTax1;
    QLabel* LabelTax2;
    QLabel* lblTotalNoTax;
    QLabel* lblTotalTax1;
    QLabel* lblTotalTax2;
    QLabel* lblTotalWithTax;

    // Line editor.
    QFrame* FrameDetail;
    QLineEdit* TxtLineQty;
    QComboBox* ComboItemNumber;
    QLabel* LblUlvoItem;
    QLineEdit* TxtUnitOfMeasure;
    QLineEdit* txtUnitprice;
    QLineEdit* txtPosteGL;
    QLineEdit* txtDateRequise;
    QLineEdit* TxtSupplierItemNumber;
    QLineEdit* TxtDescription1;
    QLineEdit* TxtLineComment;
    QLineEdit* txtShipDate;
    QLineEdit* TxtWorkOrderNo;
    QCheckBox* CheckTAX1applies;
    QCheckBox* CheckTAX2applies;
    QLabel* lblLineNoTaxAmount;
    QLabel* lblTAX1amount;
    QLabel* lblTAX2amount;
    QLabel* lblLineTaxedAmount;
    QPushButton* CmdLineUpdate;
    QPushButton* cmdReset;
    QPushButton* CmdEffacerImputation;
    QPushButton* cmdShowItemDetails;
    QPushButton* cmdShowSupplierItems;
    QPushButton* cmdShowShipping;
    QPushButton* cmdShowRevisions;
    QTableView* gridSupplierItems;
    QTableView* gridReception;
    QTableView* gridRevision;

    // Out of the visible area: entry commands and what other windows write.
    QPushButton* CmdShowDetails;
    QPushButton* CmdAddNewPO;
    QPushButton* cmdRefreshItems;
    QPushButton* cmdRefreshItemData;
    QLineEdit* txtMode;
    QLineEdit* TxtContactNumber;
    QLineEdit* txtTPSnumber;
    QLineEdit* txtTVPnumber;
    QComboBox* ComboPosteGL;
    QComboBox* ComboDescription;
    QComboBox* ComboAccountType;
    QComboBox* ComboAccountCode;

    const POChart& chart() const { return chart_; }
    // The order's current lines as last read.
    const core::Recordset& lines() const { return lines_; }
    // The status the order was read or last saved with.
    const QString& shownStatus() const { return shownStatus_; }

public slots:
    void CmdChercher_Click();
    void CmdShowDetails_Click();
    void CmdAddNewPO_Click();
    void cmdSave_Click();
    void CmdLineUpdate_Click();
    void cmdReset_Click();
    void cmdRefreshItems_Click();
    void cmdRefreshItemData_Click();
    void cmdShowItemDetails_Click();
    void cmdShowSupplierItems_Click();
    void cmdShowShipping_Click();
    void cmdShowRevisions_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Language() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using SaveOutcome = POWriteOutcome;

    void buildControls();
    QLineEdit* addField(QLineEdit* box, bool enablesLine);
    void wire();
    void setCaption(const QString& caption);
    void ReadGLaccounts();
    void gridPOReset();
    void gridPO_HeaderClick(int column);
    void gridPO_RowChange(const QModelIndex& index);
    bool showOrder(const QString& number);
    void chooseEntry(QComboBox* box, const QString& stored);
    void applyStatusRules();
    void gridPOlinesReset();
    void DisplayLineItemTaxes();
    void showLineAmounts();
    void ComputeTaxesAndTotals(bool showLine = true);
    POTotals totalsNow(const core::Recordset* lines = nullptr) const;
    void afterHeaderSaved();
    bool reloadLines();
    void fillFromItem(int row);
    int currentLineRow() const;
    // The line statements and the header save as one batch that writes all or nothing.
    core::SqlBatch headerSave(const POTotals& totals, bool firstLine,
                              const core::SqlBatch& lineStatements = {});
    SaveOutcome UpdatePO();
    SaveOutcome runBatch(const core::SqlBatch& batch, bool countMustBeOne);
    // The time a save stamps its rows with: that of the order's pending save, else now.
    QString saveStamp() const;
    void afterFailedSave(SaveOutcome outcome);
    void ResetToBlack();
    void ResetPOlineToBlack();
    POColumns lineColumns() const;
    void loadLine(int row);
    void gridTrxDetail_RowChange();
    void leaveDate(QLineEdit* box);
    void leaveRequisitionDate();
    void leavePrice();
    // Whether the line editor's quantity, price and the amounts they make can be held.
    bool lineHeld() const;
    void headerListChosen(QComboBox* box);
    void headerBoxLeft(QLineEdit* box);
    void SetSupplierItems();
    void ComboItemNumber_LostFocus();
    void paintPanelButtons(QPushButton* red);
    void markField(QLineEdit* box);
    bool busy() const;
    // No rows, with the columns the model's grid shows.
    static core::Recordset noRows(const core::RecordsetModel* model);

    core::RecordsetModel* findModel_;
    core::RecordsetModel* linesModel_;
    core::RecordsetModel* supplierItemsModel_;
    core::RecordsetModel* receptionModel_;
    core::RecordsetModel* revisionModel_;
    QList<QLineEdit*> lineFields_;
    POChart chart_;
    std::optional<core::Recordset> header_;
    core::Recordset lines_;
    QString shownStatus_;
    // The number reserved for the new order on screen, kept until its first line is stored.
    QString reservedNumber_;
    // The order's save whose outcome is unknown, kept until it is known or the edits change.
    core::PendingSave pending_;
    // The line the pending save adds (0: it adds none), and the new order it numbers.
    int pendingLine_ = 0;
    QString pendingOrder_;
    // Settles a save whose answer was lost, before anything else writes the order or the
    // window moves on: false while it cannot be told (the person was told). A line it is
    // known to have added goes in `storedLine`.
    bool settledFirst(int* storedLine = nullptr);
    // Line_Number of the line in the editor (0: none yet); its row among lines_.
    int currentLine_ = 0;
    int highestLine_ = 0;
    std::array<ItemDecimal, 9> carried_{};
    bool reshowing_ = false;
    bool tax1Flag_ = false;
    bool tax2Flag_ = false;
};

} // namespace quorvane::purchasing
