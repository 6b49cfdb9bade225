#pragma once

#include "core/ui/busy_pointer.h"
#include "core/ui/module_window.h"
#include "shared_windows/sticky_notes/sticky_note_host.h"
#include "time/entry/ges_temps_activity_grid.h"
#include "time/entry/ges_temps_entry_fill.h"
#include "time/entry/ges_temps_entry_grid.h"
#include "time/entry/ges_temps_form_logic.h"

#include <QList>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;

namespace quorvane::core
{
class RecordsetModel;
}

namespace quorvane::timesheets
{

// The time-sheet window: the day view with its entry editor, the week view with its totals and
// review buttons, and the two month calendars. A thin screen over GesTempsFormLogic; other
// windows drive it through its hidden entry commands (cmdSelectEmploye, cmdShowTimeSheet) or
// showWeekOf. It hosts the week's sticky note.
class GesTempsForm : public core::ModuleWindow,
                     public GesTempsScreen,
                     public shared_windows::StickyNoteHost
{
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "GesTempsForm";
    explicit GesTempsForm(core::WindowHost& host, QWidget* parent = nullptr);

    GesTempsFormLogic& logic() { return logic_; }
    // Shows the week of the date for the person of that contact number, as another window's
    // request does (cmdShowTimeSheet); false when the person is not listed for the user.
    bool showWeekOf(const QString& employeeId, const QDate& date);

    // The week's note from its sticky note: stored in the shown week's sheet row.
    bool SaveYellowSticker(const QString& text) override;

    // GesTempsScreen
    void showEmployees(const QList<EmployeeEntry>& employees, int chosen) override;
    void showActivities(const core::Recordset& activities) override;
    void showDay(const core::Recordset& rows, const DayTotals& totals, bool locked,
                 const QString& signedNotice) override;
    void showWeek(const core::Recordset& rows, const PeriodTotals& totals,
                  const SheetState& sheet) override;
    void setCaption(const QString& caption) override;
    void setBusy(bool busy) override;

    // Top bar
    QPushButton* CmdTempsJour;
    QComboBox* ComboEmployeeName;
    QPushButton* CmdPrintScreen;
    QPushButton* CmdTempsSemaine;
    QRadioButton* OptionByMonth;
    QRadioButton* OptionByWeek;
    QPushButton* cmdApproveTimeSheetSummary;
    QPushButton* cmdShowReleves;
    QCheckBox* CheckDisplayComments;
    QCheckBox* CheckMontrerCedule;
    // Calendars
    std::array<QFrame*, 2> FrameCalendar{};
    std::array<QComboBox*, 2> cmbMonth{};
    std::array<QLabel*, 14> lblDayID{};
    std::array<QPushButton*, 84> pnlDay{};
    // Entry area
    QFrame* FrameTemps;
    QTableView* GridTemps;
    QFrame* FrameTotaux;
    QLabel* lblTotalRegulier;
    QLabel* lblTotalOvertime;
    QLabel* lblTotalOvertimeDue;
    QLabel* lblTotalAmount;
    QFrame* FrameTempsJour;
    QTableView* GridTaches;
    QComboBox* ComboDuree;
    QCheckBox* CheckOvertime;
    QLineEdit* TxtAmount;
    QComboBox* ComboHeureDebut;
    QComboBox* ComboMinutesDebut;
    QComboBox* ComboHeureFin;
    QComboBox* ComboMinutesFin;
    QLabel* lblRealTime;
    std::array<QRadioButton*, 3> OptionRealTime{};
    QPushButton* CmdHorloge;
    QPushButton* CmdSave;
    QPlainTextEdit* TxtDescription;
    QCheckBox* CheckTAX1applies;
    QCheckBox* CheckTAX2applies;
    QPushButton* CmdCancel;
    QPushButton* CmdDeleteTime;
    QCheckBox* CheckJoursMultiples;
    // Week totals and review
    QFrame* FrameTempsSemaine;
    std::array<QLabel*, 20> lblTotals{};
    std::array<QLabel*, 8> lblTempsRegParJour{};
    std::array<QLabel*, 8> lblOverTimeParJour{};
    std::array<QLabel*, 8> lblAdminTime{};
    QLabel* lblWeekTotalTime;
    QLabel* lblMontantTotal;
    std::array<QLabel*, 4> lblTimeSheetStatus{};
    QPushButton* CmdSigner;
    QPushButton* CmdApprove;
    QPushButton* cmdAuthorize;
    QPushButton* CmdReject;
    QPushButton* cmdRefuse;
    // Over the entry area
    QLineEdit* txtStatusTip;
    QLineEdit* lblNoReference;
    QLineEdit* txtNoReference;
    QPushButton* cmdSaveReference;
    // Never visible: values and commands other windows use
    QLabel* LblSelectedDate;
    QLineEdit* txtContactNumber;
    QPushButton* cmdSelectEmploye;
    QPushButton* cmdShowTimeSheet;
    QLineEdit* txtYellowSticker;
    QPushButton* cmdSaveYellowSticker;
    QTimer* Timer1;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Language() override;
    bool Form_Unload() override;

private:
    void build();
    void buildCalendars();
    void buildEditor();
    void buildWeekFrame();
    void connectControls();
    void connectEditor();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ComboDuree_LostFocus();
    void TxtAmount_LostFocus();
    void GridTaches_Click(int row);
    void GridTachesReset();
    void GridTaches_HeadClick(int column);
    void GridTaches_ColResize();
    // The activity list's row shown at a grid row, and back; -1 when there is none.
    int activityListRow(int gridRow) const;
    int activityGridRow(int listRow) const;
    QString activityGridLayout() const;
    void lockAmount(bool locked, const QString& tip);

    void cmdSelectEmploye_Click();
    void cmdShowTimeSheet_Click();
    void CmdTempsJour_Click();
    void CmdTempsSemaine_Click();
    void monthChosen(int calendar);
    void dayClicked(int panel);
    void placeCalendars();
    void paintViewMarker(bool weekly);
    void GridTempsReset();
    void GridTemps_HeadClick(int column);
    void GridTemps_ColResize();
    void CheckMontrerCedule_Click();
    void CheckDisplayComments_Click();
    void openEntryDay(int row);
    void applyFill(const EntryFill& fill);
    void stopStopwatch(bool withSound);
    bool cmdSaveYellowSticker_Click();

    void applyTimes(const RuleOutcome& outcome);
    EditorTimes editorTimes() const;
    EditorInput editorInput() const;
    void clearEditor();
    void entryChosen(int row);
    void CmdSave_Click();
    void CmdDeleteTime_Click();
    void cmdSaveReference_Click();
    void CmdHorloge_Click();
    void stopwatchTick();
    void review(SaveResult (GesTempsFormLogic::*action)());
    void showReviewButtons();
    void weekReport();
    void printWindowImage();
    void openLinked(const QString& windowName);

    GesTempsFormLogic logic_;
    core::RecordsetModel* entryModel_;
    core::RecordsetModel* activityModel_;
    bool windowActivated_ = false;
    core::BusyPointer busyPointer_;
    bool isLoading_ = false;
    // Set while the grid's columns are laid out, so that their widths are not taken as a
    // user's resizing.
    bool layingOut_ = false;
    // The save changes the chosen entry (its caption "&Modifier"), else adds one.
    bool changeMode_ = false;
    std::optional<qint64> selectedEntryID_;
    int stopwatchMinutes_ = 0;
    // Hours, overtime, expenses, activity, activity name: the resizable columns' widths.
    std::array<int, 5> entryGridWidths_{690, 810, 810, 1200, 1800};
    // Number, type, name and client: the activity grid's widths in twips.
    std::array<int, 4> activityGridWidths_ = GesTempsActivityGrid::kDefaultWidths;
    // The first day of the month each calendar shows.
    std::array<QDate, 2> calendarMonth_{};
    QStringList upperMonths_;
};

} // namespace quorvane::timesheets
