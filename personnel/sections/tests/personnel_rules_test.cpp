// The personnel file's rules that need no database: the section list by language and team
// setting, the item literals, typed dates, coded pick lists and the statements' conditions.
#include "core/data/schema.h"
#include "core/testing/case_rows.h"
#include "core/values/session_state.h"
#include "personnel/personnel_tables.h"
#include "personnel/sections/hr_date.h"
#include "personnel/sections/hr_lists.h"
#include "personnel/sections/hr_record_store.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::personnel;

namespace
{

struct ListRow {
    const char* name;
    const char* language;
    const char* entries;
    const char* team;
    QStringList items;
    const char* opening;
    friend void PrintTo(const ListRow& r, std::ostream* os) { *os << r.name; }
};

const QString kFrLong[] = {QStringLiteral("Hiérarchie"),
                           "Groupes",
                           QStringLiteral("Scolarité"),
                           QStringLiteral("Expérience"),
                           QStringLiteral("Références"),
                           "Adresses",
                           "Entourage",
                           QStringLiteral("Équipements")};

const ListRow kListRows[] = {
    {"FrenchUnmatched", "FRENCH", "", "ACME", QStringList(std::begin(kFrLong), std::end(kFrLong)),
     "Équipements"},
    {"FrenchPrefix",
     "FRENCH",
     "AC*",
     "ACME",
     {QStringLiteral("Scolarité"), QStringLiteral("Expérience"), QStringLiteral("Références")},
     "Références"},
    {"EnglishUnmatched",
     "ENGLISH",
     "XYZ, AB*",
     "ACME",
     {"Hierarchy", "Groups", "Education", "Experience", "References", "Addresses", "Entourage",
      "Equipment"},
     "Equipment"},
    {"EnglishPrefix",
     "ENGLISH",
     "AC*",
     "ACME",
     {"Education", "Experience", "References"},
     "References"},
    {"EnglishWholeCode", "ENGLISH", "ACME", "ACME", {"Education", "Experience"}, "Experience"},
    {"WholeCodeWinsOverPrefix",
     "ENGLISH",
     "AC*, ACME",
     "ACME",
     {"Education", "Experience"},
     "Experience"},
    {"WholeCodeIsNotAPrefix",
     "ENGLISH",
     "ACM",
     "ACME",
     {"Hierarchy", "Groups", "Education", "Experience", "References", "Addresses", "Entourage",
      "Equipment"},
     "Equipment"},
    {"TeamShorterThanPrefix",
     "ENGLISH",
     "ACMEX*",
     "ACME",
     {"Hierarchy", "Groups", "Education", "Experience", "References", "Addresses", "Entourage",
      "Equipment"},
     "Equipment"},
};

class SectionListRows : public ::testing::TestWithParam<ListRow>
{
};

TEST_P(SectionListRows, ListsItsSectionsAndOpensOnTheLastOneOffered)
{
    const ListRow& r = GetParam();
    const QStringList entries =
        QString::fromUtf8(r.entries).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList items =
        SectionListItems(QString::fromLatin1(r.language), MatchTeamList(entries, r.team));
    EXPECT_EQ(items, r.items);
    const int opening = OpeningItem(items);
    ASSERT_GE(opening, 0);
    EXPECT_EQ(items.at(opening), QString::fromUtf8(r.opening));
}
QUORVANE_CASE_ROWS(SectionListRows, kListRows);

TEST(SectionItems, EitherLanguageSelectsTheSameSectionAndOthersNone)
{
    EXPECT_EQ(SectionOfItem(QStringLiteral("Scolarité")), HrSection::Education);
    EXPECT_EQ(SectionOfItem(QStringLiteral("Education")), HrSection::Education);
    EXPECT_EQ(SectionOfItem(QStringLiteral("Références")), HrSection::Reference);
    EXPECT_EQ(SectionOfItem(QStringLiteral("References")), HrSection::Reference);
    EXPECT_EQ(SectionOfItem(QStringLiteral("Entourage")), HrSection::Emergency);
    EXPECT_EQ(SectionOfItem(QStringLiteral("Assets")), HrSection::Equipment);
    // Exact case and accents; an item no literal holds selects nothing.
    EXPECT_EQ(SectionOfItem(QStringLiteral("education")), HrSection::None);
    EXPECT_EQ(SectionOfItem(QStringLiteral("Scolarite")), HrSection::None);
    EXPECT_EQ(SectionOfItem(QStringLiteral("Payroll")), HrSection::None);
    EXPECT_EQ(SectionOfItem(QString()), HrSection::None);
    EXPECT_FALSE(IsRecordSection(SectionOfItem(QStringLiteral("Hierarchy"))));
}

struct DateRow {
    const char* name;
    const char* typed;
    bool accepted;
    const char* date;
    friend void PrintTo(const DateRow& r, std::ostream* os) { *os << r.name; }
};

// Today is 2026-07-01 for these rows.
const DateRow kDateRows[] = {
    {"MonthAndDay", "0315", true, "2026-03-15"},
    {"SixDigits", "040315", true, "2004-03-15"},
    {"SixDigitsTwentyYearsOn", "200315", true, "2020-03-15"},
    {"SixDigitsOfTheLastCentury", "990315", true, "1999-03-15"},
    {"LowerBoundRefused", "500101", false, ""},
    {"DayAfterLowerBound", "500102", true, "1950-01-02"},
    {"UpperBoundRefused", "21000101", false, ""},
    {"LastDayBeforeUpperBound", "20991231", true, "2099-12-31"},
    {"EightDigits", "20040315", true, "2004-03-15"},
    {"Slashes", "2004/03/15", true, "2004-03-15"},
    {"DayFirst", "15/03/2004", false, ""},
    {"NoSuchDay", "2004-02-30", false, ""},
    {"MonthThirteen", "20041315", false, ""},
    {"FiveCharacters", "04031", false, ""},
    {"SevenCharacters", "2004031", false, ""},
    {"NineCharacters", "200403151", false, ""},
    {"BlanksOnly", "   ", false, ""},
    {"BlanksAround", "  20040315 ", true, "2004-03-15"},
    {"Empty", "", true, ""},
    {"Letters", "abcdefgh", false, ""},
};

class TypedDateRows : public ::testing::TestWithParam<DateRow>
{
};

TEST_P(TypedDateRows, AreCompletedOrRefused)
{
    const DateRow& r = GetParam();
    const TypedDate d = CheckTypedDate(QString::fromLatin1(r.typed), QDate(2026, 7, 1));
    EXPECT_EQ(d.accepted, r.accepted);
    EXPECT_EQ(d.date, QString::fromLatin1(r.date));
}
QUORVANE_CASE_ROWS(TypedDateRows, kDateRows);

TEST(PickLists, StoredItemsReadBackByTheirFirstDigitInTheLanguageShown)
{
    EXPECT_EQ(StoredItemText(PickList::EducationLevel, QStringLiteral("4-Baccalauréat"), "ENGLISH"),
              QStringLiteral("4-University Degree"));
    EXPECT_EQ(StoredItemText(PickList::JobCategory, QStringLiteral("2-Part Time"), "FRENCH"),
              QStringLiteral("2-Temps Partiel"));
    EXPECT_EQ(StoredItemText(PickList::Country, QStringLiteral("4-Angleterre"), "ENGLISH"),
              QStringLiteral("4-UK"));
    // Placeholders, non-digits, positions the list lacks and nulls show nothing.
    EXPECT_EQ(StoredItemText(PickList::Country, QStringLiteral("0-Choisir"), "ENGLISH"), QString());
    EXPECT_EQ(StoredItemText(PickList::EducationLevel, QStringLiteral("X-Foo"), "ENGLISH"),
              QString());
    EXPECT_EQ(StoredItemText(PickList::EducationStatus, QStringLiteral("7-Old"), "ENGLISH"),
              QString());
    EXPECT_EQ(StoredItemText(PickList::JobStatus, core::FieldValue(), "FRENCH"), QString());
    EXPECT_EQ(StoredPosition(QStringLiteral("X-Foo")), 0);
    EXPECT_EQ(StoredPosition(QStringLiteral("7-Old")), 7);
    // Every country list holds its seven entries.
    const QStringList fr = PickListItems(PickList::Country, "FRENCH");
    const QStringList en = PickListItems(PickList::Country, "ENGLISH");
    ASSERT_EQ(fr.size(), 7);
    ASSERT_EQ(en.size(), 7);
    EXPECT_EQ(fr.first(), QStringLiteral("0-Choisir"));
    EXPECT_EQ(fr.last(), QStringLiteral("6-Espagne"));
    EXPECT_EQ(en.first(), QStringLiteral("0-Select"));
    EXPECT_EQ(en.last(), QStringLiteral("6-Spain"));
}

class RecordStatements : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPersonnelTables(core::Schema::instance());
        session.CurrentTeam = QStringLiteral("ACME");
        session.CurrentUserID = QStringLiteral("JDOE");
        session.SessionMachineID = QStringLiteral("PC1");
    }
    core::SessionState session;
};

