/*
 * Declares the invoice window as public control pointers, slots for its commands and private
 * helpers around one logic object. buildControls creates the controls, and the single control
 * pointers have no default value, so it must run before a handler touches one. For an item line,
 * CheckItems_Click opens the reference box, txtReference_Enter looks the item up, and
 * cmdRefreshItemData_Click writes price, description and account into FrameTrxDetail_. The price
 * follows the Groupe of the customer held in the logic object; when that is empty, the regular
 * price applies.
 */
#pragma once

#include "accounting/invoices/form_factures_logic.h"
#include "accounting/lines/totals_captions.h"
#include "core/ui/module_window.h"
#include "shared_windows/sticky_notes/sticky_note_host.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace quorvane::core
{
class RecordsetModel;
}

namespace quorvane::accounting
{

class DetailLinesModel;
class FrameTrxDetail;
class LineGridPick;

// The customer invoice window: the register (FrameFind) and one invoice (FrameDetail). Its
// rules live in FormFacturesLogic; this class moves values between the controls and it.
class FormFactures : public core::ModuleWindow, public shared_windows::StickyNoteHost
{
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "FormFactures";
    static constexpr char kCurrentWindowName[] = "Factures";

    explicit FormFactures(core::WindowHost& host, QWidget* parent = nullptr);
    ~FormFactures() override;

    // The window keeps ownership, so the reference must not be kept beyond the window's life.
    FormFacturesLogic& logic() { return *logic_; }
    bool SaveYellowSticker(const QString& text) override;

    // Register.
    QFrame* FrameFind;
    QLabel* lblComboListType;
    QComboBox* ComboListType;
    QLabel* lblComboMois;
    QComboBox* ComboMois;
    QLabel* lblSuccursale1;
    QComboBox* ComboSuccursale;
    QTableView* gridTransactions;
    QLabel* LblDue;
    QLabel* LblTotalDue;
    // Five read-only amounts, indexes 0 to 4; amount i stands in the column under Lbl306090[i].
    std::array<QLineEdit*, 5> txt306090{};
    // One more label than there are amounts: 0 to 4 head the columns and 5 is the caption at the
    // left of the amounts row. A loop over both arrays must stop at 5.
    std::array<QLabel*, 6> Lbl306090{};
    QLineEdit* txtFindCheckNumber;
    QPushButton* cmdgridTransactionsReport;
    QPushButton* CmdNewDuplicate;

    // Document.
    QFrame* FrameDetail;
    QPushButton* CmdChercher;
    QFrame* FramePayTo;
    QLabel* lblFiltreContactType;
    QComboBox* ComboContactType;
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
    // Two labels outside every layout, hidden at build time. factures_helpers::kStatusHelp has two
    // entries as well, one per language.
    std::array<QLabel*, 2> txtStatusTooltip{};
    QLabel* LblTrx_Number;
    QLineEdit* TxtTrx_Number;
    QLabel* lblTrx_Date;
    QLineEdit* txtTrx_Date;
    QLabel* lblInvoice_Total;
    QLineEdit* txtInvoice_Total;
    QLabel* lblReason;
    QLineEdit* txtReason;
    QLabel* lblSuccursale0;
    QLineEdit* txtSuccursale;
    QCheckBox* CheckComputeAmount;
    QLabel* LblPrintDate;
    QLabel* LblCashedDate;
    QLabel* lblPaidAmount;
    QLineEdit* txtPaidAmount;
    QLabel* lblUnpaidAmount;
    QLineEdit* txtUnpaidAmount;
    QLabel* LblMessage;
    QPushButton* CmdSave;
    QPushButton* cmdPrintInvoice;
    QPushButton* CmdCancelCheck;
    QPushButton* CmdPrintScreen;
    QTableView* gridDetail;
    QCheckBox* CheckDisplayComments;
    // The trailing underscore keeps the member apart from its type: a member named just
    // FrameTrxDetail would hide the class name within this class.
    FrameTrxDetail* FrameTrxDetail_;
    QFrame* FrameEncaisse;
    QTableView* gridEncaisse;
    QLabel* lblTotalNoTax;
    QLabel* lblTotalTax1;
    QLabel* lblTotalTax2;
    QLabel* lblTotalWithTax;

