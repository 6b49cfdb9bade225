// The shown rows of the agenda list: show options, free time, conflicts, colours, the seek
// and the order new entries take.
#include "agenda/agenda/agenda_list.h"
#include "core/testing/case_rows.h"

#include <gtest/gtest.h>

using namespace quorvane::agenda;

namespace
{

// A fixed clock, passed to build and colourOf, keeps the results independent of the day of the
// run. Entries on the 14th are past and those from the 16th on are upcoming.
const QDateTime kNow(QDate(2026, 6, 15), QTime(8, 0));

// Builds a list row whose end agrees with its length: 09:00 with 60 minutes ends at 10:00. Passing
// false for agenda makes it a schedule entry.
AgendaRow entry(qint64 id, const QDateTime& start, int minutes, bool agenda = true)
{
    AgendaRow r;
    r.recordID = id;
    r.start = start;
    r.minutes = minutes;
    r.end = start.addSecs(minutes * 60);
    r.listText = QStringLiteral("entry %1").arg(id);
    r.agendaItem = agenda;
    return r;
}

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 6, day), QTime(hour, minute));
}

// The default options show agenda entries and hide schedule entries, with no contact filter.
ShowOptions agendaOnly()
{
    return ShowOptions{};
}

TEST(AgendaList, FreeTimeStandsBetweenUpcomingEntries)
{
    AgendaList list;
    // The first entry ends at 10:00 and the second starts at 10:30, so build must put a 30-minute
    // row of its own between them, at index 1.
    list.setRows({entry(1, at(16, 9), 60), entry(2, at(16, 10, 30), 30)});
    list.build(agendaOnly(), kNow, false);
    ASSERT_EQ(list.shown().size(), 3);
    const ShownRow& free = list.shown()[1];
    EXPECT_EQ(free.kind, ShownKind::FreeTime);
    EXPECT_EQ(free.when, QStringLiteral("Tue 2026-06-16  10:00"));
    EXPECT_EQ(free.duration, QStringLiteral("00h30"));
    EXPECT_EQ(free.end, at(16, 10, 30));
    EXPECT_EQ(AgendaList::colourOf(free, kNow), RowColour::Window);
}

TEST(AgendaList, OverlapWithTheEntryBeforeIsAConflict)
{
    AgendaList list;
    list.setRows({entry(1, at(16, 9), 60), entry(2, at(16, 9, 30), 30)});
    list.build(agendaOnly(), kNow, false);
    ASSERT_EQ(list.shown().size(), 2);
    // The second entry starts at 09:30, before the first ends at 10:00. The marker takes the place
    // of the duration on the later row, and no free-time row is added.
    EXPECT_EQ(list.shown()[1].duration, QStringLiteral("<conflict>"));
    EXPECT_EQ(AgendaList::colourOf(list.shown()[1], kNow), RowColour::ConflictOrange);
    // The last argument selects French. Building again from the same rows replaces the shown list,
    // so only the wording differs.
    list.build(agendaOnly(), kNow, true);
    EXPECT_EQ(list.shown()[1].duration, QStringLiteral("<conflit>"));
}

TEST(AgendaList, OnlyTheDirectPredecessorCounts)
{
    // The third overlaps the long first entry but not the second, which ends at its start.
    AgendaList list;
    // The entries run 09:00 to 13:00, 09:30 to 10:00 and 10:00 to 10:30. Comparing with the latest
    // end so far, instead of the previous entry's end, would mark the third as a conflict and
    // break this test.
    list.setRows({entry(1, at(16, 9), 240), entry(2, at(16, 9, 30), 30), entry(3, at(16, 10), 30)});
    list.build(agendaOnly(), kNow, false);
    ASSERT_EQ(list.shown().size(), 3);
    EXPECT_TRUE(list.shown()[1].conflict);
    EXPECT_FALSE(list.shown()[2].conflict);
    EXPECT_EQ(list.shown()[2].duration, QStringLiteral("00h30"));
}

