#pragma once

#include "accounting/form_cheques_logic.h"
#include "core/ui/module_window.h"
#include "core/values/field_value.h"

#include <memory>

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

namespace quorvane::accounting
{

// The supplier cheque window: the register (FrameFind) with its reconciliation panel
// (FrameClic), and the frame of one cheque (FrameDetail). Its rules live in FormChequesLogic and
// the register store; this class moves values between the controls and them.
class FormCheques : public core::ModuleWindow
{
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "FormCheques";
    static constexpr char kCurrentWindowName[] = "Cheques";

    explicit FormCheques(core::WindowHost& host, QWidget* parent = nullptr);
    ~FormCheques() override;

    FormChequesLogic& logic() { return *logic_; }
    core::RecordsetModel& listModel() { return *listModel_; }
    // The ID of the row of the cheque last shown or acted on.
    qint64 TransactionID = 0;
    // The Invoice_Number of the cheque to show; Null for no filter.
    core::FieldValue ChequeInvoiceFilter;

    // Register.
    QFrame* FrameFind;
    QLabel* lblComboListType;
    QComboBox* ComboListType;
    QLabel* lblComboMois;
    QComboBox* ComboMois;
    QLabel* lblSelectBank;
    QComboBox* ComboBanqueCopy;
    QLabel* lblSuccursale1;
    QComboBox* ComboSuccursale;
    QTableView* gridTransactions;
    QLabel* LblDue;
    QLabel* LblTotalDue;
    QLabel* lblFindCheckNumber;
    QLineEdit* txtFindCheckNumber;
    QPushButton* CmdPrintAll;
    QCheckBox* CheckMultiplePrint;
    QLabel* lblNextCheckNumber;
    QLineEdit* txtNextCheckNumber;
    QLabel* lblLastCheckNumber;
    QLineEdit* txtLastCheckNumber;

    // Reconciliation.
    QFrame* FrameClic;
    QLabel* Label7;
    QRadioButton* OptionVisionner;
    QRadioButton* OptionEncaisser;
    QRadioButton* OptionAnnuler;
    QRadioButton* OptionCirculer;
    QLabel* lblListdates;
    QComboBox* ListDates;
    QCheckBox* CheckMultipleMode;
    QPushButton* CmdAdvanced;
    QLabel* lblEnCirculation;
    QLabel* lblTotalEnCirculation;

    // The cheque shown; the document is laid into this frame.
    QFrame* FrameDetail;

    // Lists and commands the register shares with the cheque document, outside the panels.
    QComboBox* ComboBanqueName;
    QComboBox* ComboBanqueAccountGL;
    QComboBox* ComboContactType;
    QLineEdit* TxtTransaction_Number;
    QPushButton* CmdChercher;
    QPushButton* CmdShowDetails;
    QPushButton* cmdFormLoad;
    QPushButton* CmdSetFocusOnFilter;

    // ---- The print run and the register's report (form_cheques_print.cpp).
    QPushButton* cmdgridTransactionsReport = nullptr;

public slots:
    void CheckMultiplePrint_Click();
    void cmdgridTransactionsReport_Click();

public slots:
    void cmdFormLoad_Click();
    void CmdChercher_Click();
    void CmdShowDetails_Click();
    void CmdPrintAll_Click();
    void CheckMultipleMode_Click();
    void CmdAdvanced_Click();
    void ShowEffectiveDate();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Language() override;
    bool Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wirePrintRun();
    void printRunLanguage();
    // ---- End of the print run's members.

    void buildControls();
    void wireControls();
    QString lang() const;
    void gridTransactionsReset();
    void txtFindCheckNumber_Enter();
    void gridTransactions_Click(int row);
    // The list shown after a reconciliation, and what the user is told of it.
    void afterAction(const ChequeAction& action);
    QString monthEnd() const;
    ChequeList listShown() const;
    QString sortColumn() const;
    bool sortDescending() const;

    std::unique_ptr<FormChequesLogic> logic_;
    core::RecordsetModel* listModel_ = nullptr;
    bool isLoading_ = false;
    bool isActivated_ = false;
    bool transactionsGridClicked_ = false;
};

} // namespace quorvane::accounting
