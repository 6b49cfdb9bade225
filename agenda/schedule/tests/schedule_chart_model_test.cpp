// The schedule chart's rows and bars without a screen: the tree by person and by activity
// type, untimed entries stacking from 08:00, bar texts, summary bars and the "!" types, keys
// that read back whatever the activity's name holds, tooltips and conflicts.
#include "agenda/schedule/schedule_chart_model.h"
#include "core/testing/case_rows.h"

#include <gtest/gtest.h>

using namespace quorvane::agenda;

namespace
{

// The default colour also shows up in the tree: a leaf row carries it as its numberTag.
MemberRecord member(const char* contact, const char* first, const char* type, const char* number,
                    const char* name, int colour = 255)
{
    MemberRecord m;
    m.contact = QString::fromUtf8(contact);
    m.firstName = QString::fromUtf8(first);
    m.memberName = QString::fromUtf8(first) + QStringLiteral(" Doe");
    m.type = QString::fromUtf8(type);
    m.number = QString::fromUtf8(number);
    m.name = QString::fromUtf8(name);
    m.colour = colour;
    return m;
}

// A start at exactly midnight marks the entry as untimed, so a test cannot make a timed entry at
// 00:00 with this. Kind 1 is planned time and 0 is worked time.
TimeRecord time(const char* contact, const char* type, const char* number, qint64 id,
                const QDateTime& start, double minutes, int kind = 1)
{
    TimeRecord t;
    t.contact = QString::fromUtf8(contact);
    t.groupType = t.activityType = QString::fromUtf8(type);
    t.number = QString::fromUtf8(number);
    t.recordID = id;
    t.start = start;
    t.untimed = start.time() == QTime(0, 0);
    t.minutes = minutes;
    t.kind = kind;
    t.colour = 255;
    return t;
}

// A moment in March 2030, the month all these tests share.
QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2030, 3, day), QTime(hour, minute));
}

// Rows of the tree by person: member, type, activity.
struct PersonChart : ::testing::Test {
    void SetUp() override
    {
        model.setMembers({member("ACME QUORMEMBER ANN", "Ann", "Projet", "GP01", "Chantier"),
                          member("ACME QUORMEMBER ANN", "Ann", "!Interne", "GP02", "Pause")});
    }
    // Finds the first leaf whose key holds the activity number. It returns -1 when there is none,
    // and the tests index rows() with the result directly, so the number must belong to a listed
    // activity and build() must have run.
    int leafOf(const char* number) const
    {
        for (int i = 0; i < model.rows().size(); ++i)
            if (model.rows()[i].numberTag > 0 &&
                ScheduleChartModel::ActivityOfKey(model.rows()[i].textTag) == QLatin1String(number))
                return i;
        return -1;
    }
    ScheduleChartModel model;
    ChartOptions options;
};

// The second entry's expected bar is stored beside the input, and PrintTo makes a failing case
// show its name.
struct StackRow {
    const char* name;
    // Two entries of one leaf on March 4: start of each (00:00 is untimed) and minutes.
    QTime firstStart;
    int firstMinutes;
    QTime secondStart;
    int secondMinutes;
    QTime secondBarStart;
    QTime secondBarEnd;
    friend void PrintTo(const StackRow& r, std::ostream* os) { *os << r.name; }
};

// In the first case the 60 minutes fill 08:00 to 09:00, so the next 30 run from 09:00 to 09:30. In
// the second, 13:00 plus 60 minutes puts the untimed entry at 14:00. In the third, the given 10:15
// wins over the free 09:00.
const StackRow kStackRows[] = {
    {"UntimedAfterUntimed", QTime(0, 0), 60, QTime(0, 0), 30, QTime(9, 0), QTime(9, 30)},
    {"UntimedAfterTimed", QTime(13, 0), 60, QTime(0, 0), 30, QTime(14, 0), QTime(14, 30)},
    {"TimedKeepsItsStart", QTime(0, 0), 60, QTime(10, 15), 45, QTime(10, 15), QTime(11, 0)},
};

// PersonChart is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class UntimedStacking : public PersonChart, public ::testing::WithParamInterface<StackRow>
{
};

