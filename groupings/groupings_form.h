#pragma once

#include "core/ui/module_window.h"
#include "groupings/grouping_store.h"
#include "groupings/groupings_form_logic.h"
#include "groupings/selection_order.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;

namespace quorvane::groupings
{

class MemberGrid;

// The groupings window: the list with its words filter and the record on the left, the members
// of the grouping shown (or of several chosen groupings) on the right. Its rules live in
// GroupingsFormLogic.
class GroupingsForm : public core::ModuleWindow, private GroupingsScreen
{
    Q_OBJECT
public:
    explicit GroupingsForm(core::WindowHost& host, QWidget* parent = nullptr);
    ~GroupingsForm() override;

    GroupingsFormLogic& logic() { return *logic_; }
    MemberGrid& memberGrid() { return *grid_; }

    QTableWidget* gridGroups;
    QCheckBox* CheckRegroupements;
    QRadioButton* OptionAllGroups;
    QRadioButton* OptionAnyGroups;
    QLineEdit* txtRegroupements;
    QPushButton* cmdFind;
    QLineEdit* TxtGroupNumber;
    QLineEdit* TxtGroupName;
    QLineEdit* TxtComment;
    QLineEdit* txtEndDate;
    QLineEdit* TxtMontant;
    QPushButton* CmdNewActivity;
    QPushButton* CmdSave;
    QGroupBox* FrameParticipants;
    QTableView* gridParticipants;
    QLabel* lblQuantityTotal;
    QPushButton* cmdAddContact;
    QPushButton* cmdEraseContact;
    QCheckBox* CheckSelectionsMultiples;
    QRadioButton* OptionAllMembers;
    QRadioButton* OptionAnyMembers;
    QPushButton* cmdShowSelections;
    QPushButton* cmdCreateGroup;
    QCheckBox* CheckSelectMembers;
    QCheckBox* CheckSelectColumns;
    QPushButton* cmdExportMembers;
    QPushButton* CmdExportGroups;
    QPushButton* cmdHTML;
    QPushButton* cmdPrintScreen;
    QPushButton* cmdImportMembers;
    QLabel* lblStartDate;
    QLabel* lblMontant;

    // The activity controls of the design shared with the activity window: below the visible
    // area, reached by the Tab key only; shown with a grouping, cleared with the record, never
    // saved.
    QLabel* LblCode;
    QLineEdit* TxtCode;
    QLabel* lblEndDate;
    QLineEdit* txtStartDate;
    QLabel* lblPourCent;
    QLineEdit* txtPourCent;
    QCheckBox* CheckObsolete;
    QCheckBox* CheckForfait;
    QCheckBox* CheckBillable;
    QLabel* lblClientName;
    QLineEdit* txtClientName;
    QPushButton* cmdRefreshClientName;
    QPushButton* cmdEraseClientName;
    QComboBox* ComboClientNames;
    QPushButton* CmdShowDetails;
    QPushButton* CmdCancel;
    QPushButton* cmdReset;

public slots:
    void CheckSelectionsMultiples_Click();
    void cmdShowSelections_Click();
    void cmdCreateGroup_Click();
    void CheckSelectMembers_Click();
    void CheckSelectColumns_Click();
    void cmdExportMembers_Click();
    void CmdExportGroups_Click();
    void cmdHTML_Click();
    void cmdPrintScreen_Click();
    void cmdReset_Click();
    void cmdRefreshClientName_Click();
    void cmdEraseClientName_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // GroupingsScreen
    GroupingRecord record() const override;
    void showRecord(const GroupingRecord& record) override;
    void showNewRecord(const QString& number, const QString& name) override;
    void showActivityFields(const ActivityFields& fields) override;
    void resetToBlack() override;
    void showList(const QList<GroupingRow>& rows, SortColumn column, bool descending) override;
    void setCurrentRow(int row) override;
    void showMembers(const core::Recordset& members, const QString& total,
                     const QString& caption) override;
    void setAddPending(bool pending) override;
    bool askNewGrouping(QString& number, QString& name) override;
    void showSelection(const core::Recordset& contacts, bool all, const QString& caption) override;
    void leaveMultipleMode() override;
    void setCreateBusy(bool busy) override;

    void buildControls();
    void buildActivityControls();
    void wireActivityControls();
    // Below the bottom edge, whatever height the window takes.
    void placeActivityControls();
    // Billing right: the date, the quantity and most activity controls.
    void showBillingControls(bool bills);
    void markChecked(QCheckBox* box);
    bool activityEvent(QObject* watched, QEvent* event);
    // A typed date on leaving: written in full, or refused as typed with the focus back.
    bool leaveDate(QLineEdit* box);
    void wireControls();
    void refilter();
    void markChanged(QLineEdit* box);
    void addContact();
    void eraseContact();
    void memberClicked(const QModelIndex& index);
    void showFooter();
    void openContactCard(const QString& contactNumber);

    GroupingStore store_;
    std::unique_ptr<GroupingsFormLogic> logic_;
    MemberGrid* grid_ = nullptr;
    SelectionOrder chosenGroupings_;
    QString quantityFooter_;
    bool activated_ = false;
    bool loading_ = false;
    bool rowClickPending_ = false;
    bool filling_ = false;
};

} // namespace quorvane::groupings
