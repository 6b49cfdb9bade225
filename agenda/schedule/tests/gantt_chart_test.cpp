// The chart's own gestures on a lane whose switches allow them: a bar drawn over an empty
// stretch and a bar erased with the Delete key, and the chart's defaults for a row that sets
// none of its switches. Offscreen, with the mouse and the keyboard.
#include "agenda/schedule/gantt_chart.h"
#include "agenda/schedule/schedule_chart_model.h"

#include <QApplication>
#include <QGraphicsView>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace quorvane::agenda;

namespace
{

// Shows one member with one activity and one planned bar, March 5 from 09:00 to 11:00, in a chart
// seven days wide. Tests send mouse events to the lanes' viewport and watch the chart's signals.
struct GanttChartGestures : ::testing::Test {
    void SetUp() override
    {
        MemberRecord m;
        m.contact = QStringLiteral("ACME QUORMEMBER ANN");
        m.firstName = QStringLiteral("Ann");
        m.memberName = QStringLiteral("Ann Doe");
        m.type = QStringLiteral("Projet");
        m.number = QStringLiteral("GP01");
        m.name = QStringLiteral("Chantier");
        m.colour = 255;
        model.setMembers({m});
        TimeRecord t;
        t.contact = m.contact;
        t.groupType = t.activityType = m.type;
        t.number = m.number;
        t.recordID = 7;
        t.start = QDateTime(QDate(2030, 3, 5), QTime(9, 0));
        t.minutes = 120;
        t.kind = 1;
        t.colour = 255;
        model.setTimes({t});
        model.build(ChartOptions{});
        // Only activity lanes carry a positive numberTag; the person and type rows above them do
        // not.
        for (int i = 0; i < model.rows().size(); ++i)
            if (model.rows()[i].numberTag > 0)
                leaf = i;
        ASSERT_GE(leaf, 0);
        chart.setModel(&model);
        chart.resize(900, 300);
        chart.show();
        // The tree's items have to exist before they are expanded or looked up by laneMiddle.
        chart.rebuildTree();
        chart.setRange(QDateTime(QDate(2030, 3, 3), QTime(0, 0)),
                       QDateTime(QDate(2030, 3, 10), QTime(0, 0)));
        chart.tree()->expandAll();
        // Lets the pending show and layout events run, since the tests read widths and rectangles
        // right away.
        QApplication::processEvents();
    }
    QWidget* lanes() const { return chart.view()->viewport(); }
    // visualItemRect() counts from the tree's viewport, which starts below its header, so the
    // header height is added to reach the same lane in the view beside it.
    int laneMiddle(int row) const
    {
        return chart.tree()->header()->height() +
               chart.tree()->visualItemRect(chart.itemOf(row)).center().y();
    }

    // Declared before the chart, which is given its address, so that it is destroyed after it.
    ScheduleChartModel model;
    GanttChart chart;
    int leaf = -1;
};

TEST_F(GanttChartGestures, ALaneThatAllowsItTakesADrawnBarOnHalfHours)
{
    // The fifth switch allows drawing and the sixth erasing; -1 leaves a switch to the chart's
    // default.
    model.setSwitches(leaf, {-1, 1, 1, 1, 1, 0});
    QSignalSpy drawn(&chart, &GanttChart::barDrawn);
    // Seven days fill the width, so column 0 is Sunday March 3, column 4 Thursday March 7 and
    // column 6 Saturday March 9.
    const int day = lanes()->width() / 7;
    const int y = laneMiddle(leaf);
    // From Thursday to Saturday of the week shown.
    QTest::mousePress(lanes(), Qt::LeftButton, {}, QPoint(4 * day + 2, y));
    QTest::mouseMove(lanes(), QPoint(5 * day, y));
    QTest::mouseRelease(lanes(), Qt::LeftButton, {}, QPoint(6 * day + 2, y));
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn[0][0].toInt(), leaf);
    const QDateTime start = drawn[0][1].toDateTime();
    const QDateTime end = drawn[0][2].toDateTime();
    EXPECT_EQ(start.date(), QDate(2030, 3, 7));
    EXPECT_EQ(end.date(), QDate(2030, 3, 9));
    // Neither term can be negative, so a sum of 0 means whole seconds and a minute of 0 or 30.
    EXPECT_EQ(start.time().second() + start.time().minute() % 30, 0);
    EXPECT_EQ(end.time().second() + end.time().minute() % 30, 0);
}

TEST_F(GanttChartGestures, ALaneThatAllowsItLetsTheDeleteKeyEraseThePressedBar)
{
    QSignalSpy erased(&chart, &GanttChart::barErased);
    const QRect bar = chart.barRect(leaf, 0);
    ASSERT_FALSE(bar.isNull());
    // No switch has been set yet, so the default applies and Delete must leave the bar alone.
    QTest::mouseClick(lanes(), Qt::LeftButton, {}, bar.center());
    QTest::keyClick(chart.view(), Qt::Key_Delete);
    EXPECT_TRUE(erased.isEmpty());

    // The bar is pressed again after the switch changes, as the key acts on the bar last pressed.
    model.setSwitches(leaf, {-1, 1, 1, 1, 0, 1});
    QTest::mouseClick(lanes(), Qt::LeftButton, {}, bar.center());
    QTest::keyClick(chart.view(), Qt::Key_Delete);
    ASSERT_EQ(erased.size(), 1);
    EXPECT_EQ(erased[0][0].toInt(), leaf);
    EXPECT_EQ(erased[0][1].toInt(), 0);
    // The key acts once, on the bar last pressed.
    QTest::keyClick(chart.view(), Qt::Key_Delete);
    EXPECT_EQ(erased.size(), 1);
}

TEST_F(GanttChartGestures, ARowThatSetsNoSwitchTakesTheChartsDefaults)
{
    model.setSwitches(leaf, {-1, -1, -1, -1, -1, -1});
    EXPECT_FALSE(chart.lineSwitch(leaf, GanttChart::HeadingCaption));
    EXPECT_TRUE(chart.lineSwitch(leaf, GanttChart::ResizeBars));
    EXPECT_TRUE(chart.lineSwitch(leaf, GanttChart::MoveBars));
    EXPECT_TRUE(chart.lineSwitch(leaf, GanttChart::CarryBars));
    EXPECT_FALSE(chart.lineSwitch(leaf, GanttChart::DrawBars));
    EXPECT_FALSE(chart.lineSwitch(leaf, GanttChart::EraseBars));

    // A press near a bar's right end stretches it.
    QSignalSpy resized(&chart, &GanttChart::barResized);
    const QRect bar = chart.barRect(leaf, 0);
    // Just inside the right edge, where a press takes hold of the end instead of the whole bar.
    const QPoint end(bar.right() - 1, bar.center().y());
    QTest::mousePress(lanes(), Qt::LeftButton, {}, end);
    // A fourteenth of the width is half a day, which would carry the end from 11:00 to about
    // 23:00. The checks ask only for a later end that lies whole half hours from the 09:00 start,
    // so they do not hang on exact pixels.
    QTest::mouseRelease(lanes(), Qt::LeftButton, {}, end + QPoint(lanes()->width() / 14, 0));
    ASSERT_EQ(resized.size(), 1);
    const QDateTime newEnd = resized[0][2].toDateTime();
    EXPECT_EQ(QDateTime(QDate(2030, 3, 5), QTime(9, 0)).secsTo(newEnd) % 1800, 0);
    EXPECT_GT(newEnd, QDateTime(QDate(2030, 3, 5), QTime(11, 0)));
}

} // namespace