TEST_P(UntimedStacking, FollowsThePreviousEndOfTheSameDayElseStartsAtEight)
{
    const StackRow& r = GetParam();
    model.setTimes({time("ACME QUORMEMBER ANN", "Projet", "GP01", 1,
                         QDateTime(QDate(2030, 3, 4), r.firstStart), r.firstMinutes),
                    time("ACME QUORMEMBER ANN", "Projet", "GP01", 2,
                         QDateTime(QDate(2030, 3, 4), r.secondStart), r.secondMinutes)});
    model.build(options);
    const QList<ChartBar>& bars = model.rows()[leafOf("GP01")].bars;
    ASSERT_EQ(bars.size(), 2);
    // Only an untimed first entry is moved to 08:00; a timed one keeps its own start.
    if (r.firstStart == QTime(0, 0)) {
        EXPECT_EQ(bars[0].start.time(), QTime(8, 0));
    }
    EXPECT_EQ(bars[1].start.time(), r.secondBarStart);
    EXPECT_EQ(bars[1].end.time(), r.secondBarEnd);
}
QUORVANE_CASE_ROWS(UntimedStacking, kStackRows);

TEST_F(PersonChart, AnUntimedEntryOnALaterDayStartsAtEightAgain)
{
    // The first entry ends at 20:00 on March 4. Had stacking carried over to the next day, the
    // second would not start at 08:00.
    model.setTimes({time("ACME QUORMEMBER ANN", "Projet", "GP01", 1, at(4, 16), 240),
                    time("ACME QUORMEMBER ANN", "Projet", "GP01", 2, at(5, 0), 30)});
    model.build(options);
    EXPECT_EQ(model.rows()[leafOf("GP01")].bars[1].start, at(5, 8));
}

TEST_F(PersonChart, TreeByPersonHasItsThreeLevelsAndCollapsedParentsCarrySummaries)
{
    // Entry 7 is planned, 8 is worked, and 9 is planned under a type starting with "!", so each
    // summary rule below has an entry that shows it.
    model.setTimes({time("ACME QUORMEMBER ANN", "Projet", "GP01", 7, at(4, 9), 60),
                    time("ACME QUORMEMBER ANN", "Projet", "GP01", 8, at(4, 11), 60, 0),
                    time("ACME QUORMEMBER ANN", "!Interne", "GP02", 9, at(4, 13), 30)});
    options.showWorked = true;
    model.build(options);
    // Members sort by name, then type: "!Interne" before "Projet".
    ASSERT_EQ(model.topRows().size(), 1);
    const ChartRow& person = model.rows()[model.topRows()[0]];
    EXPECT_EQ(person.caption, "Ann Doe");
    // The numberTag tells the levels apart: -1 for a person, 0 for a type and a positive number
    // for an activity.
    EXPECT_EQ(person.numberTag, -1);
    ASSERT_EQ(person.children.size(), 2);
    EXPECT_EQ(model.rows()[person.children[0]].caption, "!Interne");
    EXPECT_EQ(model.rows()[person.children[0]].numberTag, 0);
    const ChartRow& leaf = model.rows()[leafOf("GP01")];
    EXPECT_EQ(leaf.numberTag, 255);
    ASSERT_EQ(leaf.bars.size(), 2);
    // A bar's numberTag is its record ID, negated for worked time: entry 7 gives 7 and entry 8
    // gives -8.
    EXPECT_EQ(leaf.bars[0].numberTag, 7);
    EXPECT_EQ(leaf.bars[0].inset1, 6);
    EXPECT_EQ(leaf.bars[1].numberTag, -8);
    EXPECT_EQ(leaf.bars[1].inset2, 6);
    // The "!" type draws its leaf bar but gives its parents no summary.
    EXPECT_EQ(model.rows()[leafOf("GP02")].bars.size(), 1);
    EXPECT_TRUE(model.rows()[person.children[0]].bars.isEmpty());
    // Three entries but two summaries, because the "!" entry is left out.
    ASSERT_EQ(person.bars.size(), 2);
    // While worked time is shown, the planned summary has the tag -1 instead of its record's ID,
    // and a colour and style of its own; the worked one keeps its key.
    EXPECT_EQ(person.bars[0].numberTag, -1);
    EXPECT_EQ(person.bars[0].colour, ScheduleChartModel::kPlannedSummaryColour);
    EXPECT_EQ(person.bars[0].style, 3);
    EXPECT_EQ(person.bars[1].numberTag, -8);
    EXPECT_EQ(person.bars[1].colour, ScheduleChartModel::kDefaultColour);

    // Expanding drops the summaries; collapsing copies the planned bar with its own key, so
    // that it opens its entry, and still skips the "!" type.
    const int top = model.topRows()[0];
    model.expand(top);
    EXPECT_TRUE(model.rows()[top].bars.isEmpty());
    // Hiding worked time removes entry 8 from the summaries, which leaves the planned bar alone.
    options.showWorked = false;
    model.collapse(top, options);
    ASSERT_EQ(model.rows()[top].bars.size(), 1);
    EXPECT_EQ(model.rows()[top].bars[0].numberTag, 7);
}

