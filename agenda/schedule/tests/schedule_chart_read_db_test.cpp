// The schedule chart's time rows as the window reads them from the database: which rows come,
// what a bar takes from its row, and the order of the bars of one leaf (by day, then in the
// order the rows were added, whatever order the engine hands them over in). On both engines.
#include "agenda/schedule/form_cedule.h"
#include "agenda/tests/agenda_database_fixture.h"
#include "core/ui/window_registry.h"
#include "shared_windows/tests/test_window_host.h"

#include <QCheckBox>
#include <QTest>

using namespace quorvane;
using namespace quorvane::agenda;
using core::FieldValue;

namespace
{

class ScheduleChartRead : public test_support::AgendaDatabase
{
protected:
    void SetUp() override
    {
        AgendaDatabase::SetUp();
        addAnn();
        addAnnsProject(QStringLiteral("GP01"), QStringLiteral("Chantier"), 0);
        core::Windows().add(QString::fromLatin1(FormCedule::kWindowName),
                            [](core::WindowHost& h) -> QWidget* { return new FormCedule(h); });
    }
    void TearDown() override
    {
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::Windows().add(QString::fromLatin1(FormCedule::kWindowName), {});
        AgendaDatabase::TearDown();
    }

    // One time row of Ann's in the week the chart opens on; `start` without a time is untimed.
    void addTime(const char* day, const char* start, int minutes, int scheduled = 1,
                 int deleted = 0, double overtime = 0, double rate = 0, double amount = 0,
                 const char* contact = nullptr)
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TimeByDay (NoOrganisme, Deleted, AgendaItem, ScheduledTime, "
            "ContactNumber, ActivityNumber, ActivityType, ActivityDate, ActivityDateTime, "
            "PeriodStart, ActivityMinutes, Overtime, OvertimeRate, Amount, Description) VALUES "
            "('ACME', ?, 0, ?, ?, 'GP01', 'Projet', ?, ?, '2026-06-14', ?, ?, ?, ?, 'Visite')",
            {FieldValue(deleted), FieldValue(scheduled),
             FieldValue(contact ? QString::fromLatin1(contact) : person("ANN")),
             FieldValue(QString::fromLatin1(day)), FieldValue(QString::fromLatin1(start)),
             FieldValue(minutes), FieldValue(overtime), FieldValue(rate), FieldValue(amount)}))
            << db->probe().lastError().toStdString();
    }
    qint64 lastID() { return db->probe().value("SELECT MAX(RecordID) FROM TimeByDay").toInteger(); }
    const ScheduleChartModel& open()
    {
        host = std::make_unique<quorvane::testing::TestWindowHost>();
        chart = qobject_cast<FormCedule*>(
            host->ShowChildWindow(QString::fromLatin1(FormCedule::kWindowName)));
        EXPECT_TRUE(chart);
        return chart->model();
    }
    static int leaf(const ScheduleChartModel& m)
    {
        for (int i = 0; i < m.rows().size(); ++i)
            if (m.rows()[i].numberTag > 0)
                return i;
        return -1;
    }

    std::unique_ptr<quorvane::testing::TestWindowHost> host;
    FormCedule* chart = nullptr;
};

TEST_F(ScheduleChartRead, TheBarsOfALeafComeByDayThenInTheOrderTheRowsWereAdded)
{
    // Added out of day order: Thursday first, then two untimed rows of Wednesday, the later one
    // written with a lower-case contact number, then a timed one between them.
    addTime("2026-06-18", "2026-06-18", 60);
    const qint64 thursday = lastID();
    addTime("2026-06-17", "2026-06-17", 30);
    const qint64 first = lastID();
    addTime("2026-06-17", "2026-06-17 00:00:00", 45, 1, 0, 0, 0, 0, "acme quormember ann");
    const qint64 second = lastID();
    addTime("2026-06-17", "2026-06-17 13:00:00", 60);
    const qint64 timed = lastID();
    const ScheduleChartModel& m = open();
    const int row = leaf(m);
    ASSERT_GE(row, 0);
    const QList<ChartBar>& bars = m.rows()[row].bars;
    ASSERT_EQ(bars.size(), 4);
    const auto at = [](int day, int hour, int minute) {
        return QDateTime(QDate(2026, 6, day), QTime(hour, minute));
    };
    struct Expected {
        qint64 id;
        QDateTime start;
        QDateTime end;
    };
    const Expected expected[] = {{first, at(17, 8, 0), at(17, 8, 30)},
                                 {second, at(17, 8, 30), at(17, 9, 15)},
                                 {timed, at(17, 13, 0), at(17, 14, 0)},
                                 {thursday, at(18, 8, 0), at(18, 9, 0)}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bars[i].numberTag, expected[i].id);
        EXPECT_EQ(bars[i].start, expected[i].start);
        EXPECT_EQ(bars[i].end, expected[i].end);
    }
}

