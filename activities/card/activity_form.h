#pragma once

#include "activities/card/activity_form_logic.h"
#include "activities/card/activity_store.h"
#include "core/ui/module_window.h"

#include <QHash>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace quorvane::core
{
class RecordsetModel;
}

namespace quorvane::activities
{

// The team's activity catalogue: the filtered list, the card of one activity with its
// participants, the new-activity dialog and retiring. The time tab is the time side's place.
class TimeTab;

class ActivityForm : public core::ModuleWindow, private ActivityScreen
{
    Q_OBJECT
public:
    explicit ActivityForm(core::WindowHost& host, QWidget* parent = nullptr);
    ~ActivityForm() override;

    ActivityFormLogic& logic() { return *logic_; }
    // The activity of that number made current in the grid and shown, as a click does.
    bool openActivity(const QString& number);
    // True when the field is shown red (changed since its saved value).
    bool isRed(const QWidget* field) const;
    TimeTab& timeTab() { return *timeTab_; }
    // ActivityWindowLoading and ActivityWindowReady.
    bool isLoading() const { return loading_; }
    bool isReady() const { return windowInitialised_; }
    // The contact number of the client chosen now.
    QString chosenClientNumber() const { return currentClient_; }
    // The activity list's current row moved to that activity (its first row when none).
    void selectListedActivity(const QString& number);

    // Filter row and list
    QCheckBox* CheckRegroupements;
    QLineEdit* txtRegroupements;
    QRadioButton* OptionAllGroups;
    QRadioButton* OptionAnyGroups;
    QComboBox* ComboClientNames;
    QTableView* gridGroups;
    QTabWidget* SSTab1;
    // Details tab
    QLineEdit* TxtGroupNumber;
    QLineEdit* txtGroupType;
    QComboBox* ComboGroupType;
    QLineEdit* TxtGroupName;
    QComboBox* ComboTeamLeader;
    QLabel* lblContact;
    QListWidget* ListContact;
    QLineEdit* TxtMontant;
    QLineEdit* txtPourCent;
    QLineEdit* TxtCode;
    QLabel* lblStartDate;
    QLineEdit* txtStartDate;
    QLabel* lblEndDate;
    QLineEdit* txtEndDate;
    QLabel* lblColor;
    QCheckBox* CheckBillable;
    QCheckBox* CheckForfait;
    QCheckBox* CheckObsolete;
    QGroupBox* FrameTaux;
    std::array<QLineEdit*, 3> txtHourlyRate;
    std::array<QLineEdit*, 4> txtGLaccount;
    std::array<QLineEdit*, 3> TextBudget;
    QLabel* lblExpenseToolTip;
    QPushButton* cmdRefreshClientName;
    QPushButton* cmdEraseClientName;
    QLineEdit* txtClientName;
    QPlainTextEdit* TxtComment;
    QPushButton* CmdNewActivity;
    QPushButton* CmdSave;
    QLabel* LblSurTemps;
    // Time tab: its list is the time side's; the retire command stands here.
    QRadioButton* OptionThisActivity;
    QRadioButton* OptionToutesActivites;
    QCheckBox* CheckAccountingView;
    QPushButton* CmdPrintTimeSpent;
    QPushButton* cmdDeleteActivity;

public slots:
    void CheckRegroupements_Click();
    void txtRegroupements_Enter();
    void OptionGroups_Click();
    void ComboClientNames_Click();
    void gridGroups_RowClickOpen(int row);
    void SSTab1_Click(int tab);
    void cmdSave_Click();
    void CmdNewActivity_Click();
    void cmdReset_Click();
    void cmdDeleteActivity_Click();
    void cmdRefreshClientName_Click();
    void cmdEraseClientName_Click();
    void lblColor_Click();
    void ComboGroupType_Click();
    void ListContact_ItemCheck(QListWidgetItem* item);
    // Leaving a box that checks and reformats its value.
    void field_LostFocus(QLineEdit* field);
    // The amount, the three rates and the three budgets.
    QList<QLineEdit*> amountBoxes() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Language() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ActivityScreen
    ActivityCard card() const override;
    ChangedColumns changedColumns() const override;
    void showCard(const ActivityCard& card, const CardLook& look) override;
    void showNewCard(const QString& number) override;
    void resetToBlack() override;
    void showList(const QList<ActivityRow>& rows, const QString& caption) override;
    void setCurrentRow(int row) override;
    void showClientNames(const QStringList& names) override;
    void showParticipants(const QList<ParticipantLine>& lines, const QString& leader) override;
    void setParticipantTick(int line, bool ticked) override;
    void setNewActivityMode(bool on) override;
    QString askNewActivityNumber() override;

    void buildControls();
    QString fieldText(const QWidget* w) const;
    void setFieldText(QWidget* w, const QString& text);
    void setSaved(QWidget* w, const QString& text);
    void markField(QWidget* w);
    void setTextColour(QWidget* w, const QColor& colour);
    void setLocked(bool locked);
    void setColour(qint64 colour);
    void updateDeleteButton();
    // The caption of the time side's all-activities option, after the filter that narrows it.
    void retitleScopeOption(bool checkBoxClicked);
    void retitleScopeForClient();
    void applyRights();
    KeywordFilter keywordFilter() const;

    ActivityStore store_;
    std::unique_ptr<ActivityFormLogic> logic_;
    core::RecordsetModel* model_;
    TimeTab* timeTab_ = nullptr;
    // Each edit's saved value, and the Groups column it edits.
    QHash<const QWidget*, QString> saved_;
    QHash<const QWidget*, QString> columnOf_;
    // Fields whose change is a change of number, not of text.
    QList<const QWidget*> numberFields_;
    QString currentClient_; // the client chosen now
    QString savedClient_;   // the client last loaded or saved
    qint64 colour_ = kDefaultActivityColour;
    bool windowInitialised_ = false;
    bool loading_ = false;
    bool leaving_ = false;
};

} // namespace quorvane::activities
