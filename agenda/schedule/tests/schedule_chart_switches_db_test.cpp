// What the lanes of the schedule chart let a person do with the mouse, row by row: person rows
// written in bold, leaf bars moved, carried to another activity and stretched, summary bars left
// where they are, and no bar drawn or erased by hand. Offscreen, through the real chart, on
// both engines.
#include "agenda/schedule/form_cedule.h"
#include "agenda/schedule/gantt_chart.h"
#include "agenda/tests/agenda_database_fixture.h"
#include "core/ui/window_registry.h"
#include "shared_windows/tests/test_window_host.h"

#include <QGraphicsView>
#include <QHeaderView>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace quorvane;
using namespace quorvane::agenda;
using core::FieldValue;

namespace
{

// Each test starts from one person, two activities and one stored two-hour entry. It opens the
// chart through the window registry, sends mouse events to the lanes' viewport, and reads the
// outcome from the chart's model and the recorded messages. Rows are looked up by caption and bars
// by their rectangle on screen, so a test depends on neither row numbers nor the exact layout.
// SetUp needs the base's database before it can insert or open anything, and TearDown destroys the
// window before the base is torn down.
class ScheduleChartSwitches : public test_support::AgendaDatabase
{
protected:
    void SetUp() override
    {
        AgendaDatabase::SetUp();
        addAnn();
        // The two colours differ so that a bar's colour tells which activity it belongs to: 65280
        // is what a bar must show after it is carried to GP02.
        addAnnsProject(QStringLiteral("GP01"), QStringLiteral("Chantier"), 255);
        addAnnsProject(QStringLiteral("GP02"), QStringLiteral("Bureau"), 65280);
        // Wednesday 09:00 to 11:00 on the site, in the week that the chart opens on.
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TimeByDay (NoOrganisme, Deleted, AgendaItem, ScheduledTime, "
            "ContactNumber, ActivityNumber, ActivityType, ActivityDate, ActivityDateTime, "
            "PeriodStart, ActivityMinutes, Description) VALUES ('ACME', 0, 0, 1, ?, 'GP01', "
            "'Projet', '2026-06-17', '2026-06-17 09:00:00', '2026-06-14', 120, 'Visite')",
            {FieldValue(person("ANN"))}))
            << db->probe().lastError().toStdString();
        // The factory has to be in the registry before ShowChildWindow asks for the window by
        // name.
        core::Windows().add(QString::fromLatin1(FormCedule::kWindowName),
                            [](core::WindowHost& h) -> QWidget* { return new FormCedule(h); });
        host = std::make_unique<quorvane::testing::TestWindowHost>();
        chart = qobject_cast<FormCedule*>(
            host->ShowChildWindow(QString::fromLatin1(FormCedule::kWindowName)));
        // A fatal failure in SetUp keeps the test body from running, so the tests use chart
        // without checking it again.
        ASSERT_TRUE(chart);
        // Pixel positions are taken from the laid-out window, so the size is set and the pending
        // events are handled before a test measures anything.
        chart->resize(1000, 420);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes first, while the database still stands. Deletions put off with
        // deleteLater wait for an event loop that a test does not run, so they are delivered by
        // hand. The empty factory then takes the place of the one registered in SetUp.
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::Windows().add(QString::fromLatin1(FormCedule::kWindowName), {});
        AgendaDatabase::TearDown();
    }

    const ScheduleChartModel& model() const { return chart->model(); }
    GanttChart* gantt() const { return chart->GantChart; }
    QWidget* lanes() const { return gantt()->view()->viewport(); }

    void expandAll()
    {
        gantt()->tree()->expandAll();
        QApplication::processEvents();
    }
    // The row of the tree with that caption.
    int rowCaptioned(const QString& caption) const
    {
        // Gives the first match, or -1 when no row has the caption. The index holds for the
        // present arrangement only, so it is looked up again after a switch between person and
        // activity.
        for (int i = 0; i < model().rows().size(); ++i)
            if (model().rows()[i].caption == caption)
                return i;
        return -1;
    }
    int laneMiddle(int row) const
    {
        // visualItemRect counts from below the tree's header while the lanes count from the top,
        // so the header's height is added: a header of 24 and a row centred at 30 give 54. The row
        // must be on show, since an item under a collapsed parent has no rectangle.
        return gantt()->tree()->header()->height() +
               gantt()->tree()->visualItemRect(gantt()->itemOf(row)).center().y();
    }
    // One day of the week shown, in pixels of the lanes.
    int dayWidth() const { return lanes()->width() / 7; }
    bool bold(int row) const { return gantt()->itemOf(row)->font(0).bold(); }

