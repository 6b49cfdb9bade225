// Table declarations: what the team-table builder adds, and lookups of undeclared names.
#include "core/data/schema.h"
#include "core/data/team_table.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace quorvane::core;

namespace
{
// Keeps the declared order, so comparing the result checks where the builder puts each column as
// well as which ones it adds.
QStringList names(const TableDecl& t)
{
    QStringList n;
    for (const ColumnDecl& c : t.columns)
        n.append(c.name);
    return n;
}
} // namespace

TEST(TeamTableBuilder, AddsIdentityTeamAndAuditColumnsAroundItsOwn)
{
    const TableDecl t = TeamTable("Things").columns({Txt("Label", 30), Flag("Done")});
    EXPECT_EQ(names(t), QStringList({"ID", "NoOrganisme", "Label", "Done", "MachineID",
                                     "LastUpdatedBy", "LastUpdatedDate"}));
    EXPECT_EQ(t.teamColumn, QStringLiteral("NoOrganisme"));
    EXPECT_EQ(t.columns[0].type, ColumnType::Identity);
    EXPECT_EQ(t.columns[1].width, 50);
    EXPECT_EQ(t.columns[4].width, 50);
    EXPECT_EQ(t.columns[6].type, ColumnType::DateTime);
}

TEST(TeamTableBuilder, TakesAnotherIdentityNameAndWidths)
{
    const TableDecl t = TeamTable("Things").identity("RecordID").textWidths(255, 100);
    EXPECT_EQ(names(t), QStringList({"RecordID", "NoOrganisme", "MachineID", "LastUpdatedBy",
                                     "LastUpdatedDate"}));
    // With no columns of its own the later positions move up: MachineID is at 2 here and at 4 in
    // the test before. The first width goes to the team column, the second to MachineID and
    // LastUpdatedBy.
    EXPECT_EQ(t.columns[1].width, 255);
    EXPECT_EQ(t.columns[2].width, 100);
    EXPECT_EQ(t.columns[3].width, 100);
}

TEST(SchemaLookup, UndeclaredTableOrColumnIsAProgramFault)
{
    Schema s(false);
    s.add(TeamTable("Things").column(Txt("Label", 30)));
    // Table and column names are looked up without regard to case; a misspelt one raises instead
    // of giving a width.
    EXPECT_EQ(s.width("things", "label"), 30);
    // Before, both answered 0, and the bound text was cut to nothing.
    EXPECT_THROW(s.width("Things", "Lable"), std::logic_error);
    EXPECT_THROW(s.width("Thing", "Label"), std::logic_error);
    EXPECT_THROW(s.require("Thing"), std::logic_error);
}

TEST(SchemaLayout, IsTheHighestLayoutAColumnNames)
{
    Schema s(false);
    s.add({"Things", {Id(), Txt("Label", 30)}, {}});
    EXPECT_EQ(s.layout(), kSchemaVersion);
    const QString before = s.fingerprint();
    // Columns without since() count as kSchemaVersion, so the one flag at kSchemaVersion + 2 sets
    // the layout of the whole schema. since(0) is refused when the table is added.
    s.add({"Things", {Id(), Txt("Label", 30), Flag("Done").since(kSchemaVersion + 2)}, {}});
    EXPECT_EQ(s.layout(), kSchemaVersion + 2);
    EXPECT_NE(s.fingerprint(), before);
    EXPECT_THROW(s.add({"Other", {Id().since(0)}, {}}), std::logic_error);
}

TEST(SchemaSteps, RunInNumberOrderAndANumberIsTakenOnce)
{
    Schema s(false);
    const QString before = s.fingerprint();
    s.addStep({2, "second", {}, {}});
    s.addStep({1, "first", {}, {}});
    // Same number and same title: accepted without a second entry, which is why the size stays 2.
    // Number 1 with another title raises below.
    s.addStep({2, "second", {}, {}}); // the same module registered again
    ASSERT_EQ(s.steps().size(), 2);
    EXPECT_EQ(s.steps()[0].number, 1);
    EXPECT_EQ(s.steps()[1].number, 2);
    // A new step makes older databases run the upgrade.
    EXPECT_NE(s.fingerprint(), before);
    EXPECT_THROW(s.addStep({1, "another", {}, {}}), std::logic_error);
}
