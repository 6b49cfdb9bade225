#pragma once

#include "accounting/cheques/cheque_payee.h"
#include "accounting/cheques/form_cheques_logic.h"
#include "accounting/lines/detail_lines.h"
#include "accounting/lines/totals_captions.h"
#include "accounting/registers/cheque_store.h"
#include "core/ui/module_window.h"
#include "core/values/field_value.h"
#include "shared_windows/sticky_notes/sticky_note_host.h"

#include <array>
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

class ChequeLineGrid;
class FrameTrxDetail;

// The supplier cheque window: the register (FrameFind) with its reconciliation panel
// (FrameClic), and the frame of one cheque (FrameDetail). Its rules live in FormChequesLogic and
// the register store; this class moves values between the controls and them.
class FormCheques : public core::ModuleWindow, public shared_windows::StickyNoteHost
{
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "FormCheques";
    static constexpr char kCurrentWindowName[] = "Cheques";

    explicit FormCheques(core::WindowHost& host, QWidget* parent = nullptr);
    ~FormCheques() override;

    FormChequesLogic& logic() { return *logic_; }
    core::RecordsetModel& listModel() { return *listModel_; }
    core::RecordsetModel& payeeModel() { return *contactModel_; }
    const DetailLines& lines() const { return lines_; }
    bool documentLocked() const { return DocumentLocked; }
    bool SaveYellowSticker(const QString& text) override;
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

    QPushButton* CmdNewDuplicate;

    // The cheque shown.
    QFrame* FrameDetail;
    QFrame* FrameCheque;
    QFrame* FramePayTo;
    QLabel* lblFiltreContactType;
    QLabel* lblFindBeneficiaire;
    QLineEdit* TxtFindBeneficiaire;
    QLabel* lblFiltreNoOrganisme;
    QLineEdit* TxtFindNumero;
    QPushButton* CmdFindBeneficiaire;
    QTableView* gridContacts;
    QLabel* LblContactNumber;
    QLabel* LblContactName;
    QLabel* LblAddressA;
    QLabel* LblAddressB;
    QLabel* LblAddressC;
    QLabel* LblState;
    QLabel* lblZip;
    QLabel* lblCountry;
    QPushButton* CmdFiche;
    QLabel* LblStatutLbl;
    QLabel* LblStatut;
    QCheckBox* CheckShowHelp;
    // 0: the locked-cheque notice; 1 and 5: the status lists; 2: the line-date help.
    std::array<QLabel*, 7> txtTooltip{};
    QLabel* LblTrx_Number;
    QLineEdit* TxtTrx_Number;
    QLabel* lblTrx_Date;
    QLineEdit* txtTrx_Date;
    QLabel* lblInvoice_Total;
    QLineEdit* txtInvoice_Total;
    QLabel* lblReason;
    QLineEdit* TxtReason;
    QLabel* lblSuccursale0;
    QLineEdit* txtSuccursale;
    QLabel* LblTermes;
    QCheckBox* CheckManualCheck;
    QLabel* LblTrx_Printed_Date;
    QLabel* LblTrx_Cashed_Date;
    QLabel* LblComboBanqueName;
    QLabel* LblMessage;
    QPushButton* cmdSave;
    QPushButton* CmdCancelCheck;
    QPushButton* CmdPrintScreen;
    QTableView* gridDetail;
    QCheckBox* CheckDisplayComments;
    QLabel* lblTotalNoTax;
    QLabel* lblTotalTax1;
    QLabel* lblTotalTax2;
    QLabel* lblTotalWithTax;
    QCheckBox* CheckComputeAmount;
    FrameTrxDetail* FrameTrxDetail_;

    // Lists and commands the register shares with the cheque document, outside the panels.
    QComboBox* ComboBanqueName;
    QComboBox* ComboBanqueAccountGL;
    QComboBox* ComboContactType;
    QLineEdit* TxtTransaction_Number;
    QPushButton* CmdChercher;
    QPushButton* CmdShowDetails;
    QPushButton* cmdFormLoad;
    QPushButton* CmdSetFocusOnFilter;
    QPushButton* CmdNew;
    QPushButton* CmdResetContactInformation;
    QPushButton* cmdSaveYellowSticker;
    QLineEdit* txtYellowSticker;

    // ---- The print run and the register's report (form_cheques_print.cpp).
    QPushButton* cmdgridTransactionsReport = nullptr;
    QLabel* txtPrintTip = nullptr;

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
    void CmdNew_Click();
    void CmdResetContactInformation_Click();
    void CmdFindBeneficiaire_Click();
    void CmdFiche_Click();
    void cmdSave_Click();
    void CmdCancelCheck_Click();
    void cmdSaveYellowSticker_Click();
    void cmdPrintScreen_Click();
    void CmdAddDetailLine_Click();
    void CmdEffacerImputation_Click();
    void CheckManualCheck_Click();
    void CheckDisplayComments_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Language() override;
    bool Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TotalsCaptions totalsCaptions_;
    void wirePrintRun();
    void printRunLanguage();
    // ---- End of the print run's members.

    void buildControls();
    void buildDocumentControls();
    void wireControls();
    void wireDocument();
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

    // The document.
    // Shows the cheque of TxtTransaction_Number under ChequeInvoiceFilter; a non-zero
    // `namedRow` is the one row of the number to show.
    void showCheque(qint64 namedRow);
    bool mayWriteCheques() const;
    // The read-only user and a user without the cheques right are told so.
    bool writeRefused() const;
    void setStatus(const QString& caption);
    void LblStatut_Change();
    void LblContactNumber_Change();
    void ResetContactInformation();
    void showPayee();
    // The display name of a stored French contact type; the French name when none is allowed.
    QString typeShown(const QString& french) const;
    void ApplyLocking();
    void ReadTrxDetail(const QList<ChequeLine>& lines);
    void ComputeTotals();
    void DisplayMessage();
    bool ChequeHasChanged();
    ChequeHeader header() const;
    QList<ChequeLine> chequeLines() const;
    void gridDetailReset();
    void gridDetail_Pick(int row);
    void gridContacts_Pick();
    void markChanged();
    void showStickyNote(const QString& note);
    void hideHelpBoxes();
    void txtInvoice_Total_LostFocus();
    void TxtTrx_Number_LostFocus();
    void txtTrx_Date_LostFocus();
    bool TxtInvoice_Date_Key(int key, const QString& text);
    void TxtInvoice_Date_LostFocus();
    bool documentEvent(QObject* watched, QEvent* event);
    QString newChequeCaption() const;

    std::unique_ptr<FormChequesLogic> logic_;
    ChequeStore store_;
    // Settles a save of the cheque on screen whose answer was lost; false while it cannot be
    // told (the person was told), and the cheque then stays as it is.
    bool settledFirst();
    ChequePayeeSearch payeeSearch_;
    core::RecordsetModel* listModel_ = nullptr;
    core::RecordsetModel* contactModel_ = nullptr;
    ChequeLineGrid* lineGrid_ = nullptr;
    DetailLines lines_;
    // The stored row of the cheque shown (the register's list until one is shown).
    core::Recordset transactionsRow_;
    PayeeSnapshot payee_;
    QString ChequeTrxType;
    bool DocumentLocked = false;
    bool payeePickArmed_ = false;
    bool dateChecking_ = false;
    int pickedRow_ = 0;
    bool isLoading_ = false;
    bool isActivated_ = false;
    // The list label of a shown list: in English it says which tense the list type takes.
    QString ListLabel(const QString& entry) const;
    bool transactionsGridClicked_ = false;
};

} // namespace quorvane::accounting