    void drag(const QPoint& from, const QPoint& to)
    {
        // The pointer passes through a halfway point, so the chart sees it travel with the button
        // down before it reaches the target. Pending events are handled after the release, so
        // callers read the final state of the model.
        QTest::mousePress(lanes(), Qt::LeftButton, {}, from);
        QTest::mouseMove(lanes(), (from + to) / 2);
        QTest::mouseMove(lanes(), to);
        QTest::mouseRelease(lanes(), Qt::LeftButton, {}, to);
        QApplication::processEvents();
    }

    std::unique_ptr<quorvane::testing::TestWindowHost> host;
    FormCedule* chart = nullptr;
};

// The second half goes through every row of the by-activity arrangement, so a person's lane there
// is held to plain type as well.
TEST_F(ScheduleChartSwitches, PersonRowsAloneAreWrittenInBold)
{
    const int ann = rowCaptioned("Ann O'Neil");
    ASSERT_GE(ann, 0);
    EXPECT_TRUE(bold(ann));
    // The tree can stay collapsed here: the font is read from the item, whether or not its row is
    // on show.
    EXPECT_FALSE(bold(rowCaptioned("Projet")));
    EXPECT_FALSE(bold(rowCaptioned("Chantier")));

    QTest::mouseClick(chart->OptionByActivity, Qt::LeftButton);
    // Proves that the click really switched the arrangement; otherwise the loop would look at the
    // by-person rows.
    ASSERT_FALSE(chart->OptionByPerson->isChecked());
    for (int i = 0; i < model().rows().size(); ++i)
        EXPECT_FALSE(bold(i)) << model().rows()[i].caption.toStdString();
}

TEST_F(ScheduleChartSwitches, ALeafBarMovesAlongItsLaneAndOntoAnotherActivity)
{
    expandAll();
    const int site = rowCaptioned("Chantier");
    const int office = rowCaptioned("Bureau");
    ASSERT_EQ(model().rows()[site].bars.size(), 1);
    const QRect bar = gantt()->barRect(site, 0);
    ASSERT_FALSE(bar.isNull());

    // A day later on the same lane, its start on a half hour, its length kept.
    drag(bar.center(), bar.center() + QPoint(dayWidth(), 0));
    ASSERT_EQ(model().rows()[site].bars.size(), 1);
    // This refers into the model's own list, so it is read before the next drag changes that list.
    const ChartBar& moved = model().rows()[site].bars[0];
    EXPECT_EQ(moved.start.date(), QDate(2026, 6, 18));
    // A drag in whole pixels cannot hit 09:00 exactly. With lanes 706 pixels wide, dayWidth gives
    // 100 where a day really takes 100.86, so the bar falls about 12 minutes short before it is
    // set on a half hour. One hour either way covers this.
    EXPECT_LE(std::abs(moved.start.secsTo(QDateTime(QDate(2026, 6, 18), QTime(9, 0)))), 3600);
    EXPECT_EQ(moved.start.time().minute() % 30, 0);
    EXPECT_EQ(moved.start.secsTo(moved.end), 7200);
    EXPECT_TRUE(chart->chartChanged());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // Down onto the office lane: it takes that activity's colour.
    const QRect again = gantt()->barRect(site, 0);
    // The rectangle was read again because the first drag moved the bar. Keeping x unchanged makes
    // this a change of lane only.
    drag(again.center(), QPoint(again.center().x(), laneMiddle(office)));
    EXPECT_TRUE(model().rows()[site].bars.isEmpty());
    ASSERT_EQ(model().rows()[office].bars.size(), 1);
    EXPECT_EQ(model().rows()[office].bars[0].colour, 65280);
}

TEST_F(ScheduleChartSwitches, ALeafBarCarriedOntoATypeRowStaysWithTheHint)
{
    expandAll();
    const int site = rowCaptioned("Chantier");
    const QRect bar = gantt()->barRect(site, 0);
    ASSERT_FALSE(bar.isNull());
    drag(bar.center(), QPoint(bar.center().x(), laneMiddle(rowCaptioned("Projet"))));
    // A refused drop is told once, and the checks below show that the bar keeps its lane and its
    // start and that nothing counts as changed.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("To modify the Schedule")) << messages[0].toStdString();
    ASSERT_EQ(model().rows()[site].bars.size(), 1);
    EXPECT_EQ(model().rows()[site].bars[0].start, QDateTime(QDate(2026, 6, 17), QTime(9, 0)));
    EXPECT_FALSE(chart->chartChanged());
}