TEST(AgendaList, BothKindsShownGiveNeitherFreeTimeNorConflicts)
{
    AgendaList list;
    // Entries 1 and 2 overlap, and there is a gap before 14:00. Either would show up if only one
    // kind were listed, so this data proves that showing both kinds turns off both marks.
    list.setRows(
        {entry(1, at(16, 9), 60), entry(2, at(16, 9, 30), 30, false), entry(3, at(16, 14), 30)});
    ShowOptions both;
    both.schedule = true;
    list.build(both, kNow, false);
    ASSERT_EQ(list.shown().size(), 3);
    for (const ShownRow& r : list.shown()) {
        EXPECT_NE(r.kind, ShownKind::FreeTime);
        EXPECT_FALSE(r.conflict);
    }
    ShowOptions none;
    none.agenda = false;
    list.build(none, kNow, false);
    EXPECT_TRUE(list.shown().isEmpty());
}

TEST(AgendaList, PastEntriesGetNoFreeTimeAndPastScheduleStaysCyan)
{
    AgendaList list;
    // The hour between 10:00 and 11:00 is free but already past, so the agenda view has just its
    // two entries. The third is a schedule entry and is hidden there.
    list.setRows(
        {entry(1, at(14, 9), 60), entry(2, at(14, 11), 60), entry(3, at(14, 12), 30, false)});
    list.build(agendaOnly(), kNow, false);
    ASSERT_EQ(list.shown().size(), 2);
    EXPECT_EQ(AgendaList::colourOf(list.shown()[0], kNow), RowColour::PastGrey);
    ShowOptions schedule;
    schedule.agenda = false;
    schedule.schedule = true;
    list.build(schedule, kNow, false);
    ASSERT_EQ(list.shown().size(), 1);
    // This entry is past as well, yet it is not grey: for a schedule entry the kind decides the
    // colour before the date does.
    EXPECT_EQ(AgendaList::colourOf(list.shown()[0], kNow), RowColour::ScheduleCyan);
}

TEST(AgendaList, AboutContactFilterKeepsThatContactOnly)
{
    AgendaList list;
    AgendaRow a = entry(1, at(16, 9), 60);
    a.aboutNumber = QStringLiteral("ACME C1");
    // Entry 2 has no contact number, so the filter drops it just as it drops entries about someone
    // else.
    list.setRows({a, entry(2, at(16, 11), 60)});
    ShowOptions o;
    o.aboutOnly = true;
    o.aboutNumber = QStringLiteral("ACME C1");
    list.build(o, kNow, false);
    ASSERT_EQ(list.shown().size(), 1);
    EXPECT_EQ(list.shown()[0].recordID, 1);
    o.aboutNumber = QStringLiteral("ACME C9");
    list.build(o, kNow, false);
    EXPECT_TRUE(list.shown().isEmpty());
}

// One seek and the row index it must give. The seek answers the first row whose key is not before
// the target, or the last row when all are earlier. The day 2026-06-17 has no entry, so it lands
// on the 06-18 row, index 3.
struct SeekRow {
    const char* name;
    int keyLength;
    const char* target;
    int expected;
    friend void PrintTo(const SeekRow& r, std::ostream* os) { *os << r.name; }
};

// Shown rows: 06-14 09:00, 06-16 09:00, 06-16 14:00, 06-18 08:00.
const SeekRow kSeekRows[] = {
    {"EverythingLater", 99, "2026-06-01  00:00", 0},
    {"EverythingEarlier", 99, "2026-07-01  00:00", 3},
    {"FirstNotBefore", 99, "2026-06-16  10:00", 2},
    {"EqualKeyIsNotBefore", 99, "2026-06-16  09:00", 1},
    {"DayKeyFindsFirstOfDay", 10, "2026-06-16", 1},
    {"DayWithoutEntries", 10, "2026-06-17", 3},
    {"LastDay", 10, "2026-06-18", 3},
};