TEST_F(PersonChart, RefreshDrawsTheSameBarsFromTheKeysTheRowsCarry)
{
    model.setTimes({time("ACME QUORMEMBER ANN", "Projet", "GP01", 7, at(4, 9), 60)});
    model.build(options);
    // The times change without a new build(), so refresh() has to find the rows for both entries
    // in the existing tree.
    model.setTimes({time("ACME QUORMEMBER ANN", "Projet", "GP01", 7, at(4, 9), 60),
                    time("ACME QUORMEMBER ANN", "Projet", "GP01", 12, at(6, 9), 90)});
    model.refresh(options);
    EXPECT_EQ(model.rows()[leafOf("GP01")].bars.size(), 2);
    // A second refresh must replace the bars; appending them would give 4.
    model.refresh(options);
    EXPECT_EQ(model.rows()[leafOf("GP01")].bars.size(), 2);
}

TEST_F(PersonChart, NoMemberNoTimeAndHiddenMembersGiveNoRows)
{
    ScheduleChartModel empty;
    empty.build(options);
    EXPECT_TRUE(empty.rows().isEmpty());
    MemberRecord noUser = member("ACME QUORMEMBER X", "", "Projet", "GP01", "Chantier");
    MemberRecord hidden = member("ACME QUORMEMBER BOB", "Bob", "Projet", "GP01", "Chantier");
    // The current user set below is "ANN", the opening letters of this longer ID, so a plain
    // substring search would wrongly list the member.
    hidden.viewers = QStringLiteral("ANNETTE");
    MemberRecord finished = member("ACME QUORMEMBER CID", "Cid", "Projet", "GP03", "Fini");
    finished.obsolete = true;
    model.setMembers({noUser, hidden, finished});
    options.currentUser = QStringLiteral("ANN");
    model.build(options);
    // A viewer list naming a longer ID that contains the user's does not list the member.
    EXPECT_TRUE(model.rows().isEmpty());
    // Brings back the finished activity only, hence one top row; the flag does not lift the viewer
    // list.
    options.includeObsolete = true;
    model.build(options);
    EXPECT_EQ(model.topRows().size(), 1);
}

