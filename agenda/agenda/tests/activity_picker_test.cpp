// The activity picker's heading sort, its names and the widths a stored layout gives.
#include "agenda/agenda/activity_picker.h"
#include "core/testing/case_rows.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::agenda;

namespace
{

// Rows are added in record order 3, 1, 2 and two of them share the contact Beta, so a sort that
// leaves ties in load order gives a different result from one that falls back on RecordID.
core::Recordset activities()
{
    core::Recordset rs(QStringList{"RecordID", "GroupNumber", "GroupType", "GroupName",
                                   "ContactName", "FirstName"});
    rs.appendRow({core::FieldValue(3), core::FieldValue("A0005"), core::FieldValue("Absence"),
                  core::FieldValue("Maladie"), core::FieldValue("Beta"), core::FieldValue("")});
    rs.appendRow({core::FieldValue(1), core::FieldValue("GP002"), core::FieldValue("Projet"),
                  core::FieldValue("Chantier"), core::FieldValue("Alpha"),
                  core::FieldValue("Lise")});
    rs.appendRow({core::FieldValue(2), core::FieldValue("GP001"), core::FieldValue("Projet"),
                  core::FieldValue("Bureau"), core::FieldValue("Beta"), core::FieldValue("")});
    return rs;
}

// Reads the numbers in the picker's current row order, which is how the tests see the effect of a
// sort.
QStringList numbers(const ActivityPicker& p)
{
    QStringList out;
    for (const PickerActivity& a : p.rows())
        out << a.number;
    return out;
}

TEST(ActivityPicker, HeadingClicksAlternateAndTiesKeepRecordOrder)
{
    ActivityPicker p;
    p.setRows(activities(), true);
    EXPECT_EQ(p.colour(0), SortColour::Red);
    // Right after a load the number column is red, so its first click sorts descending.
    p.sortBy(0);
    EXPECT_EQ(numbers(p), QStringList({"GP002", "GP001", "A0005"}));
    EXPECT_EQ(p.colour(0), SortColour::Blue);
    // A first click on another column sorts ascending: Alpha (GP002), then the two Betas by
    // RecordID, 2 before 3. That equals the previous order, so the returned sort text is what
    // shows that the sort changed.
    EXPECT_EQ(p.sortBy(3), "ContactName  ASC , RecordID ASC ");
    EXPECT_EQ(numbers(p), QStringList({"GP002", "GP001", "A0005"}));
    p.sortBy(3);
    // Descending puts the Betas first, but the tie still runs by ascending RecordID: GP001 (2)
    // before A0005 (3).
    EXPECT_EQ(numbers(p), QStringList({"GP001", "A0005", "GP002"}));
    p.sortBy(3);
    EXPECT_EQ(p.colour(3), SortColour::Red);
    // Red marks an ascending column and blue a descending one. A column that no longer drives the
    // sort goes back to black.
    EXPECT_EQ(p.colour(0), SortColour::Black);
}

TEST(ActivityPicker, ShowsStandardNamesInEnglishAndTheClientsFirstName)
{
    ActivityPicker english;
    english.setRows(activities(), true);
    // The stored name is Maladie. Loading in English replaces it, while the French load below
    // shows it as stored.
    EXPECT_EQ(english.rows()[english.find("A0005")].name, "Sick Time");
    EXPECT_EQ(english.rows()[english.find("GP002")].client, "Alpha, Lise");
    ActivityPicker french;
    french.setRows(activities(), false);
    EXPECT_EQ(french.rows()[french.find("A0005")].name, "Maladie");
    // A blank or unknown number gives -1, so a caller must test the result before using it as an
    // index into rows().
    EXPECT_EQ(french.find(""), -1);
    EXPECT_EQ(french.find("GP999"), -1);
}

struct LayoutRow {
    const char* name;
    const char* layout;
    std::array<int, 4> widths;
    friend void PrintTo(const LayoutRow& r, std::ostream* os) { *os << r.name; }
};
// The default widths are 720, 750, 1590 and 150. A layout with two widths replaces the first two
// and keeps the other defaults, and a layout without the ;; marker is ignored as a whole.
const LayoutRow kLayoutRows[] = {
    {"FourWidths", "900 1200 1600 800 ;;", {900, 1200, 1600, 800}},
    {"TwoWidths", "900 1200 ;;", {900, 1200, 1590, 150}},
    {"NoMarker", "900 1200 1600 800 ", {720, 750, 1590, 150}},
    {"Empty", "", {720, 750, 1590, 150}},
};
class PickerLayouts : public ::testing::TestWithParam<LayoutRow>
{
};
TEST_P(PickerLayouts, GiveTheirWidths)
{
    ActivityPicker p;
    p.applyLayoutText(QString::fromLatin1(GetParam().layout));
    EXPECT_EQ(p.widths(), GetParam().widths);
}
QUORVANE_CASE_ROWS(PickerLayouts, kLayoutRows);

} // namespace