TEST_F(ScheduleChartSwitches, SummaryBarsOfAPersonRowCannotBeMovedOrStretched)
{
    const int ann = rowCaptioned("Ann O'Neil");
    ASSERT_EQ(model().rows()[ann].bars.size(), 1);
    // A copy and not a reference, so that the comparison after the drags is with the old times.
    const ChartBar before = model().rows()[ann].bars[0];
    const QRect bar = gantt()->barRect(ann, 0);
    ASSERT_FALSE(bar.isNull());

    // The first drag takes the bar by its middle, as a move would, and the second by its last
    // pixels, as a stretch would. The second can use the same rectangle only because the first
    // must leave the bar in place.
    drag(bar.center(), bar.center() + QPoint(dayWidth(), 0));
    drag(QPoint(bar.right() - 1, bar.center().y()),
         QPoint(bar.right() + dayWidth(), bar.center().y()));
    ASSERT_EQ(model().rows()[ann].bars.size(), 1);
    EXPECT_EQ(model().rows()[ann].bars[0].start, before.start);
    EXPECT_EQ(model().rows()[ann].bars[0].end, before.end);
    EXPECT_FALSE(chart->chartChanged());
    // Unlike a leaf bar dropped on a type row, a summary bar stays put without a message.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(ScheduleChartSwitches, ALeafBarStretchedByItsEndByPersonButMovedByActivity)
{
    expandAll();
    const int site = rowCaptioned("Chantier");
    QRect bar = gantt()->barRect(site, 0);
    ASSERT_FALSE(bar.isNull());
    // An eighth of a day is three hours, so the end goes from 11:00 to about 14:00. The grip is
    // one pixel inside the right edge, so that the press still lands on the bar.
    drag(QPoint(bar.right() - 1, bar.center().y()),
         QPoint(bar.right() - 1 + dayWidth() / 8, bar.center().y()));
    const ChartBar& stretched = model().rows()[site].bars[0];
    EXPECT_EQ(stretched.start, QDateTime(QDate(2026, 6, 17), QTime(9, 0)));
    EXPECT_GT(stretched.start.secsTo(stretched.end), 7200);
    EXPECT_EQ(stretched.start.secsTo(stretched.end) % 1800, 0);
    EXPECT_TRUE(chart->chartChanged());

    // By activity the person's lane keeps its bars' lengths: the same drag moves the bar.
    QTest::mouseClick(chart->OptionByActivity, Qt::LeftButton);
    // The switch arranges the rows anew, so the tree is opened again and Ann's row is looked up
    // afresh.
    expandAll();
    const int ann = rowCaptioned("Ann O'Neil");
    ASSERT_GT(model().rows()[ann].numberTag, 0);
    ASSERT_EQ(model().rows()[ann].bars.size(), 1);
    bar = gantt()->barRect(ann, 0);
    drag(QPoint(bar.right() - 1, bar.center().y()),
         QPoint(bar.right() - 1 + dayWidth() / 8, bar.center().y()));
    const ChartBar& moved = model().rows()[ann].bars[0];
    EXPECT_GT(moved.start, QDateTime(QDate(2026, 6, 17), QTime(9, 0)));
    // Two hours again, although the bar was stretched above: the stretch made by person did not
    // outlast the switch, and this drag changed the start without the length.
    EXPECT_EQ(moved.start.secsTo(moved.end), 7200);
}

TEST_F(ScheduleChartSwitches, NoBarIsDrawnOrErasedByHand)
{
    expandAll();
    const int site = rowCaptioned("Chantier");
    const int office = rowCaptioned("Bureau");
    const int y = laneMiddle(office);
    // Two days' width across a lane without bars, the gesture that would draw one if the chart
    // allowed it.
    drag(QPoint(dayWidth(), y), QPoint(3 * dayWidth(), y));
    EXPECT_TRUE(model().rows()[office].bars.isEmpty());

    const QRect bar = gantt()->barRect(site, 0);
    // The bar is clicked before Delete is pressed, so that the key would have a bar to act on.
    QTest::mouseClick(lanes(), Qt::LeftButton, {}, bar.center());
    QTest::keyClick(gantt()->view(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(model().rows()[site].bars.size(), 1);
    EXPECT_FALSE(chart->chartChanged());
}

} // namespace