// With byPerson off the levels run type, activity, member. The caption gets a prefix in the chosen
// language, while textTag keeps the type as stored, so code that needs the type should read the
// tag.
TEST(ScheduleTreeByActivity, TypeRowsCarryTheBareTypeAndInsetsDependOnBothKinds)
{
    ScheduleChartModel model;
    model.setMembers({member("ACME QUORMEMBER ANN", "Ann", "Projet", "GP01", "Chantier"),
                      member("ACME QUORMEMBER BOB", "Bob", "Projet", "GP01", "Chantier")});
    // Both entries belong to the second member and cover the same hour, one planned and one
    // worked, so their bars would coincide without the insets.
    model.setTimes({time("ACME QUORMEMBER BOB", "Projet", "GP01", 3, at(4, 9), 60),
                    time("ACME QUORMEMBER BOB", "Projet", "GP01", 4, at(4, 9), 60, 0)});
    ChartOptions o;
    o.byPerson = false;
    o.english = true;
    o.showWorked = true;
    model.build(o);
    ASSERT_EQ(model.topRows().size(), 1);
    const ChartRow& type = model.rows()[model.topRows()[0]];
    EXPECT_EQ(type.caption, "Activity Type - Projet");
    EXPECT_EQ(type.textTag, "Projet");
    const ChartRow& activity = model.rows()[type.children[0]];
    EXPECT_EQ(activity.caption, "Activity - Chantier");
    EXPECT_EQ(activity.numberTag, -1);
    ASSERT_EQ(activity.children.size(), 2);
    const ChartRow& bob = model.rows()[activity.children[1]];
    ASSERT_EQ(bob.bars.size(), 2);
    EXPECT_EQ(bob.bars[0].inset1, 6);
    EXPECT_EQ(bob.bars[1].inset2, 6);
    // In this tree the summaries stop at the activity row; the type row above it gets none.
    EXPECT_TRUE(type.bars.isEmpty());
    EXPECT_EQ(activity.bars.size(), 2);
    // With no worked bar beside it, the planned bar of this tree gives up its inset and goes from
    // 6 back to 0.
    o.showWorked = false;
    model.refresh(o);
    EXPECT_EQ(model.rows()[activity.children[1]].bars[0].inset1, 0);
}

TEST(ScheduleRowKeys, BracketsOfAnActivityNameDoNotBreakTheContactReadBack)
{
    // The name mixes paired, reversed and unclosed brackets, as the contact is itself read back by
    // means of a bracket in the key.
    const MemberRecord m =
        member("ACME QUORMEMBER ANN", "Ann", "Projet", "GP01", "Phase [2] ]final[");
    const QString key = ScheduleChartModel::RowKey(m);
    EXPECT_EQ(ScheduleChartModel::ActivityOfKey(key), "GP01");
    EXPECT_EQ(ScheduleChartModel::ContactOfKey(key), "ACME QUORMEMBER ANN");
    // Without a bracket the whole text comes back as the contact, whereas a bare number with
    // nothing after it gives no activity.
    EXPECT_EQ(ScheduleChartModel::ContactOfKey(QStringLiteral("GP01 no bracket")),
              "GP01 no bracket");
    EXPECT_EQ(ScheduleChartModel::ActivityOfKey(QStringLiteral("GP01")), "");
}

struct BarTextRow {
    const char* name;
    double overtime;
    double rate;
    const char* code;
    friend void PrintTo(const BarTextRow& r, std::ostream* os) { *os << r.name; }
};
// The rate counts only when there is overtime: 0 overtime at 1.5 gives "$0=", but 1 at 1.5 gives
// "$3=". A rate other than 1, 1.5 or 2 falls back to "$0=".
const BarTextRow kBarTextRows[] = {
    {"Plain", 0, 1.5, "$0="}, {"RateOne", 1, 1, "$2="},   {"RateOneAndAHalf", 1, 1.5, "$3="},
    {"RateTwo", 1, 2, "$4="}, {"OtherRate", 1, 3, "$0="},
};
class BarTexts : public ::testing::TestWithParam<BarTextRow>
{
};
TEST_P(BarTexts, AmountRateCodeAndDescription)
{
    // The text is the amount, the rate code and then the description. Only its two ends are
    // checked, which leaves the decimals of the amount open.
    const QString t =
        ScheduleChartModel::BarText(40, GetParam().overtime, GetParam().rate, "Visite");
    EXPECT_TRUE(t.endsWith(QString::fromLatin1(GetParam().code) + "Visite")) << t.toStdString();
    EXPECT_TRUE(t.startsWith("40")) << t.toStdString();
}
QUORVANE_CASE_ROWS(BarTexts, kBarTextRows);