    // Entry commands and working boxes that the user never sees.
    QLineEdit* TxtTransaction_Number;
    QLineEdit* txtYellowSticker;
    // Buttons from here on are hidden but still work from code: click() fires on a hidden button
    // as long as it is enabled.
    QPushButton* cmdFormLoad;
    QPushButton* CmdShowDetails;
    QPushButton* CmdNew;
    QPushButton* CmdResetContactInformation;
    QPushButton* cmdSaveYellowSticker;
    QPushButton* CmdSetFocusOnFilter;

public slots:
    void cmdFormLoad_Click();
    void CmdChercher_Click();
    void CmdShowDetails_Click();
    void CmdNew_Click();
    void CmdResetContactInformation_Click();
    void CmdFindBeneficiaire_Click();
    void CmdFiche_Click();
    void cmdSave_Click();
    void cmdPrintInvoice_Click();
    void CmdCancelCheck_Click();
    void cmdSaveYellowSticker_Click();
    void CmdPrintScreen_Click();
    void CmdAddDetailLine_Click();
    void CmdEffacerImputation_Click();
    void CheckDisplayComments_Click();
    // Can run inside itself, because it unchecks its own box when the inventory menu entry is
    // hidden.
    void CheckItems_Click();
    void cmdRefreshItemData_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Language() override;
    bool Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lays out the four total labels for buildControls, so it is needed before the controls exist.
    TotalsCaptions totalsCaptions_;
    // Creates the controls and their layouts. Wiring, captions and data come from elsewhere, and
    // they need the pointers set here.
    void buildControls();
    void wireControls();
    QString lang() const;
    // The header fields into the logic and back.
    void readHeader();
    void showHeader();
    void setStatus(const QString& label);
    void LblContactNumber_Change();
    void DisplayNameAndAddress();
    void ApplyLocking();
    void ComputeTotals();
    void gridDetailReset();
    void gridEncaisseReset();
    void gridTransactionsReset();
    void markPending();
    void showSaved();
    void txtFindCheckNumber_Enter();
    void gridTransactions_Pick(int row);
    void gridContacts_Pick(int row);
    // Row 1 to the line count, once a click armed the pick.
    void gridDetail_Pick(int row);
    void TxtTrx_Number_LostFocus();
    void txtTrx_Date_LostFocus();
    void txtInvoice_Total_LostFocus();
    // A blank reference moves the focus on, a known one fills the line, and an unknown one starts
    // a search in the inventory window.
    void txtReference_Enter();
    void showStickyNote();
    void printScreen();
    bool SaveInvoice(bool issuing);
    // Settles a save of the invoice on screen whose answer was lost; false while it cannot be
    // told (the person was told), and the invoice then stays as it is.
    bool settledFirst();
    void tellOutcome(Outcome o, const core::BilingualText& failure);

    // Destroyed with the window's members, before the base class deletes the remaining child
    // widgets, so a child's destructor must not reach back into it.
    std::unique_ptr<FormFacturesLogic> logic_;
    // The models start as null, unlike the control pointers, so code that may run early can test
    // them.
    core::RecordsetModel* listModel_ = nullptr;
    core::RecordsetModel* contactModel_ = nullptr;
    DetailLinesModel* detailModel_ = nullptr;
    LineGridPick* detailPick_ = nullptr;
    QStandardItemModel* paymentModel_ = nullptr;
    bool isLoading_ = false;
    bool isActivated_ = false;
    bool reloadAfterPrint_ = false;
    bool transactionsGridClicked_ = false;
    bool contactsGridClicked_ = false;
    int pickedRow_ = 0;
    QString savedTrxNumber_, savedDate_, savedTotal_;
    QString templatePath_;
};

} // namespace quorvane::accounting
