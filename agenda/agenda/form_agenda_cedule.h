#pragma once

#include "agenda/agenda/activity_picker.h"
#include "agenda/agenda/agenda_list.h"
#include "agenda/agenda/agenda_store.h"
#include "core/ui/module_window.h"

#include <QDate>
#include <array>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace quorvane::agenda
{

// The agenda window: one person's agenda and schedule entries in a list with free time and
// conflicts, an entry editor with two calendars, the activity picker of schedule entries and
// the user's own sticky note. Other windows drive it through its named controls and hidden
// commands (CmdChercher, cmdFindAgendaRow, cmdFindTacheRow, cmdReset), as a person would.
class FormAgendaCedule : public core::ModuleWindow
{
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "FormAgendaCedule";
    explicit FormAgendaCedule(core::WindowHost& host, QWidget* parent = nullptr);

    const AgendaList& list() const { return list_; }
    const ActivityPicker& picker() const { return picker_; }
    qint64 editedRecordID() const { return EditedRecordID; }
    bool listMarked() const { return listMarked_; }
    bool activityMarked() const { return activityMarked_; }
    // The shown row of the list that is current, or -1.
    int currentListRow() const;

    // What the schedule chart asks: the agenda in schedule form on that person, then on the
    // entry with that key; or a new schedule entry on that activity and day. The second
    // answers false when the person is not among the persons listed.
    void showScheduleEntry(const QString& contactNumber, qint64 recordID);
    bool startScheduleEntry(const QString& contactNumber, const QString& activityNumber,
                            const QDate& day);

    // Controls, by their names.
    QCheckBox* CheckShowAgenda;
    QCheckBox* CheckShowCedule;
    QComboBox* ComboEmployeeName;
    QComboBox* ComboEmployeeNumber;
    QComboBox* ComboActivityCategories;
    QPushButton* cmdShowContactCard;
    QTableWidget* gridAgenda;
    QLabel* LabelWait;
    std::array<QLabel*, 2> lblcal{};
    QCalendarWidget* CalendarStart;
    QCalendarWidget* CalendarEnd;
    QCheckBox* CheckAboutContactOnly;
    QLineEdit* txtAboutContactName;
    QPushButton* cmdSetUnsetContactName;
    QLabel* lblStartDate;
    QLabel* lblEndDate;
    QLineEdit* txtStartDate;
    QLineEdit* txtEndDate;
    QLabel* lblHour;
    QLineEdit* txtStartHour;
    QLineEdit* txtStartMinutes;
    QLineEdit* txtEndHour;
    QLineEdit* txtEndMinutes;
    QCheckBox* CheckOvertime;
    QLabel* lblRealTime;
    std::array<QRadioButton*, 3> OptionRealTime{};
    QCheckBox* CheckReUse;
    QLabel* lblReUse;
    QComboBox* ComboNoTimes;
    QComboBox* ComboReUse;
    QLabel* lblComment;
    QPlainTextEdit* txtComment;
    QFrame* FrameYellowSticker;
    QPlainTextEdit* txtYellowSticker;
    QPushButton* cmdSaveYellowSticker;
    QTableWidget* GridTaches;
    QPushButton* cmdErase;
    QPushButton* cmdReset;
    QPushButton* cmdSave;
    // Never visible: inputs and commands of other windows.
    QLineEdit* txtContactNumber;
    QLineEdit* txtAboutContactNumber;
    QLineEdit* txtRecordID;
    QPushButton* cmdFindAgendaRow;
    QPushButton* CmdChercher;
    QLineEdit* txtActivityNumber;
    QPushButton* cmdFindTacheRow;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;
    void Form_Language() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void connectControls();

    bool french() const;
    bool schedulesRight() const;
    bool addMode() const;
    void chooseOwnPerson();
    void setScheduleForm(bool schedule);
    void setListMarker(bool on);
    void setActivityMarker(bool on);
    void ResetTitleBar();
    void RefreshTaches();
    void GridTachesReset();
    void SetGridAgendaContents();
    void SeekAgendaRow(int keyLength, const QString& target);
    void ResetToBlack();
    void loadCurrentRow();
    void refreshDisplay();
    void leaveTimeField(QLineEdit* field);
    QLineEdit* nextTimeField(QLineEdit* field) const;
    void openContactCard(const QString& contactNumber);

    void CheckShowAgenda_Click();
    void CheckShowCedule_Click();
    void ComboEmployeeName_Click();
    void cmdShowContactCard_Click();
    void CheckAboutContactOnly_Click();
    void CalendarStart_DateClick(const QDate& day);
    void CalendarEnd_DateClick(const QDate& day);
    void CheckOvertime_Click();
    void CheckReUse_Click();
    void CmdChercher_Click();
    void cmdFindAgendaRow_Click();
    void cmdFindTacheRow_Click();
    void cmdReset_Click();
    void cmdErase_Click();
    void cmdSave_Click();
    void cmdSetUnsetContactName_Click();
    void cmdSaveYellowSticker_Click();
    void txtYellowSticker_Change();
    void GridTaches_HeadClick(int column);

    AgendaStore store_;
    AgendaList list_;
    ActivityPicker picker_;
    QString pickerPerson_; // the person whose activities the picker holds
    QString stickerTag_;   // the sticky note as loaded or saved last
    bool FirstActivationDone = false;
    bool ChoosingPerson = false;
    bool RowClickPending = false;
    bool ActivityClickPending = false;
    bool fillingPicker_ = false;
    bool listMarked_ = false;
    bool activityMarked_ = false;
    qint64 EditedRecordID = 0;
    QString EditedLastUpdatedDate; // empty in add mode
};

} // namespace quorvane::agenda
