#pragma once

#include "agenda/schedule/schedule_chart_model.h"
#include "agenda/schedule/schedule_store.h"
#include "core/ui/module_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorvane::agenda
{

class GanttChart;

// The schedule chart: the team's planned and worked time as bars beside a tree by person or by
// activity type, over one of 36 time ranges around the date picker's day. A new window opens
// at each use of its menu entry; each keeps its own rows. What is moved on the chart is never
// stored. A double-click opens the agenda window on an entry or on a new entry.
class FormCedule : public core::ModuleWindow
{
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "FormCedule";
    explicit FormCedule(core::WindowHost& host, QWidget* parent = nullptr);
    ~FormCedule() override;

    const ScheduleChartModel& model() const { return model_; }
    bool chartChanged() const { return ChartChanged; }
    // The schedule window activated last, which takes the date picker's days; null when none.
    static FormCedule* lastActivated();

    GanttChart* GantChart;
    QComboBox* ComboStartStopTimes;
    QLabel* lblMontrer;
    QCheckBox* CheckShowTimePlanned;
    QCheckBox* CheckShowTimeWorked;
    QRadioButton* OptionByPerson;
    QRadioButton* OptionByActivity;
    QCheckBox* CheckIncludeObsolete;
    QPushButton* cmdSave;
    QLabel* lblStartDate;
    QLineEdit* TxtStartDate;
    QPushButton* cmdSetGanttStartStopTimes;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;
    void Form_Language() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    ChartOptions options() const;
    void retitle();
    void ReadData();
    void ReadTimeByDay();
    void DrawTreeByActivityType();
    void RefreshGantt();
    void showConflicts(const QList<ChartConflict>& conflicts);
    void checkStartDate();
    QDate defaultStartDate() const;

    void cmdSetGanttStartStopTimes_Click();
    void CheckIncludeObsolete_Click();
    void arrangementChosen();
    void barDoubleClicked(int row, int bar);
    void timeAreaDoubleClicked(int row, const QDateTime& at);
    void barDropped(int fromRow, int bar, int toRow, const QDateTime& start);
    void rowCollapsed(int row);

    ScheduleStore store_;
    ScheduleChartModel model_;
    bool ChartChanged = false;
    bool OpeningAgenda = false;
    bool ConflictNoticeArmed = false;
    bool choosingRange_ = false;
};

} // namespace quorvane::agenda
