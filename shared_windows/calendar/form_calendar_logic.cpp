/*
 * Turns a selected date, kept as "yyyy-MM-dd" text, into a place in the month list and a picture
 * of 42 day panels. Form_Load has to run first, because it fills the list that the later steps
 * search. The selected date and the list index are separate state: browsing to another month
 * redraws the panels but leaves the selection alone. A day click joins the two again, building the
 * new date from the shown month and pushing it out through the screen.
 */
#include "shared_windows/calendar/form_calendar_logic.h"

#include "core/values/session_state.h"
#include "shared_windows/calendar/form_calendar_texts.h"

namespace quorvane::shared_windows
{

namespace
{
constexpr int kFirstYear = 1900;
// Month lists reach at least twenty years beyond today.
constexpr int kYearsAhead = 20;

QDate dateOf(const QString& text)
{
    // Text after the tenth character is ignored, so "2024-05-17 08:30" still reads as 2024-05-17;
    // empty text gives an invalid date.
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}
} // namespace

FormCalendarLogic::FormCalendarLogic(CalendarScreen& screen, Today today)
    : screen_(screen), today_(today ? std::move(today) : Today([] { return QDate::currentDate(); }))
{
}

QStringList FormCalendarLogic::MonthItems(const core::SessionState& session, const QDate& today)
{
    QStringList items;
    const int lastYear = today.year() + kYearsAhead;
    for (int year = kFirstYear; year <= lastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // MonthNames is read from 1 to 12, while the fallback labels count from 0.
            QString label = session.MonthNames[size_t(month)];
            if (label.isEmpty())
                label = form_calendar_texts::kMonthLabels[size_t(month - 1)].in(session.UiLanguage);
            items.append(QLatin1Char(' ') + QString::number(year) + label);
        }
    }
    items.append(form_calendar_texts::kLastItemMonth.arg(lastYear + 1));
    return items;
}

void FormCalendarLogic::Form_Load()
{
    LblSelectedDate = today_().toString(QStringLiteral("yyyy-MM-dd"));
    items_ = MonthItems(core::Session(), today_());
    index_ = -1;
}

void FormCalendarLogic::Form_Activate()
{
    activated_ = true;
    cmdSetCurrentDate_Click();
}

QString FormCalendarLogic::itemMonth(int index) const
{
    // " 2024-05   May" gives "2024-05". An index outside the list, such as the initial -1, gives
    // empty text.
    return items_.value(index).mid(1, 7);
}

void FormCalendarLogic::cmdSetCurrentDate_Click()
{
    if (!dateOf(LblSelectedDate).isValid())
        LblSelectedDate = today_().toString(QStringLiteral("yyyy-MM-dd"));
    const QString month = LblSelectedDate.left(7);
    // The last item is never found.
    for (int i = 0; i < items_.size() - 1; ++i) {
        if (itemMonth(i) != month)
            continue;
        if (i == index_) {
            drawMonth();
        } else {
            // Stored before the screen is told, so a call back during selectMonthItem already
            // finds the new month.
            index_ = i;
            screen_.selectMonthItem(i);
            drawMonth();
        }
        return;
    }
}

void FormCalendarLogic::cmbMonth_Click(int index)
{
    if (index < 0 || index >= items_.size())
        return;
    index_ = index;
    drawMonth();
}

void FormCalendarLogic::drawMonth()
{
    const QString month = itemMonth(index_);
    const QDate first =
        QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    panels_ = DayPanels{};
    if (first.isValid()) {
        const int days = first.daysInMonth();
        // Qt numbers Monday 1 to Sunday 7, and the remainder turns Sunday into 0. May 2024 starts
        // on a Wednesday: offset 3, so day 1 is in panel 3 and day 31 in panel 33.
        const int offset = first.dayOfWeek() % 7; // Sunday 0 to Saturday 6
        for (int i = 0; i < int(panels_.size()); ++i) {
            if (i < offset || i >= offset + days)
                continue;
            const int day = i - offset + 1;
            DayPanel& p = panels_[size_t(i)];
            p.visible = true;
            p.caption = QString::number(day);
            p.selected =
                month + QLatin1Char('-') + QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')) ==
                LblSelectedDate;
        }
    }
    screen_.drawPanels(panels_);
}

void FormCalendarLogic::pnlDay_Click(int panel)
{
    if (panel < 0 || panel >= int(panels_.size()) || !panels_[size_t(panel)].visible)
        return;
    if (activated_)
        screen_.playActionSound();
    const int day = panels_[size_t(panel)].caption.toInt();
    // The month comes from the list, not from the old selection, which may lie in another month.
    LblSelectedDate = itemMonth(index_) + QLatin1Char('-') +
                      QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
    for (DayPanel& p : panels_)
        p.selected = false;
    panels_[size_t(panel)].selected = true;
    screen_.drawPanels(panels_);
    screen_.pushDate(LblSelectedDate);
}

void FormCalendarLogic::Background_DblClick()
{
    LblSelectedDate = today_().toString(QStringLiteral("yyyy-MM-dd"));
    cmdSetCurrentDate_Click();
}

} // namespace quorvane::shared_windows