TEST_F(RecordStatements, NameTheTeamThePersonAndTheKind)
{
    HrRecordStore store(session, HrSection::Address);
    const core::SqlStatement q = store.sectionQuery(QStringLiteral("ACME Client C1"));
    EXPECT_EQ(q.text, QStringLiteral("SELECT * FROM Emergency WHERE NoOrganisme = ? AND "
                                     "ContactNumber = ? AND RecordType = ? ORDER BY ID"));
    EXPECT_EQ(q.params,
              (QList<core::FieldValue>{QStringLiteral("ACME"), QStringLiteral("ACME Client C1"),
                                       QStringLiteral("Address")}));

    const core::SqlStatement up = store.updateStatement(7, QStringLiteral("ACME Client C1"),
                                                        {{"EmergencyCity", "  O'Brien  "}},
                                                        QStringLiteral("2026-01-02 03:04:05"));
    EXPECT_TRUE(up.text.startsWith(QStringLiteral("UPDATE Emergency SET ")));
    EXPECT_TRUE(up.text.endsWith(QStringLiteral(
        "WHERE ID = ? AND ContactNumber = ? AND RecordType = ? AND NoOrganisme = ?")))
        << up.text.toStdString();
    EXPECT_TRUE(up.params.contains(core::FieldValue(QStringLiteral("O'Brien"))));

    const core::SqlStatement ins = store.insertStatement(
        QStringLiteral("ACME Client C1"), QStringLiteral("Client"), {{"EmergencyCity", "Laval"}},
        QStringLiteral("2026-01-02 03:04:05"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    EXPECT_TRUE(ins.text.startsWith(QStringLiteral("INSERT INTO Emergency (")))
        << ins.text.toStdString();
    EXPECT_TRUE(
        ins.params.contains(core::FieldValue(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"))));
    EXPECT_EQ(ins.text.count(QLatin1Char('?')), ins.params.size());
    EXPECT_TRUE(ins.params.contains(core::FieldValue(QStringLiteral("Address"))));
}

TEST_F(RecordStatements, EducationReadsNewestEndDateFirstWithEmptyDatesLast)
{
    HrRecordStore store(session, HrSection::Education);
    const core::SqlStatement q = store.sectionQuery(QStringLiteral("C"));
    EXPECT_TRUE(
        q.text.endsWith(QStringLiteral("ORDER BY CASE WHEN EndDate IS NULL OR EndDate = '' THEN 1 "
                                       "ELSE 0 END, COALESCE(EndDate, '') DESC, ID")));
    EXPECT_FALSE(q.text.contains(QStringLiteral("RecordType")));
}

} // namespace
