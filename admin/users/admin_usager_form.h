#pragma once

#include "admin/employe_store.h"
#include "admin/users/admin_usager_form_logic.h"
#include "admin/users/local_db_admin.h"
#include "core/ui/busy_pointer.h"
#include "core/ui/module_window.h"

#include <QHash>
#include <QList>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QWidget;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QButtonGroup;
class QFormLayout;

namespace quorvane::core
{
class RecordsetModel;
}

namespace quorvane::admin
{

// The team's user administration: the user list, the user's profile, computers and rights,
// and the team's own settings. It moves values between its controls and its logic.
class AdminUsagerForm : public core::ModuleWindow,
                        private AdminUsagerScreen,
                        private LocalDbAdminScreen
{
    Q_OBJECT
public:
    explicit AdminUsagerForm(core::WindowHost& host, QWidget* parent = nullptr);
    ~AdminUsagerForm() override;

    AdminUsagerFormLogic& logic() { return *logic_; }

    // Search strip and list
    QCheckBox* CheckInclureInactifs;
    QLineEdit* TxtFindName;
    QPushButton* cmdFindName;
    QCheckBox* CheckAnd;
    QLineEdit* TxtFindGroups;
    QPushButton* CmdFindGroups;
    QPushButton* cmdReset;
    // Their own group: a pair beside other option buttons must not switch them.
    QRadioButton* OptionAllGroups;
    QRadioButton* OptionAnyGroups;
    QButtonGroup* groupsOptions;
    QTableView* gridEmployee;
    QTabWidget* SSTab1;
    // Profile
    QLineEdit* TxtUserID;
    QLineEdit* txtCodeSecret2;
    QLineEdit* txtCodeSecret;
    QComboBox* ComboSexe;
    QLineEdit* txtFirstName;
    QLineEdit* TxtContactName;
    QLineEdit* txtEmail;
    QLineEdit* txtGroups;
    QLineEdit* txtEmployeeNumber;
    QCheckBox* CheckActif;
    QLineEdit* txtActiveUntilDate;
    QComboBox* ComboSuccursale;
    QLabel* lblSuccursale;
    QCheckBox* chkTimeSheet;
    QCheckBox* chkActivity;
    QCheckBox* chkApprove;
    QCheckBox* chkAdminUsagers;
    QCheckBox* CheckBillsTime;
    QCheckBox* CheckCanViewBranches;
    QCheckBox* CheckReuse;
    QPushButton* cmdSave;
    // The help box of the profile, always shown.
    QPlainTextEdit* TxtTip;
    // Computers: the note, the two modes, the slots under their headings
    QLabel* Label7;
    std::array<QLabel*, 3> lblVPN;
    QRadioButton* OptionAccessToAll;
    QRadioButton* OptionSecureAccess;
    std::array<QCheckBox*, 6> CheckAccessTo;
    std::array<QLineEdit*, 6> txtMachineID;
    std::array<QLineEdit*, 6> txtLastLoginDate;
    std::array<QLineEdit*, 6> txtWindowsID;
    std::array<QPushButton*, 6> CmdClear;
    // Contact types: one box per category, ten rows of seven rights under their headings
    std::array<QLineEdit*, 14> txtContactCategory;
    std::array<QLabel*, 10> lblContactType;
    std::array<QLineEdit*, 10> txtContactType;
    std::array<std::array<QCheckBox*, 7>, 10> contactRightBoxes;
    // lblAdmin(3), lblAdmin(10), then the seven rights' headings in the boxes' order
    QLabel* lblCategoryHeading;
    QLabel* lblTypeHeading;
    std::array<QLabel*, 7> lblRightHeading;
    QCheckBox* CheckExpert;
    QPushButton* CmdSaveContacts;
    // Accounting and procurement
    QGroupBox* FrameAcctRights;
    QLabel* lblToolTip;
    QCheckBox* CheckPostesGL;
    QCheckBox* CheckCheques;
    QCheckBox* CheckFactures;
    QCheckBox* CheckEcritures;
    QGroupBox* FrameBeta;
    QCheckBox* CheckCanChangeItems;
    QCheckBox* CheckCanAddItems;
    QCheckBox* CheckCanIssuePO;
    QCheckBox* CheckCanReceiveItems;
    QCheckBox* CheckCanInputPaymentRequests;
    // Time management: the refund options under their two lead-in labels
    QLabel* Label1;
    QLabel* Label4;
    QRadioButton* OptionPayWhenApproved;
    QRadioButton* OptionPayWhenAuthorized;
    QRadioButton* OptionDontPayExpenses;
    QGroupBox* FrameActivityCategories;
    QListWidget* ListActivityCategories;
    QListWidget* ListViewTime;
    QPushButton* cmdSelectAll;
    QPushButton* cmdSelectNone;
    QPushButton* cmdAllApprove;
    QPushButton* cmdViewNone;
    QPushButton* cmdShowReleves;
    QPushButton* CmdSaveRights;
    QLabel* txtRightsToolTip;
    QLabel* txtAuthorizeTip;
    // System
    std::array<QLineEdit*, 3> txtWebRoot;
    QLineEdit* txtBDDName;
    QLineEdit* txtFTP_RootURL;
    QLineEdit* txtFTPUserID;
    QLineEdit* txtFTPPassword;
    QLineEdit* txtAccountingPeriodEnd;
    QLineEdit* txtEmployerNumber;
    // The employer number's caption: a click resets the server time and shows or hides it.
    QLabel* lblShowElapsed;
    QComboBox* ComboBranchContactType;
    QPushButton* cndSaveWebValues;
    // This computer's database: login, operations and password change, at one place.
    QGroupBox* FramePassword;
    QLineEdit* txtPassword;
    QPushButton* cmdConnectToDatabase;
    QGroupBox* FrameAdministration;
    QPushButton* cmdBackup;
    QPushButton* cmdShrink;
    QPushButton* cmdRestore;
    QPushButton* cmdShowChangePassword;
    QGroupBox* FrameChangePassword;
    QLineEdit* txtNewPassword;
    QLineEdit* txtConfirmNewPassword;
    QPushButton* cmdChangePassword;
    QPushButton* CmdCancelChangePassword;

public slots:
    void cmdFindName_Click();
    void CmdFindGroups_Click();
    void CheckInclureInactifs_Click();
    void TxtFindGroups_Change();
    void cmdReset_Click();
    // A click on a grid row: the user of that row as the grid shows it.
    void gridEmployee_Click(int shownRow);
    // The list row (of the logic's list) of a user.
    void CmdShowDetails_Click(int row);
    void txtActiveUntilDate_LostFocus();
    void txtActiveUntilDate_DblClick();
    void txtAccountingPeriodEnd_LostFocus();
    void txtAccountingPeriodEnd_DblClick();
    void lblAdmin_Click(int index);
    void CheckExpert_Click();
    void TxtContactType_LostFocus(int index);
    void CmdSaveContacts_Click();
    void lblToolTip_DblClick();
    void TxtUserID_LostFocus();
    void cmdSave_Click();
    void CheckAccessTo_Click();
    void CmdClear_Click(int slot);
    void txtContactCategory_Click(int category);
    void contactRight_Click(int row);
    void accountingRight_Click();
    void cndSaveWebValues_Click();
    void ShowDroits();
    void EncodeRights();
    void ListActivityCategories_Click();
    void ListViewTime_Click(int row);
    void cmdSelectAll_Click();
    void cmdSelectNone_Click();
    void cmdAllApprove_Click();
    void cmdViewNone_Click();
    void cmdShowReleves_Click();
    void CmdSaveRights_Click();
    void cmdBackup_Click();
    void cmdShrink_Click();
    void cmdRestore_Click();
    void cmdConnectToDatabase_Click();
    void cmdShowChangePassword_Click();
    void cmdChangePassword_Click();
    void CmdCancelChangePassword_Click();
    void lblShowElapsed_Click();
    // Colours the computer slots: red where a recorded computer may not log in.
    void SetVPNcolors();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;
    void Form_Language() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focus(AdminField field) override;
    void setBusy(bool busy) override;
    void showDbAdminFrame(DbAdminFrame frame) override;
    void dbAdminMessage(const QString& text, core::MsgIcon icon, const QString& title) override;
    void buildDatabaseFrames(QFormLayout* systemTab);
    UserProfile profileFromControls() const;
    ProfileChanges changesFromControls() const;
    void showProfile(const UserProfile& p);
    void showContactRows();
    void ResetToBlack();
    void setSaved(QLineEdit* edit, const QString& text);
    void markChanged(QWidget* w, bool changed);
    void silentSave();
    void refreshGrid();
    void fillViewers(const std::function<int(int)>& rightOf, bool filled);
    void showReminder();
    void search();
    // A date field left: completed, or refused with the invalid-date message and the focus back.
    bool leaveDateField(QLineEdit* field);
    void takePickedDate(QLineEdit* field);

    EmployeStore store_;
    std::unique_ptr<AdminUsagerFormLogic> logic_;
    std::unique_ptr<LocalDbAdmin> dbAdmin_;
    core::RecordsetModel* model_;
    QHash<QWidget*, QString> saved_;
    QList<QLineEdit*> savedValueFields_;
    QStringList branchNumbers_;
    int selectedCategory_ = 0;
    bool windowActivated_ = false;
    core::BusyPointer busyPointer_;
    bool loadingUser_ = false;
    bool silentSave_ = false;
    QString editedCategories_;
    QString editedViewers_;
};

} // namespace quorvane::admin
