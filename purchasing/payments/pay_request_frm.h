#pragma once

#include "core/data/recordset.h"
#include "core/ui/module_window.h"
#include "purchasing/payments/pay_request_lines.h"

#include <QDate>
#include <initializer_list>
#include <optional>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace quorvane::core
{
class GridFooter;
class RecordsetModel;
class RowReader;
} // namespace quorvane::core

namespace quorvane::purchasing
{

// The payment-request window: the team's issued orders with quantities received and not
// invoiced, one order with its remit-to address, its lines to pay with both taxes and the
// expected and payable totals, and the cheques issued for it. Nothing it prepares is stored.
class PayRequestFrm : public core::ModuleWindow
{
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "PayRequestFrm";

    explicit PayRequestFrm(core::WindowHost& host, QWidget* parent = nullptr);
    ~PayRequestFrm() override;

    // The find panel.
    QFrame* FrameFind;
    QLabel* LblSupplierGrid;
    QLineEdit* TxtFindPOnumber;
    QTableView* gridPO;
    // The order panel.
    QFrame* FramePO;
    QLineEdit* TxtPOnumber;
    QPushButton* CmdChercher;
    QPushButton* CmdShowDetails;
    QPushButton* CmdDisplayPO;
    QPushButton* CmdSave;
    QLabel* LblPO_Date;
    QLabel* LblRevision;
    QLabel* LblContactNumber;
    QLabel* lblStatus;
    QLabel* lblOrdered_By;
    QLabel* lblSuccursaleCaption; // lblSuccursale(1)
    QLabel* lblSuccursale;        // lblSuccursale(0)
    QLineEdit* txtDevise;
    QComboBox* ComboPaymentTerms;
    QComboBox* ComboLangue;
    QLineEdit* TxtContactName;
    QLineEdit* TxtAddressA;
    QLineEdit* TxtAddressB;
    QLineEdit* TxtAddressC;
    QLineEdit* TxtState;
    QLineEdit* TxtPostal_Code;
    QLineEdit* TxtCountry;
    QLabel* lblNoFacture;
    QLineEdit* TxtNoFacture;
    QLabel* lblDateFacture;
    QLineEdit* TxtDateFacture;
    // The payment lines and their editor.
    QTableView* gridTrxDetail;
    QFrame* FrameAddPOlines;
    QLineEdit* TxtItem_Number;
    QLineEdit* TxtDescription;
    QLineEdit* txtQuantity;
    QLineEdit* TxtMontant;
    QLineEdit* txtTPS;
    QLineEdit* txtTVP;
    QLineEdit* txtTotal;
    QLineEdit* TxtGLaccount;
    QLineEdit* txtUnitprice;
    QLabel* lbl2Measure;
    QLabel* lblMeasure;
    QPushButton* cmdAddOrUpdateTrxDetail;
    QPushButton* cmdReset;
    // Totals: expected, then payable.
    QLabel* LblTotalPrevu;
    QLabel* LblTPSPrevu;
    QLabel* LblTVPPrevu;
    QLabel* LblGrandTotalPrevu;
    QLabel* LblTotFacture;
    QLabel* LblTPSFacture;
    QLabel* LblTVPFacture;
    QLabel* LblGrandTotalFacture;
    // The order's cheques.
    QTableView* gridCheck;
    core::GridFooter* gridCheckFooter;

    const std::vector<PaymentLine>& PaymentLines() const { return lines_; }
    int CurrentLine() const { return currentLine_; }
    // The day invoice dates are checked against: the workstation's date (tests set another).
    void setToday(const QDate& today) { today_ = today; }

public slots:
    void CmdChercher_Click();
    void CmdShowDetails_Click();
    void CmdDisplayPO_Click();
    void cmdSave_Click();
    void cmdReset_Click();
    void cmdAddOrUpdateTrxDetail_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Language() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void gridPOReset();
    void gridTrxDetailReset();
    void gridCheckReset();
    void listRowChanged(const QModelIndex& index);
    void lineRowChanged();
    void chequeRowChanged();
    void showSupplierLabel(const QString& contactNumber);
    void showRemitTo(const std::optional<core::Recordset>& contact, const POChart& chart);
    void setEditable(bool editable);
    void lockEditorText(QLineEdit* field, bool locked);
    void refreshLines();
    void ComputeTotalsAndTaxes();
    void DisplayChecks();
    void openSupplier();
    // The editor's chain of recomputations.
    void txtQuantity_Change();
    void TxtMontant_Change();
    void txtTPS_Change();
    void txtTVP_Change();
    // Whether every one of these amount boxes holds an amount its leaving takes.
    static bool amountsHeld(std::initializer_list<const QLineEdit*> boxes);
    void txtGLaccount_LostFocus();
    void TxtDateFacture_LostFocus();
    // Sets a field's text without running its change handler.
    static void setQuietly(QLineEdit* field, const QString& text);
    QDate today() const;

    core::RecordsetModel* listModel_;
    core::RecordsetModel* linesModel_;
    core::RecordsetModel* chequesModel_;
    std::vector<PaymentLine> lines_;
    PaymentTaxRates rates_;
    int currentLine_ = 0;
    QString lastFoundNumber_; // TxtPOnumber's tag
    QString supplierNumber_;  // LblContactNumber's tag
    QString paymentTermsTag_;
    QString languageTag_;
    QDate today_;
    bool Activated = false;
    bool FindGridClicked = false;
    bool LineGridClicked = false;
    bool CheckGridClicked = false;
    // A field whose leaving check put the focus back: its next leaving is its own again.
    bool checkingField_ = false;
};

} // namespace quorvane::purchasing