TEST_F(ScheduleChartRead, ABarTakesItsTextColourAndKindFromItsRowAndDeletedRowsStayOut)
{
    addTime("2026-06-17", "2026-06-17 09:00:00", 120, 1, 0, 2, 1.5, 40);
    const qint64 planned = lastID();
    addTime("2026-06-17", "2026-06-17 11:00:00", 60, 0);
    const qint64 worked = lastID();
    addTime("2026-06-17", "2026-06-17 14:00:00", 60, 1, 1);
    const ScheduleChartModel& m = open();
    EXPECT_EQ(m.timeCount(), 2);
    const int row = leaf(m);
    ASSERT_GE(row, 0);
    // Planned time only, as the window opens.
    ASSERT_EQ(m.rows()[row].bars.size(), 1);
    const ChartBar& bar = m.rows()[row].bars[0];
    EXPECT_EQ(bar.numberTag, planned);
    EXPECT_EQ(bar.textTag, ScheduleChartModel::BarText(40, 2, 1.5, QStringLiteral("Visite")));
    EXPECT_TRUE(bar.textTag.contains(QLatin1String("$3=Visite")));
    // A colour of 0 is drawn in the chart's own.
    EXPECT_EQ(bar.colour, ScheduleChartModel::kDefaultColour);
    EXPECT_EQ(bar.inset1, 6);

    QTest::mouseClick(chart->CheckShowTimeWorked, Qt::LeftButton);
    const QList<ChartBar>& both = chart->model().rows()[row].bars;
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[1].numberTag, -worked);
    EXPECT_EQ(both[1].inset2, 6);
    EXPECT_TRUE(both[1].textTag.endsWith(QLatin1String("$0=Visite")));
}

// Only rows of the team's live activities come, matched on the number without regard to case,
// each with its activity's colour: not those of a grouping, of a number no activity has, of
// another team's activity or of no number at all.
TEST_F(ScheduleChartRead, OnlyRowsOfTheTeamsActivitiesComeWithTheirColour)
{
    addAnnsProject(QStringLiteral("GP04"), QStringLiteral("Atelier"), 255);
    auto& p = db->probe();
    ASSERT_TRUE(p.exec("INSERT INTO Groups (NoOrganisme, GroupNumber, IsGrouping, GroupType, "
                       "GroupName, GroupColor, Obsolete) VALUES ('ACME', 'GP02', 1, 'Projet', "
                       "'Regroupement', 7, 0), ('OTHER', 'GP03', 0, 'Projet', 'Ailleurs', 7, 0)"));
    const auto row = [&](const char* activity) {
        ASSERT_TRUE(p.exec(
            "INSERT INTO TimeByDay (NoOrganisme, Deleted, AgendaItem, ScheduledTime, "
            "ContactNumber, ActivityNumber, ActivityType, ActivityDate, ActivityDateTime, "
            "PeriodStart, ActivityMinutes, Description) VALUES ('ACME', 0, 0, 1, ?, ?, 'Projet', "
            "'2026-06-17', '2026-06-17 09:00:00', '2026-06-14', 60, 'Visite')",
            {FieldValue(person("ANN")),
             activity ? FieldValue(QString::fromLatin1(activity)) : FieldValue::null()}))
            << p.lastError().toStdString();
    };
    for (const char* activity : {"GP01", "gp04", "GP04", "GP02", "GP03", "GP09"})
        row(activity);
    row(nullptr);
    const ScheduleChartModel& m = open();
    EXPECT_EQ(m.timeCount(), 3);
    QList<int> colours;
    for (const ChartRow& r : m.rows())
        if (r.numberTag > 0)
            for (const ChartBar& b : r.bars)
                colours << b.colour;
    std::sort(colours.begin(), colours.end());
    EXPECT_EQ(colours, (QList<int>{255, ScheduleChartModel::kDefaultColour}));
}

} // namespace
