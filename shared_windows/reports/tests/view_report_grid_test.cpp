// A list grid on the screen as the report reads it: shown columns numbered in the order the
// user sees them, hidden ones left out, captions in the session's language, the footer row.
#include "shared_windows/reports/view_report_grid.h"

#include "core/ui/grid_footer.h"
#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"

#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::shared_windows;

namespace
{

// Sets up a real table view over a three-column recordset model, so ReportGridOf reads hidden,
// moved and aligned columns as it would in a window. Each test fills the model itself.
class ReportOfAGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With French, the first text of each caption pair is the one expected.
        session.UiLanguage = "FRENCH";
        model.setColumnSpecs({
            {.column = "Numero", .caption = {"Numéro", "Number"}, .alignment = Qt::AlignCenter},
            {.column = "ContactName", .caption = {"Nom", "Name"}},
            {.column = "Dollar1",
             .caption = {"Montant", "Amount"},
             .format = core::ColumnFormat::Money,
             .alignment = Qt::AlignRight | Qt::AlignVCenter},
        });
        view.setModel(&model);
    }

    core::Recordset rows() const
    {
        core::Recordset rs(QStringList{"Numero", "ContactName", "Dollar1"});
        rs.appendRow({qint64(7), QStringLiteral("Bélanger"), QStringLiteral("12.5")});
        rs.appendRow({qint64(9), QStringLiteral("Auclair"), QStringLiteral("3")});
        return rs;
    }

    // Declared before the model, which is built from it; members are built in the order of
    // declaration.
    core::SessionState session;
    core::RecordsetModel model{session};
    QTableView view;
};

} // namespace

TEST_F(ReportOfAGrid, ShownColumnsAreNumberedAsTheUserSeesThem)
{
    model.setRecordset(rows());
    // The name hidden, the amount dragged before the number.
    view.setColumnHidden(1, true);
    // The screen order becomes 2, 0, 1. Column 1 is hidden and takes no number, so column 2 gets
    // position 1 and column 0 gets 2.
    view.horizontalHeader()->moveSection(2, 0);

    const ReportGrid grid = ReportGridOf(view);
    ASSERT_EQ(grid.columns.size(), 3);
    EXPECT_EQ(grid.columns[0].caption, "Numéro");
    EXPECT_EQ(grid.columns[0].displayPosition, 2);
    EXPECT_FALSE(grid.columns[1].visible);
    EXPECT_EQ(grid.columns[1].displayPosition, 0);
    EXPECT_EQ(grid.columns[2].displayPosition, 1);
    EXPECT_EQ(grid.columns[0].alignment, kAlignCenter);
    // The spec's AlignVCenter must not count as centred: only the horizontal flag gives
    // kAlignCenter.
    EXPECT_EQ(grid.columns[2].alignment, kAlignRight);
    EXPECT_FALSE(grid.columnFooters);
    ASSERT_EQ(grid.rows.size(), 2);
    // Cells stay in model order and hidden columns keep theirs: index 1 is the hidden name.
    EXPECT_EQ(grid.rows[0][1], "Bélanger");
    EXPECT_EQ(grid.rows[1][0], "9");
}

TEST_F(ReportOfAGrid, AnEmptyGridKeepsItsAlignmentsAndFooter)
{
    // With no rows, the alignment can come only from the column specs.
    model.setRecordset(core::Recordset(QStringList{"Numero", "ContactName", "Dollar1"}));
    core::GridFooter footer(view);
    // No alignment is given here: the footer cell is expected to follow its centred column.
    footer.setText(0, QStringLiteral("0"));
    footer.setText(2, QStringLiteral("0,00"), Qt::AlignRight);

    const ReportGrid grid = ReportGridOf(view, &footer);
    EXPECT_TRUE(grid.rows.isEmpty());
    EXPECT_TRUE(grid.columnFooters);
    EXPECT_EQ(grid.columns[2].alignment, kAlignRight);
    EXPECT_EQ(grid.columns[0].footerText, "0");
    EXPECT_EQ(grid.columns[0].footerAlignment, kAlignCenter);
    EXPECT_EQ(grid.columns[1].footerText, "");
    EXPECT_EQ(grid.columns[2].footerText, "0,00");
    EXPECT_EQ(grid.columns[2].footerAlignment, kAlignRight);
}