TEST(ScheduleTooltips, ShowTypeNameDescriptionStartAndLength)
{
    ScheduleChartModel model;
    model.setMembers({member("ACME QUORMEMBER ANN", "Ann", "Projet", "GP01", "Chantier")});
    model.setTimes({time("ACME QUORMEMBER ANN", "Projet", "GP01", 3, at(4, 9), 60)});
    model.build(ChartOptions{});
    int leaf = -1;
    for (int i = 0; i < model.rows().size(); ++i)
        if (model.rows()[i].numberTag > 0)
            leaf = i;
    ASSERT_GE(leaf, 0);
    // Made by hand and never added to the row: the tooltip takes the type and name from the leaf,
    // and the description and times from the bar passed in.
    ChartBar bar;
    bar.start = at(4, 9);
    bar.end = at(5, 11, 30);
    // Only "Visite" is to be shown: what comes before the description and what follows the "!" are
    // both dropped.
    bar.textTag = QStringLiteral("12.00$0=Visite!du chantier");
    // From March 4 at 09:00 to March 5 at 11:30 is 26 h 30, written as one day and 02h30. The day
    // mark is "j" in English too.
    EXPECT_EQ(model.tooltip(leaf, bar, false),
              " Projet - Chantier - Visite - Starting on 2030-03-04 at 09:00 for 1j02h30 ");
    // Under a day the day part disappears, so 45 minutes read 00h45.
    bar.end = at(4, 9, 45);
    EXPECT_EQ(model.tooltip(leaf, bar, true),
              " Projet - Chantier - Visite - Débutant le 2030-03-04 à 09:00 pour 00h45 ");
}

TEST(ScheduleConflicts, OnlyFutureOverlapsWhileWorkedTimeIsHidden)
{
    ScheduleChartModel model;
    model.setMembers({member("ACME QUORMEMBER ANN", "Ann", "Projet", "GP01", "Chantier")});
    // Two overlapping pairs, on March 4 and March 2. With now at March 3, 12:00, only the first
    // lies ahead, and the conflict found starts at 10:00, where its second entry begins.
    model.setTimes({time("ACME QUORMEMBER ANN", "Projet", "GP01", 1, at(4, 9), 120),
                    time("ACME QUORMEMBER ANN", "Projet", "GP01", 2, at(4, 10), 60),
                    time("ACME QUORMEMBER ANN", "Projet", "GP01", 3, at(2, 9), 120),
                    time("ACME QUORMEMBER ANN", "Projet", "GP01", 4, at(2, 10), 60)});
    ChartOptions o;
    model.build(o);
    const int person = model.topRows()[0];
    const QDateTime now = at(3, 12);
    const QList<ChartConflict> found = model.markConflicts({person}, now, o);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].start, at(4, 10));
    EXPECT_TRUE(model.rows()[person].conflict);
    // The same overlap at the same moment is no longer reported once worked time is shown.
    o.showWorked = true;
    EXPECT_TRUE(model.markConflicts({person}, now, o).isEmpty());
    // With worked time hidden again but now at March 5, both pairs are past and nothing is found.
    EXPECT_TRUE(model.markConflicts({person}, at(5, 0), ChartOptions{}).isEmpty());
}

TEST(ScheduleMoves, ABarMovesOnlyOntoALeafAndTakesItsColour)
{
    ScheduleChartModel model;
    model.setMembers({member("ACME QUORMEMBER ANN", "Ann", "Projet", "GP01", "Chantier", 255),
                      member("ACME QUORMEMBER ANN", "Ann", "Projet", "GP02", "Bureau", 65280)});
    model.setTimes({time("ACME QUORMEMBER ANN", "Projet", "GP01", 1, at(4, 9), 60)});
    model.build(ChartOptions{});
    const int type = model.rows()[model.topRows()[0]].children[0];
    const int first = model.rows()[type].children[0];
    const int second = model.rows()[type].children[1];
    // A type row is refused as a target, and the bar must stay where it was, since the next move
    // picks it up again as bar 0 of the first leaf.
    EXPECT_FALSE(model.moveBar(first, 0, type));
    // The new start is 14:00 and the length stays 60 minutes, so the end becomes 15:00. The target
    // leaf had no bars, so the moved one is its bar 0, now in that activity's colour, 65280
    // instead of 255.
    ASSERT_TRUE(model.moveBar(first, 0, second, at(4, 14)));
    EXPECT_EQ(model.rows()[second].bars[0].colour, 65280);
    EXPECT_EQ(model.rows()[second].bars[0].end, at(4, 15));
}

} // namespace