class SeekAgendaRow : public ::testing::TestWithParam<SeekRow>
{
};
TEST_P(SeekAgendaRow, FindsTheRow)
{
    AgendaList list;
    list.setRows({entry(1, at(14, 9), 60), entry(2, at(16, 9), 60), entry(3, at(16, 14), 60),
                  entry(4, at(18, 8), 60)});
    // Showing both kinds keeps shown indexes equal to entry positions. A free-time row, such as
    // one between 10:00 and 14:00 on the 16th, would shift the expected numbers.
    ShowOptions both;
    both.schedule = true; // no free-time rows among them
    list.build(both, kNow, false);
    EXPECT_EQ(list.seekRow(GetParam().keyLength, QString::fromLatin1(GetParam().target)),
              GetParam().expected);
}
QUORVANE_CASE_ROWS(SeekAgendaRow, kSeekRows);

TEST(AgendaList, SeekOnAnEmptyListFindsNothing)
{
    AgendaList list;
    list.build(agendaOnly(), kNow, false);
    // With no rows there is no last row to fall back on, so the answer is -1 and must be checked
    // before indexing.
    EXPECT_EQ(list.seekRow(99, QStringLiteral("2026-06-16  10:00")), -1);
}

TEST(AgendaList, NewEntryGoesAfterEntriesOfTheSameStart)
{
    AgendaList list;
    list.setRows({entry(1, at(16, 9), 60), entry(2, at(16, 9), 90), entry(3, at(17, 9), 60)});
    // Two entries already start at this time, so the new one goes behind both, at index 2. Their
    // lengths play no part.
    EXPECT_EQ(list.insertInOrder(entry(-1, at(16, 9), 30)), 2);
    EXPECT_EQ(list.insertInOrder(entry(-1, at(10, 9), 30)), 0);
    // The two insertions above have taken the list from three rows to five, so index 5 is the end.
    EXPECT_EQ(list.insertInOrder(entry(-1, at(20, 9), 30)), 5);
}

TEST(AgendaList, MovedEntryTakesItsNewPlace)
{
    AgendaList list;
    list.setRows({entry(1, at(16, 9), 60), entry(2, at(17, 9), 60), entry(3, at(18, 9), 60)});
    // Editing a start through rows() does not move the row, so reorder must follow with the row's
    // old index. It answers the new one: 17th 12:00 falls between 17th 09:00 and 18th 09:00, which
    // is index 1.
    list.rows()[0].start = at(17, 12);
    EXPECT_EQ(list.reorder(0), 1);
    EXPECT_EQ(list.rows()[1].recordID, 1);
}

TEST(AgendaList, RemoveAnswersTheStartOfTheFollowingEntry)
{
    AgendaList list;
    list.setRows({entry(1, at(16, 9), 60), entry(2, at(17, 9), 60)});
    // The argument is a record ID, not an index. The answer has the same form as a seek target, so
    // it can be used to find the place again.
    EXPECT_EQ(list.remove(1), QStringLiteral("2026-06-17  09:00"));
    EXPECT_EQ(list.remove(2), QString());
    EXPECT_TRUE(list.rows().isEmpty());
    // An unknown ID gives the same empty answer as removing the last entry, so a caller cannot
    // tell the two cases apart.
    EXPECT_EQ(list.remove(7), QString());
}

TEST(AgendaList, FindShownRecordSkipsHiddenEntries)
{
    AgendaList list;
    list.setRows({entry(1, at(16, 9), 60), entry(2, at(16, 11), 60, false)});
    list.build(agendaOnly(), kNow, false);
    // The result is an index into shown(), not rows(). Entry 2 is still in rows() but is not
    // displayed, hence -1.
    EXPECT_EQ(list.findShownRecord(1), 0);
    EXPECT_EQ(list.findShownRecord(2), -1);
}

} // namespace
