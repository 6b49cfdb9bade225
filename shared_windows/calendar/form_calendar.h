#pragma once

#include "shared_windows/calendar/form_calendar_logic.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace quorvane::core
{
class WindowHost;
}

namespace quorvane::shared_windows
{

// The docked month calendar shared by every window. It is not a module window: showing it
// from another window's activation, or clicking in it, never changes CurrentWindowName, so a
// picked day goes to the module window last activated.
class FormCalendar : public QWidget, private CalendarScreen
{
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "FormCalendar";

    explicit FormCalendar(core::WindowHost& host, QWidget* parent = nullptr);

    // Every activation of the picker.
    void Form_Activate();
    FormCalendarLogic& logic() { return logic_; }

public slots:
    void cmdSetCurrentDate_Click();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void selectMonthItem(int index) override;
    void drawPanels(const DayPanels& panels) override;
    void playActionSound() override;
    void pushDate(const QString& date) override;
    void syncLabel();

    core::WindowHost& host_;
    FormCalendarLogic logic_;
    QLabel* LblSelectedDate = nullptr;
    QPushButton* cmdSetCurrentDate = nullptr;
    QComboBox* cmbMonth = nullptr;
    std::array<QLabel*, 7> lblDayID{};
    std::array<QLabel*, 42> pnlDay{};
    bool placed_ = false;
};

// Shows the picker in the top right corner of the client area (made the first time), without
// changing CurrentWindowName.
FormCalendar* ShowDatePicker(core::WindowHost& host);
void HideDatePicker(core::WindowHost& host);
// A window's activation: shows the picker when it is not visible, and keeps the caller's
// CurrentWindowName (the picker must not take the activation from it).
void ShowDatePickerIfHidden(core::WindowHost& host);
// The picker's selected date "yyyy-mm-dd" (what a date field takes on double-click); the empty
// text when the picker is not loaded.
QString PickedDate(core::WindowHost& host);
// Moves the picker to a date of the caller's: writes it and presses the entry command.
void MoveDatePickerTo(core::WindowHost& host, const QString& date);

} // namespace quorvane::shared_windows
