// A person plans a weekly site visit in the agenda window, opens the schedule chart, sees the
// visits as bars and double-clicks one: the agenda shows that entry again. Offscreen, through
// the real controls, on both engines.
#include "agenda/agenda/form_agenda_cedule.h"
#include "agenda/schedule/form_cedule.h"
#include "agenda/schedule/gantt_chart.h"
#include "agenda/tests/agenda_database_fixture.h"
#include "core/ui/window_registry.h"
#include "core/values/tick_counter.h"
#include "shared_windows/tests/test_window_host.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace quorvane;
using namespace quorvane::agenda;
using core::FieldValue;

namespace
{

// Two windows share one host and one database here: the agenda saves entries, the chart draws
// them, and a double-click on a bar leads back to the agenda. SetUp installs a message handler,
// seeds one person with one activity and registers both windows before the host exists. The first
// test follows one record ID from the save to the bar and back into the editor. The second sets
// the session's server clock apart from the computer's and checks which of them decides that a row
// is past.
class ScheduleScenario : public test_support::AgendaDatabase
{
protected:
    void SetUp() override
    {
        AgendaDatabase::SetUp();
        // Messages are recorded and answered at once, so no dialog waits for a person. A yes-or-no
        // question gets Yes, which lets the save of the repeated visit go on.
        core::SetMessageHandler([this](const core::MessageRequest& r) {
            messages.append(r.text);
            return r.buttons == core::MsgButtons::YesNo ? core::MsgAnswer::Yes
                                                        : core::MsgAnswer::Ok;
        });
        core::Session().UserPermissions = QStringLiteral("1111");
        addAnn();
        addAnnsProject(QStringLiteral("GP00001"), QStringLiteral("Chantier [nord]"), 255);
        for (const char* name : {FormAgendaCedule::kWindowName, FormCedule::kWindowName})
            core::Windows().add(QString::fromLatin1(name), {});
        core::Windows().add(
            QString::fromLatin1(FormAgendaCedule::kWindowName),
            [](core::WindowHost& h) -> QWidget* { return new FormAgendaCedule(h); });
        core::Windows().add(QString::fromLatin1(FormCedule::kWindowName),
                            [](core::WindowHost& h) -> QWidget* { return new FormCedule(h); });
        host = std::make_unique<quorvane::testing::TestWindowHost>();
    }
    void TearDown() override
    {
        // Both windows are destroyed, along with their postponed deletions, before the registry
        // entries are emptied and the base is torn down.
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* name : {FormAgendaCedule::kWindowName, FormCedule::kWindowName})
            core::Windows().add(QString::fromLatin1(name), {});
        AgendaDatabase::TearDown();
    }

