#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::shared_windows
{

// One of the 42 day panels: 6 rows of 7, column 0 Sunday.
struct DayPanel {
    bool visible = false;
    QString caption;
    bool selected = false; // red text and highlight
};
using DayPanels = std::array<DayPanel, 42>;

// What the date picker's logic asks of its window.
class CalendarScreen
{
public:
    virtual ~CalendarScreen() = default;
    virtual void selectMonthItem(int index) = 0;
    virtual void drawPanels(const DayPanels& panels) = 0;
    virtual void playActionSound() = 0;
    // A picked day, to be pushed to the window named by CurrentWindowName.
    virtual void pushDate(const QString& date) = 0;
};

// The shared month calendar: its selected date, its month list and its day panels.
class FormCalendarLogic
{
public:
    using Today = std::function<QDate()>;

    explicit FormCalendarLogic(CalendarScreen& screen, Today today = {});

    // Every month from 1900-01 to December twenty years from today, each " yyyy" and its
    // MonthNames entry, then one last item for the January after, in French whatever the
    // language, which a date never selects.
    static QStringList MonthItems(const core::SessionState& session, const QDate& today);

    void Form_Load();
    // Every activation moves the calendar back to the month of the selected date.
    void Form_Activate();
    // The entry command: moves to the month of LblSelectedDate (today when it is not a date).
    void cmdSetCurrentDate_Click();
    // A month chosen in the list.
    void cmbMonth_Click(int index);
    void pnlDay_Click(int panel);
    // A double-click on the background or a weekday letter: back to today.
    void Background_DblClick();

    QString LblSelectedDate;
    const QStringList& monthItems() const { return items_; }
    int monthIndex() const { return index_; }
    const DayPanels& panels() const { return panels_; }
    bool activated() const { return activated_; }

private:
    void drawMonth();
    QString itemMonth(int index) const;

    CalendarScreen& screen_;
    Today today_;
    QStringList items_;
    int index_ = -1;
    DayPanels panels_;
    bool activated_ = false;
};

} // namespace quorvane::shared_windows
