/*
 * Checks the calendar at two levels. The logic tests drive FormCalendarLogic with a recording
 * screen and a fixed today, and compare panels, list index and pushed dates. The window tests open
 * the real picker on a test host, click its day labels and look at what reaches fake target
 * windows through the registered routes. Session values and routes outlive a single test, so the
 * fixtures reset them around each one.
 */
#include "shared_windows/calendar/date_routes.h"
#include "shared_windows/calendar/form_calendar.h"
#include "shared_windows/calendar/form_calendar_logic.h"
#include "shared_windows/tests/test_window_host.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace quorvane;
using namespace quorvane::shared_windows;
using quorvane::testing::SharedWindowsFixture;

namespace
{

// Records what the logic asks for and never calls back, so a month selected by the logic does not
// return as a list click.
class FakeCalendarScreen : public CalendarScreen
{
public:
    void selectMonthItem(int index) override { selected.append(index); }
    void drawPanels(const DayPanels&) override { ++draws; }
    void playActionSound() override { ++sounds; }
    void pushDate(const QString& date) override { pushed.append(date); }

    QVector<int> selected;
    int draws = 0;
    int sounds = 0;
    QStringList pushed;
};

// A Friday. It fixes the end of the month list as well: 2024 + 20 makes 2044 the last full year.
const QDate kToday(2024, 5, 17);

class DatePickerLogic : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes before Form_Load because the month list is built from the session's
        // month names and language.
        core::ResetSession();
        logic.Form_Load();
    }
    void TearDown() override { core::ResetSession(); }

    // The panels shown for the month of a date.
    QStringList shownDays(const QString& date)
    {
        // Hidden panels become empty strings, so a position in the result is also a panel number.
        // For a month that is not in the list nothing is redrawn, and the result shows the panels
        // of the month before.
        logic.LblSelectedDate = date;
        logic.cmdSetCurrentDate_Click();
        QStringList out;
        for (const DayPanel& p : logic.panels())
            out.append(p.visible ? p.caption : QString());
        return out;
    }
    int firstShown() const
    {
        for (int i = 0; i < 42; ++i)
            if (logic.panels()[size_t(i)].visible)
                return i;
        // No panel is visible, as before the first draw.
        return -1;
    }
    int lastShown() const
    {
        for (int i = 41; i >= 0; --i)
            if (logic.panels()[size_t(i)].visible)
                return i;
        return -1;
    }

    // Declared before logic, which keeps a reference to it: members are built in this order and
    // destroyed in reverse.
    FakeCalendarScreen screen;
    FormCalendarLogic logic{screen, [] { return kToday; }};
};

// One month and where it should lie in the grid; the name becomes part of the test's name, so it
// must be unique and hold no blanks.
struct MonthCase {
    const char* name;
    const char* date;
    int days;
    int firstPanel; // Sunday 0 .. Saturday 6
};

class MonthGrid : public DatePickerLogic, public ::testing::WithParamInterface<MonthCase>
{
};

TEST_P(MonthGrid, ShowsTheMonthsDaysFromItsWeekday)
{
    const MonthCase& c = GetParam();
    const QStringList days = shownDays(QString::fromLatin1(c.date));
    EXPECT_EQ(firstShown(), c.firstPanel);
    // February 2024 starts in panel 4 and has 29 days, so its last panel is 4 + 29 - 1 = 32.
    EXPECT_EQ(lastShown(), c.firstPanel + c.days - 1);
    EXPECT_EQ(days.at(c.firstPanel), QStringLiteral("1"));
    EXPECT_EQ(days.at(lastShown()), QString::number(c.days));
    // The list must have followed the date too, not just the panels.
    EXPECT_EQ(logic.monthItems().at(logic.monthIndex()).mid(1, 7),
              QString::fromLatin1(c.date).left(7));
}