    static void typeInto(QWidget* field, const QString& text)
    {
        // Focus comes first, so that leaving the previous field and entering this one take place
        // as they do for a person at the keyboard.
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    static void clickCell(QTableWidget* grid, int row, int column)
    {
        // visualRect is measured in the viewport, so the click is sent there and not to the grid
        // itself. The cell must be on show to have a rectangle.
        const QRect r = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }

    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

TEST_F(ScheduleScenario, AWeeklyVisitPlannedInTheAgendaOpensAgainFromItsBarOnTheChart)
{
    auto* agenda = qobject_cast<FormAgendaCedule*>(
        host->ShowChildWindow(QString::fromLatin1(FormAgendaCedule::kWindowName)));
    ASSERT_TRUE(agenda);
    agenda->activate();
    QApplication::processEvents();
    ASSERT_EQ(agenda->ComboEmployeeName->count(), 1);
    EXPECT_EQ(agenda->ComboEmployeeName->currentText(), "Ann O'Neil");

    // The schedule of Ann, with her activity in the picker.
    QTest::mouseClick(agenda->CheckShowAgenda, Qt::LeftButton);
    EXPECT_TRUE(agenda->ComboEmployeeName->isVisibleTo(agenda));
    QTest::mouseClick(agenda->CheckShowCedule, Qt::LeftButton);
    EXPECT_EQ(agenda->windowTitle(), "Schedule of Ann O'Neil");
    ASSERT_TRUE(agenda->GridTaches->isVisibleTo(agenda));
    ASSERT_EQ(agenda->GridTaches->rowCount(), 1);
    EXPECT_FALSE(agenda->FrameYellowSticker->isVisibleTo(agenda));

    // Tuesday 09:00 to 10:30, every week for three weeks.
    emit agenda->CalendarStart->clicked(QDate(2026, 6, 16));
    // One click on the start calendar fills both dates, which makes a one-day entry without
    // touching the end.
    EXPECT_EQ(agenda->txtStartDate->text(), "2026-06-16");
    EXPECT_EQ(agenda->txtEndDate->text(), "2026-06-16");
    typeInto(agenda->txtStartHour, "9");
    // The leading zero is added when the field is left, hence the Tab before the check.
    QTest::keyClick(agenda->txtStartHour, Qt::Key_Tab);
    EXPECT_EQ(agenda->txtStartHour->text(), "09");
    typeInto(agenda->txtStartMinutes, "00");
    typeInto(agenda->txtEndHour, "10");
    typeInto(agenda->txtEndMinutes, "30");
    typeInto(agenda->txtComment, "Visite du chantier");
    // Nothing has been said so far, so the single message counted after the save can only come
    // from the save.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // Without an activity the save asks for one.
    QTest::mouseClick(agenda->cmdSave, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.last(), "Please select an Activity, then trys again.");
    // The refused save kept the typed hours and comment, so marking the activity is all that is
    // missing.
    clickCell(agenda->GridTaches, 0, 1);
    EXPECT_TRUE(agenda->activityMarked());

    QTest::mouseClick(agenda->CheckReUse, Qt::LeftButton);
    ASSERT_TRUE(agenda->ComboNoTimes->isVisibleTo(agenda));
    agenda->ComboNoTimes->setCurrentText("3");
    // Index 1 is the weekly repeat, as the question about consecutive weeks shows.
    agenda->ComboReUse->setCurrentIndex(1);
    // Drops the request for an activity, so that the question is the first and only message.
    messages.clear();
    QTest::mouseClick(agenda->cmdSave, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(),
              "Do you really want to make this addition for 3 consecutive weeks?");
    // Each week becomes a row of its own, so three weeks from 16 June give three rows.
    EXPECT_EQ(db->probe().count("TimeByDay", "ScheduledTime = 1 AND ActivityNumber = 'GP00001'"),
              3);
    const qint64 first =
        value("SELECT RecordID FROM TimeByDay WHERE ActivityDate = '2026-06-16'").toInteger();
    // After a repeated save the editor holds the first visit of the series, and saving again would
    // modify that row.
    EXPECT_EQ(agenda->editedRecordID(), first);
    EXPECT_EQ(agenda->cmdSave->text(), "&Modify");
    // The repeat choice is offered for a new entry and hidden once a stored one is being edited.
    EXPECT_FALSE(agenda->CheckReUse->isVisibleTo(agenda));
    // The three visits, between the free-time rows the server's clock gives them.
    int visits = 0;
    // Adds one for each row that comes from an entry; the free-time rows in between have a
    // negative source and add nothing.
    for (const ShownRow& r : agenda->list().shown())
        visits += r.source >= 0;
    EXPECT_EQ(visits, 3);

    // A fresh editor, so that the chart's double-click has something to bring back.
    QTest::mouseClick(agenda->cmdReset, Qt::LeftButton);
    // Zero means that no stored entry is in the editor, so a record ID found there later must come
    // from the double-click.
    EXPECT_EQ(agenda->editedRecordID(), 0);

    auto* chart = qobject_cast<FormCedule*>(
        host->ShowChildWindow(QString::fromLatin1(FormCedule::kWindowName)));
    ASSERT_TRUE(chart);
    chart->resize(900, 400);
    QApplication::processEvents();
    // While a chart is open, logging in again and taking over a role are refused.
    EXPECT_TRUE(core::IsFormLoaded(QStringLiteral("FormCedule")));
    EXPECT_TRUE(chart->windowTitle().startsWith("Schedule from  "))
        << chart->windowTitle().toStdString();
    EXPECT_EQ(chart->GantChart->first().date(), QDate(2026, 6, 14));
    EXPECT_EQ(chart->GantChart->last().date(), QDate(2026, 6, 21));

    const ScheduleChartModel& m = chart->model();
    ASSERT_EQ(m.topRows().size(), 1);
    // topRows and children hold indexes into rows(), so the tree is walked by looking each one up
    // in the same flat list.
    const int member = m.topRows()[0];
    EXPECT_EQ(m.rows()[member].caption, "Ann O'Neil");
    // The collapsed person row shows its summary bars.
    EXPECT_EQ(m.rows()[member].bars.size(), 3);
    QTreeWidget* tree = chart->GantChart->tree();
    // The person row is opened before the type row below it, since a leaf's bar can be clicked
    // only when both are open.
    tree->expandItem(chart->GantChart->itemOf(member));
    const int type = m.rows()[member].children[0];
    tree->expandItem(chart->GantChart->itemOf(type));
    QApplication::processEvents();
    // Once opened, the person row gives up its summary bars and the lanes below show the time
    // instead.
    EXPECT_TRUE(m.rows()[member].bars.isEmpty());
    const int leaf = m.rows()[type].children[0];
    EXPECT_EQ(m.rows()[leaf].caption, "Chantier [nord]");
    // The model keeps the bars of later weeks too: the chart shows 14 to 21 June, yet all three
    // visits are there.
    ASSERT_EQ(m.rows()[leaf].bars.size(), 3);
    // The bar is found by its record ID, because nothing here relies on the order of the bars.
    int shownBar = -1;
    for (int b = 0; b < m.rows()[leaf].bars.size(); ++b)
        if (m.rows()[leaf].bars[b].numberTag == first)
            shownBar = b;
    ASSERT_GE(shownBar, 0);
    EXPECT_EQ(m.rows()[leaf].bars[shownBar].start, QDateTime(QDate(2026, 6, 16), QTime(9, 0)));
    const QRect bar = chart->GantChart->barRect(leaf, shownBar);
    ASSERT_FALSE(bar.isNull());

    // The event goes to the viewport, in whose pixels barRect is measured.
    QTest::mouseDClick(chart->GantChart->view()->viewport(), Qt::LeftButton, {}, bar.center());
    QApplication::processEvents();
    // The entry is a planned one, so the agenda must be in its schedule view and not in the plain
    // agenda view.
    EXPECT_TRUE(agenda->CheckShowCedule->isChecked());
    EXPECT_FALSE(agenda->CheckShowAgenda->isChecked());
    EXPECT_EQ(agenda->editedRecordID(), first);
    EXPECT_EQ(agenda->txtStartDate->text(), "2026-06-16");
    EXPECT_EQ(agenda->txtStartHour->text(), "09");
    EXPECT_EQ(agenda->txtEndMinutes->text(), "30");
    EXPECT_EQ(agenda->txtComment->toPlainText(), "Visite du chantier");
    EXPECT_EQ(agenda->cmdSave->text(), "&Modify");
    EXPECT_TRUE(agenda->activityMarked());
    // A double-click begins with a press on the bar, which must not count as a move.
    EXPECT_FALSE(chart->chartChanged());
}

} // namespace

TEST_F(ScheduleScenario, TheAgendaListTellsPastRowsByTheServersClock)
{
    auto* agenda = qobject_cast<FormAgendaCedule*>(
        host->ShowChildWindow(QString::fromLatin1(FormAgendaCedule::kWindowName)));
    ASSERT_TRUE(agenda);
    agenda->activate();
    QApplication::processEvents();
    // The server's clock runs 400 days ahead of this computer's: an entry 200 days from this
    // computer's today is already past.
    core::Session().ServerClockBase = QDateTime::currentDateTime().addDays(400);
    // The base and the tick belong together: the tick marks the moment at which the server's clock
    // stood at the base.
    core::Session().ServerClockTick = core::TickCount();
    // The day lies between the two clocks, 200 days ahead of the computer's and 200 days behind
    // the server's, so each would give the opposite answer.
    const QDate day = QDate::currentDate().addDays(200);
    emit agenda->CalendarStart->clicked(day);
    typeInto(agenda->txtStartHour, "09");
    typeInto(agenda->txtStartMinutes, "00");
    typeInto(agenda->txtEndHour, "10");
    typeInto(agenda->txtEndMinutes, "00");
    typeInto(agenda->txtComment, "Rendez-vous");
    QTest::mouseClick(agenda->cmdSave, Qt::LeftButton);
    // In the plain agenda view the save goes through without an activity, unlike the schedule
    // entry of the first test.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(agenda->gridAgenda->rowCount(), 1);
    // This grey marks a past row, so finding it shows that the server's clock decided.
    EXPECT_EQ(agenda->gridAgenda->item(0, 0)->background().color(), QColor(224, 224, 224));
}
