#pragma once

#include "core/ui/module_window.h"
#include "groupings/grouping_store.h"
#include "groupings/groupings_form_logic.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;

namespace quorvane::core
{
class RecordsetModel;
}

namespace quorvane::groupings
{

// The groupings window: the list with its words filter and the record on the left, the members
// of the grouping shown on the right. Its rules live in GroupingsFormLogic.
class GroupingsForm : public core::ModuleWindow, private GroupingsScreen
{
    Q_OBJECT
public:
    explicit GroupingsForm(core::WindowHost& host, QWidget* parent = nullptr);
    ~GroupingsForm() override;

    GroupingsFormLogic& logic() { return *logic_; }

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
    QTableView* gridParticipants;
    QLabel* lblQuantityTotal;
    QPushButton* cmdAddContact;
    QPushButton* cmdEraseContact;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // GroupingsScreen
    GroupingRecord record() const override;
    void showRecord(const GroupingRecord& record) override;
    void showNewRecord(const QString& number, const QString& name) override;
    void resetToBlack() override;
    void showList(const QList<GroupingRow>& rows, SortColumn column, bool descending) override;
    void setCurrentRow(int row) override;
    void showMembers(const core::Recordset& members, const QString& total,
                     const QString& caption) override;
    void setAddPending(bool pending) override;
    bool askNewGrouping(QString& number, QString& name) override;

    void buildControls();
    void refilter();
    void markChanged(QLineEdit* box);
    void addContact();
    void eraseContact();

    GroupingStore store_;
    std::unique_ptr<GroupingsFormLogic> logic_;
    core::RecordsetModel* members_ = nullptr;
    QLabel* FrameParticipants = nullptr;
    bool activated_ = false;
    bool rowClickPending_ = false;
    bool filling_ = false;
};

} // namespace quorvane::groupings
