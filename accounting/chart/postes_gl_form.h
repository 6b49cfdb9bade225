#pragma once

#include "accounting/chart/gl_account_store.h"
#include "accounting/chart/postes_gl_form_logic.h"
#include "accounting/ledgers/account_ledger.h"
#include "core/ui/module_window.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace quorvane::accounting
{

class LedgerGridModel;

// The chart of accounts window: the account list with its search tools above, the account card
// and the ledger page below. Its rules live in PostesGLFormLogic.
class PostesGLForm : public core::ModuleWindow, private PostesGLScreen
{
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "PostesGLForm";

    explicit PostesGLForm(core::WindowHost& host, QWidget* parent = nullptr);
    ~PostesGLForm() override;

    PostesGLFormLogic& logic() { return *logic_; }

    // The top strip and the list.
    QLineEdit* txtFindGL;
    QPushButton* CmdFind;
    QPushButton* CmdPrintScreen;
    QPushButton* cmdPostesGLReport;
    QLabel* Label12;
    QLineEdit* TxtFindPosteGL;
    QPushButton* CmdChercher;
    QTableView* gridPosteGL;
    QCheckBox* CheckIncludeObsoleteGLaccounts;
    QCheckBox* CheckShowHelp;
    QTabWidget* tabPostesGL;

    // The account page.
    QLabel* lblPosteGL;
    QLineEdit* txtPosteGL;
    QLabel* lblDescription;
    QLineEdit* TxtDescription;
    QLabel* lblType;
    QComboBox* cmbType;
    QLabel* lblCode;
    QComboBox* cmbCode;
    QLabel* lblCAP;
    QComboBox* ComboCAP;
    QLabel* lblCAR;
    QComboBox* ComboCAR;
    QLabel* lblTaxRate;
    QLineEdit* txtTaxRate;
    QLabel* lblPosteGLAncien;
    QLineEdit* TxtPosteGLAncien;
    QLabel* lblNoAccumulateur;
    QLineEdit* txtNoAccumulateur;
    QLabel* lblNoLigneExcel;
    QLineEdit* TxtNoLigneExcel;
    QLabel* lblCommentaire;
    QPlainTextEdit* txtCommentaire;
    QCheckBox* CheckPosteGLObsolete;
    QPushButton* cmdNouveau;
    QPushButton* CmdSave;
    std::array<QPlainTextEdit*, 2> TxtToolTip{};
    // What the control-account ledgers look up, one entry per listed account.
    QComboBox* ComboAllGLaccounts;
    QComboBox* ComboAllCAPaccounts;
    QComboBox* ComboAllCARaccounts;

    // The ledger page (its ledger belongs to the account-ledger window work).
    QLabel* lblDateDebut;
    QLineEdit* txtDateDebut;
    QLabel* lblEnDateDu;
    QLineEdit* txtDateFin;
    QLabel* lblSuccursale;
    QComboBox* ComboSuccursale;
    QLabel* lblSoldeInitial;
    QLineEdit* TxtSoldeInitial;
    QCheckBox* CheckIncludeAEmettre;
    QCheckBox* CheckExclureCheques;
    QPushButton* cmdImputationsReport;
    QPushButton* CmdTrialBalance;
    QPushButton* CmdSave2;
    QLineEdit* TxtWait;
    QTableView* gridImputations;
    QLabel* LblDebit;
    QLineEdit* txtTotalDebit;
    QLabel* lblDebits;
    QLabel* LblCredit;
    QLineEdit* txtTotalCredit;
    QLabel* lblCredits;
    QLabel* lblEquals;
    QLineEdit* txtSolde;
    QLabel* lblSolde;

public slots:
    void CmdFind_Click();
    void CmdChercher_Click();
    void CheckIncludeObsoleteGLaccounts_Click();
    void cmdPostesGLReport_Click();
    void CmdPrintScreen_Click();
    void cmdNouveau_Click();
    void cmdSave_Click();
    void CmdSave2_Click();
    void CmdTrialBalance_Click();
    void cmbType_Click();
    void cmbCode_Click();
    void tabPostesGL_Click(int index);
    void ShowImputations();
    void ComboSuccursale_Click();
    void cmdImputationsReport_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Language() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hideHelp();
    QMetaObject::Connection helpFollowsFocus_;
    // PostesGLScreen
    CardState card() const override;
    void fillCard(const CardValues& values) override;
    void resetToBlack() override;
    void listChanged() override;
    void setCurrentRow(int row) override;
    void setChoiceLists(const QStringList& payables, const QStringList& receivables,
                        const QStringList& all, const QStringList& allPayables,
                        const QStringList& allReceivables) override;
    void showAdd(bool add) override;
    void clearNameSearch() override;
    void letEventsRun() override;
    void setBusy(bool busy) override;

    void buildControls();
    // Whether the rate and the initial balance can be kept; told once when not.
    bool numbersHeld();
    void wireControls();
    void ResetComboCode();
    // The account fields that the type and the code shown call for.
    void showAccountFields();
    void selectType(const QString& type);
    void txtPosteGL_Change();
    void txtDateDebut_Change();
    void mark(QWidget* field, bool changed);
    bool isChanged(const QWidget* field) const;
    void placeInClientArea();
    // The ledger page.
    void wireLedger();
    void gridImputationsReset();
    void fillLedgerGrid();
    void fillBranches();
    QString chosenBranch() const;
    void ComputeSoldeFinal();
    void gridImputations_RowChange(int row);
    bool ledgerEvent(QObject* watched, QEvent* event);

    GLAccountStore store_;
    std::unique_ptr<PostesGLFormLogic> logic_;
    bool activated_ = false;
    bool filling_ = false;
    bool moving_ = false;
    // A press in the list whose click is still to come.
    bool pressed_ = false;
    int busy_ = 0;
    LedgerGridModel* ledgerModel_ = nullptr;
    QList<LedgerRow> ledgerRows_;
    // The end date the rows shown were read for: the box may hold another one, left without
    // Enter, until the ledger runs again.
    QString ledgerRunEnd_;
    QString chequeInvoiceFilter_;
    bool branchesFilled_ = false;
    // The branch list starts with the consolidated entry.
    bool branchListFull_ = false;
    bool ledgerClickPending_ = false;
    bool inLedger_ = false;
    bool checkingDate_ = false;
};

} // namespace quorvane::accounting