// The cases cover both century rules (1900 has no 29 February, 2000 has one), the first and last
// year a date can find, and a late start: 31 days from panel 6 end in panel 36, which is in the
// sixth row.
INSTANTIATE_TEST_SUITE_P(Months, MonthGrid,
                         ::testing::Values(MonthCase{"LeapFebruary2024", "2024-02-10", 29, 4},
                                           MonthCase{"February2023", "2023-02-10", 28, 3},
                                           MonthCase{"Century1900NotLeap", "1900-02-01", 28, 4},
                                           MonthCase{"Century2000Leap", "2000-02-29", 29, 2},
                                           MonthCase{"SaturdayStartUsesSixthRow", "2022-10-31", 31,
                                                     6},
                                           MonthCase{"SaturdayStart30Days", "2023-04-01", 30, 6},
                                           MonthCase{"TwentyYearsAhead", "2044-12-25", 31, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatePickerLogic, MonthListReachesTwentyYearsAheadAndEndsWithTheFrenchItem)
{
    const QStringList& items = logic.monthItems();
    // 145 years of 12 months and the closing item: 1741.
    EXPECT_EQ(items.size(), (2044 - 1900 + 1) * 12 + 1);
    EXPECT_EQ(items.first(), QStringLiteral(" 1900-01   January"));
    EXPECT_EQ(items.at(items.size() - 2), QStringLiteral(" 2044-12   December"));
    EXPECT_EQ(items.last(), QStringLiteral(" 2045-01   Janvier"));

    // The last item is never found: the calendar stays where it is.
    shownDays(QStringLiteral("2024-05-17"));
    const int index = logic.monthIndex();
    // A valid date, so it is not replaced by today; its month matches only the closing item, which
    // the search leaves out.
    shownDays(QStringLiteral("2045-01-15"));
    EXPECT_EQ(logic.monthIndex(), index);
    shownDays(QStringLiteral("1899-12-31"));
    EXPECT_EQ(logic.monthIndex(), index);
    // Chosen by hand, it draws January of that year.
    logic.cmbMonth_Click(int(items.size()) - 1);
    // The closing item carries a readable month at the same place as the others, so choosing it by
    // index draws a normal grid.
    EXPECT_EQ(firstShown(), 0) << "2045-01-01 is a Sunday";
}

TEST_F(DatePickerLogic, TextThatIsNotADateBecomesToday)
{
    logic.LblSelectedDate = QStringLiteral("not a date");
    // Activation runs the same entry command as opening on a date, and that is where unreadable
    // text is replaced.
    logic.Form_Activate();
    EXPECT_EQ(logic.LblSelectedDate, QStringLiteral("2024-05-17"));
    // Panel 19, in column 19 % 7 = 5, the Friday column.
    const int panel = 17 - 1 + 3; // May 2024 starts on a Wednesday
    EXPECT_TRUE(logic.panels()[size_t(panel)].selected);
}

TEST_F(DatePickerLogic, AClickSelectsAndPushesTheDayAndSoundsOnlyOnceActivated)
{
    // Draws May 2024 without activating; the panels have to be drawn before a click can hit a
    // visible one.
    logic.cmdSetCurrentDate_Click();
    logic.pnlDay_Click(3); // 2024-05-01
    EXPECT_EQ(screen.sounds, 0);
    EXPECT_EQ(screen.pushed, QStringList{QStringLiteral("2024-05-01")});
    logic.Form_Activate();
    // Day 31 lies at 31 - 1 + 3 = 33.
    logic.pnlDay_Click(33); // 2024-05-31
    EXPECT_EQ(screen.sounds, 1);
    EXPECT_EQ(logic.LblSelectedDate, QStringLiteral("2024-05-31"));
    EXPECT_TRUE(logic.panels()[33].selected);
    // The earlier choice has to be cleared, since a click updates the existing panels without
    // drawing the month anew.
    EXPECT_FALSE(logic.panels()[3].selected);
    logic.pnlDay_Click(40); // hidden panel
    // The two earlier clicks remain the only pushes: a hidden panel is refused before anything
    // changes.
    EXPECT_EQ(screen.pushed.size(), 2);
}

// ---- The window and its routing, with fake target windows ----

class DatePickerWindow : public SharedWindowsFixture
{
protected:
    void TearDown() override
    {
        // Routes and window factories are registered globally, so they are emptied here, before
        // the base fixture takes its own parts down.
        DatePickerRoutes().clear();
        core::Windows().add(QStringLiteral("FakeEcritures"), {});
        core::Windows().add(QStringLiteral("FakeActivity"), {});
        SharedWindowsFixture::TearDown();
    }
    // A fake module window with date fields, their labels and a frame.
    QWidget* fakeWindow(const QString& name, const QStringList& fields,
                        const QStringList& labels = {})
    {
        // The names are captured by value because the factory is stored and runs when the host
        // opens the window.
        core::Windows().add(name, [=](core::WindowHost&) {
            auto* w = new QWidget;
            w->setObjectName(name);
            for (const QString& f : fields) {
                auto* e = new QLineEdit(w);
                // The object name is what the tests, through findChild, use to reach a field.
                e->setObjectName(f);
            }
            for (const QString& l : labels) {
                auto* label = new QLabel(l, w);
                label->setObjectName(l);
            }
            auto* frame = new QFrame(w);
            frame->setObjectName(QStringLiteral("FrameHistorique"));
            return w;
        });
        return host->ShowChildWindow(name);
    }
    QString field(QWidget* w, const char* name)
    {
        // The field must exist under that name; there is no check for a missing one.
        return w->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }
    void clickDay(FormCalendar* picker, int day)
    {
        // The panel whose caption is the day.
        for (QLabel* p : picker->findChildren<QLabel*>()) {
            // Captions alone are not enough, since other labels may show a number. isVisibleTo
            // asks about visibility within the picker, so it does not depend on the host window
            // being on screen.
            if (p->objectName().startsWith(QStringLiteral("pnlDay")) && p->isVisibleTo(picker) &&
                p->text() == QString::number(day)) {
                QTest::mouseClick(p, Qt::LeftButton);
                return;
            }
        }
        // FAIL returns from this helper, which must be void for it, but the calling test goes on.
        FAIL() << "no panel for day " << day;
    }
};

TEST_F(DatePickerWindow, APickedDayGoesToTheWindowNamedByCurrentWindowName)
{
    // The key is the value of CurrentWindowName, while the route itself names the window to write
    // to. The two differ here, which shows that they are looked up separately.
    DatePickerRoutes().add(
        QStringLiteral("Ecritures"),
        DateIntoField(QStringLiteral("FakeEcritures"), QStringLiteral("txtDate")));
    QWidget* target = fakeWindow(QStringLiteral("FakeEcritures"), {QStringLiteral("txtDate")});
    core::Session().CurrentWindowName = QStringLiteral("Ecritures");

    FormCalendar* picker = ShowDatePicker(*host);
    // Stops the test here, as the picker is dereferenced from now on.
    ASSERT_TRUE(picker);
    EXPECT_EQ(core::Session().CurrentWindowName, QStringLiteral("Ecritures"))
        << "showing the picker never changes the name";
    MoveDatePickerTo(*host, QStringLiteral("2023-02-01"));
    EXPECT_EQ(picker->findChild<QComboBox*>(QStringLiteral("cmbMonth"))->currentText(),
              QStringLiteral(" 2023-02   February"));
    clickDay(picker, 14);
    EXPECT_EQ(field(target, "txtDate"), QStringLiteral("2023-02-14"));
    EXPECT_EQ(PickedDate(*host), QStringLiteral("2023-02-14"));
    EXPECT_EQ(core::Session().CurrentWindowName, QStringLiteral("Ecritures"));

    // A window without a route only changes the selection.
    core::Session().CurrentWindowName = QStringLiteral("Contacts");
    clickDay(picker, 20);
    // The field keeps the 14th while the picker has moved to the 20th.
    EXPECT_EQ(field(target, "txtDate"), QStringLiteral("2023-02-14"));
    EXPECT_EQ(PickedDate(*host), QStringLiteral("2023-02-20"));
}

TEST_F(DatePickerWindow, MarkedFieldsTakeTheDayAndTheirLabelsTurnBlack)
{
    // Each pair ties a label to its field; the label's red mark decides whether the field takes
    // the day.
    const QVector<DateFieldMark> marks{{QStringLiteral("lblFrom"), QStringLiteral("txtDateFrom")},
                                       {QStringLiteral("lblTo"), QStringLiteral("txtDateTo")}};
    DatePickerRoutes().add(QStringLiteral("Activity"),
                           DateIntoMarkedFields(QStringLiteral("FakeActivity"), marks));
    QWidget* target = fakeWindow(QStringLiteral("FakeActivity"),
                                 {QStringLiteral("txtDateFrom"), QStringLiteral("txtDateTo")},
                                 {QStringLiteral("lblFrom"), QStringLiteral("lblTo")});
    core::Session().CurrentWindowName = QStringLiteral("Activity");
    FormCalendar* picker = ShowDatePicker(*host);
    MoveDatePickerTo(*host, QStringLiteral("2024-02-01"));

    // No label red: nothing written.
    clickDay(picker, 29);
    EXPECT_TRUE(field(target, "txtDateFrom").isEmpty());
    EXPECT_TRUE(field(target, "txtDateTo").isEmpty());

    auto* to = target->findChild<QLabel*>(QStringLiteral("lblTo"));
    SetMarkedRed(to, true);
    // The 29th is already selected, but a click pushes its day without comparing it with the
    // selection, so the route runs again.
    clickDay(picker, 29);
    EXPECT_TRUE(field(target, "txtDateFrom").isEmpty());
    EXPECT_EQ(field(target, "txtDateTo"), QStringLiteral("2024-02-29"));
    // The mark is used up by one picked day, so a further click would need a new one.
    EXPECT_FALSE(IsMarkedRed(to));
}

TEST_F(DatePickerWindow, ARouteWithAFrameConditionWritesOnlyWhileTheFrameIsVisible)
{
    DatePickerRoutes().add(QStringLiteral("FollowUps"),
                           DateIntoField(QStringLiteral("FakeEcritures"), QStringLiteral("txtDate"),
                                         QStringLiteral("FrameHistorique")));
    QWidget* target = fakeWindow(QStringLiteral("FakeEcritures"), {QStringLiteral("txtDate")});
    // Hidden explicitly, so the frame's state does not depend on how the host shows the window.
    target->findChild<QFrame*>(QStringLiteral("FrameHistorique"))->hide();
    core::Session().CurrentWindowName = QStringLiteral("FollowUps");
    FormCalendar* picker = ShowDatePicker(*host);
    MoveDatePickerTo(*host, QStringLiteral("2024-03-01"));
    clickDay(picker, 5);
    EXPECT_TRUE(field(target, "txtDate").isEmpty());
    target->findChild<QFrame*>(QStringLiteral("FrameHistorique"))->show();
    // Another day than before, so the expected text can only come from this second click.
    clickDay(picker, 6);
    EXPECT_EQ(field(target, "txtDate"), QStringLiteral("2024-03-06"));
}

TEST_F(DatePickerWindow, WeekdayLettersFollowTheLanguage)
{
    // Set before the picker opens, so that it is built in French.
    core::Session().UiLanguage = QStringLiteral("FRENCH");
    FormCalendar* picker = ShowDatePicker(*host);
    QStringList letters;
    for (int c = 0; c < 7; ++c)
        letters.append(picker->findChild<QLabel*>(QStringLiteral("lblDayID%1").arg(c))->text());
    EXPECT_EQ(letters.join(QString()), QStringLiteral("DLMMJVS"));
    // This item reads the same in both languages, so it is the letters above that prove the
    // switch.
    EXPECT_TRUE(
        picker->findChild<QComboBox*>(QStringLiteral("cmbMonth"))
            ->itemText(picker->findChild<QComboBox*>(QStringLiteral("cmbMonth"))->count() - 1)
            .endsWith(QStringLiteral("-01   Janvier")));
}

} // namespace
