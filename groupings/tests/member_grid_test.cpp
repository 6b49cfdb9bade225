// The member grid offscreen without a database: a layout chosen while the list across groupings
// shows leaves that list as it is and waits for the next member list; and the page's file name.
#include "core/testing/case_rows.h"
#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"
#include "groupings/member_columns.h"
#include "groupings/member_grid.h"
#include "groupings/member_report.h"
#include "shared_windows/list_layouts/list_layout_family.h"
#include "shared_windows/list_layouts_session.h"

#include <QDir>
#include <QFileInfo>
#include <QTableView>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::groupings;

namespace
{

// Builds the columns from the specs the grid itself uses, so the member_column indexes address the
// right cells. Cells other than the two names hold empty text.
core::Recordset members()
{
    QStringList columns;
    for (const core::ColumnSpec& s : MemberColumnSpecs(core::Session(), [] { return false; }))
        columns << s.column;
    core::Recordset rs(columns);
    std::vector<core::FieldValue> row(size_t(columns.size()), core::FieldValue(QString()));
    row[member_column::kContactName] = core::FieldValue(QStringLiteral("Alpha"));
    row[member_column::kFirstName] = core::FieldValue(QStringLiteral("Ann"));
    rs.appendRow(row);
    return rs;
}

// The four fields of a contact, which the selection view shows as three columns.
core::Recordset contacts()
{
    core::Recordset rs(QStringList{"FirstName", "ContactName", "Numero", "ContactType"});
    rs.appendRow(
        {core::FieldValue(QStringLiteral("Ann")), core::FieldValue(QStringLiteral("Alpha")),
         core::FieldValue(QStringLiteral("CL001")), core::FieldValue(QStringLiteral("Client"))});
    return rs;
}

// Covers the switch from member list to selection view and back. The two views have different
// columns, so a layout made for one must not be applied to the other while it shows.
TEST(MemberGridLayouts, ALayoutChosenOverTheSelectionViewWaitsForTheNextMemberList)
{
    core::ResetSession();
    QTableView view;
    MemberGrid grid(core::Session(), view);
    grid.showMembers(members());
    // Before any layout is chosen, the name cell joins both names.
    EXPECT_EQ(view.model()->index(0, member_column::kContactName).data().toString(), "Alpha, Ann");

    grid.showSelection(contacts(), false);
    // Only the two name columns are checked; the others, the contact type among them, are to be
    // hidden.
    QList<bool> checks(member_column::kCount, false);
    checks[member_column::kFirstName] = true;
    checks[member_column::kContactName] = true;
    // The pending mark is shared state outside the grid. ResetGridLayout must clear it even though
    // the layout cannot be shown yet.
    shared_windows::SharedGridLayout(shared_windows::ListLayoutKind::GroupMembers).LayoutPending =
        true;
    grid.ResetGridLayout(checks);
    grid.setColumnChecked(member_column::kQuantity, false);
    // The selection view is untouched: its three columns, its row.
    ASSERT_EQ(view.model()->columnCount(), 3);
    EXPECT_EQ(view.model()->rowCount(), 1);
    // Column indexes mean something else in this view, so hiding by a member list index would hide
    // the wrong column here.
    EXPECT_FALSE(view.isColumnHidden(2));
    EXPECT_TRUE(grid.selectionView());
    EXPECT_FALSE(shared_windows::SharedGridLayout(shared_windows::ListLayoutKind::GroupMembers)
                     .LayoutPending);

    // The next member list takes the layout: the first name in its own column, the name bare.
    grid.showMembers(members());
    // The model keeps its full set of columns; the layout only hides some, so the indexes stay
    // valid.
    ASSERT_EQ(view.model()->columnCount(), member_column::kCount);
    EXPECT_TRUE(view.isColumnHidden(member_column::kContactType));
    EXPECT_TRUE(view.isColumnHidden(member_column::kQuantity));
    EXPECT_FALSE(view.isColumnHidden(member_column::kFirstName));
    EXPECT_FALSE(grid.quantityShown());
    EXPECT_EQ(view.model()->index(0, member_column::kContactName).data().toString(), "Alpha");
}

// GoogleTest finds PrintTo through the argument's type and prints the case name instead of the raw
// bytes of the struct.
struct PageRow {
    const char* name;
    const char* number;
    const char* file;
    friend void PrintTo(const PageRow& r, std::ostream* os) { *os << r.name; }
};

// Separators, colons and the dots of a parent path become underscores one for one: "../../etc" has
// six such characters before "etc", hence six underscores. Apostrophes and percent signs stay. The
// double space after the dash comes from the caption's own leading space.
const PageRow kPageRows[] = {
    {"Plain", "X", "TEAM -  Liste des Membres du Groupe 'X' .htm"},
    {"Apostrophe", "L'ami", "TEAM -  Liste des Membres du Groupe 'L'ami' .htm"},
    {"ParentFolders", "../../etc", "TEAM -  Liste des Membres du Groupe '______etc' .htm"},
    {"BackslashAndColon", "a\\b:c", "TEAM -  Liste des Membres du Groupe 'a_b_c' .htm"},
    {"Percent", "100%", "TEAM -  Liste des Membres du Groupe '100%' .htm"},
};

class PageNames : public ::testing::TestWithParam<PageRow>
{
};

TEST_P(PageNames, StayOneNameInsideTheFolder)
{
    const QString folder = QStringLiteral("/out/TEAM/USER/Groupes/");
    const QString caption = QStringLiteral(" Liste des Membres du Groupe '%1' ")
                                .arg(QString::fromUtf8(GetParam().number));
    const QString path = MemberReportPath(folder, QStringLiteral("TEAM"), caption);
    EXPECT_EQ(path, folder + QString::fromUtf8(GetParam().file));
    // A separator left in the number would make the parent a deeper or different folder, so the
    // parent must still equal the folder given.
    EXPECT_EQ(QFileInfo(path).absolutePath() + QLatin1Char('/'), folder);
}

QUORVANE_CASE_ROWS(PageNames, kPageRows);

} // namespace
