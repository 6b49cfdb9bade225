#include "activity_tables.h"

#include "core/data/schema.h"
#include "core/data/team_table.h"

namespace quorvane::activities
{

using core::Amount;
using core::ColumnDecl;
using core::ColumnType;
using core::DateCol;
using core::Flag;
using core::Index;
using core::Int;
using core::Stamp;
using core::TableDecl;
using core::TeamTable;
using core::Txt;
using core::Unique;

namespace
{

// An amount with no default: budgets never written read as null and show blank.
ColumnDecl OptionalAmount(const QString& name)
{
    ColumnDecl c = Amount(name);
    c.defaultValue.clear();
    return c;
}

TableDecl groupsTable()
{
    TeamTable t("Groups");
    t.identity("RecordID");
    ColumnDecl endDate = DateCol("EndDate");
    // "2050-01-01" is the stored form of no end date.
    endDate.defaultValue = QStringLiteral("'2050-01-01'");
    t.columns({
        Txt("GroupNumber", 50),
        Flag("IsGrouping"),
        Txt("GroupType", 50),
        Txt("GroupName", 100),
        Txt("Comment", 250),
        Txt("GroupLeader", 50),
        Txt("StatusCode", 50),
        Amount("Montant"),
        Amount("PourCent"),
        DateCol("StartDate"),
        endDate,
        Txt("GLaccountBuy", 50),
        Txt("GLaccountInternal", 50),
        Txt("GLaccountSell", 50),
        Txt("ClientNumber", 160),
        Txt("GLAccountExpense", 50),
        Flag("Obsolete"),
        Flag("TimeAccounting"),
        Flag("Billable"),
        Amount("PriceBuy"),
        Amount("PriceInternal"),
        Amount("PriceSell"),
        OptionalAmount("BudgetBuy"),
        OptionalAmount("BudgetInternal"),
        OptionalAmount("BudgetSell"),
        Txt("Code", 50),
        Int("GroupColor"),
        Txt("CreatedBy", 100),
        Stamp("CreatedDate"),
    });
    t.indexes({
        // Activity numbers are unique among a team's activities; a grouping may share one.
        Unique("UX_Groups_TeamActivityNumber", {"NoOrganisme", "GroupNumber"}, "IsGrouping = 0"),
        // One current grouping per number: members follow the number, so two would share them.
        Unique("UX_Groups_TeamGroupingNumber", {"NoOrganisme", "GroupNumber"},
               "IsGrouping <> 0 AND Obsolete = 0"),
        Index("IX_Groups_TeamNumber", {"NoOrganisme", "GroupNumber"}),
        Index("IX_Groups_TeamKind", {"NoOrganisme", "IsGrouping", "Obsolete", "EndDate"}),
        Index("IX_Groups_TeamType", {"NoOrganisme", "GroupType"}),
        Index("IX_Groups_Client", {"ClientNumber"}),
    });
    return t;
}

// One row per participant of an activity (GroupType the activity's type) or member of a
// grouping ("_Grouping_"); rows are retired with Deleted = 1, never removed.
TableDecl groupMembersTable()
{
    TeamTable t("GroupMembers");
    t.identity("RecordID");
    t.columns({
        Txt("ContactNumber", 160),
        Txt("GroupNumber", 50),
        Txt("GroupType", 50),
        Txt("StatusCode", 50),
        // Null until a writer gives it; read as 0.
        OptionalAmount("Quantity"),
        Flag("Deleted"),
    });
    t.indexes({
        // At most one active row per contact and grouping; retired rows may repeat. Activity
        // participants are kept single by their own window.
        Unique("UX_GroupMembers_Active",
               {"NoOrganisme", "ContactNumber", "GroupNumber", "GroupType"},
               "Deleted = 0 AND GroupType = '_Grouping_'"),
        Index("IX_GroupMembers_TeamGroup", {"NoOrganisme", "GroupNumber", "Deleted"}),
        Index("IX_GroupMembers_TeamContact", {"NoOrganisme", "ContactNumber"}),
        // The members of groupings by their case-insensitive keys: PostgreSQL compares the keys
        // as plain texts where its case-insensitive columns cost a folding at each comparison.
        Index("IX_GroupMembers_GroupKey",
              {"quor_key(NoOrganisme)", "quor_key(GroupNumber)", "Deleted"}),
    });
    return t;
}

} // namespace

void RegisterActivityTables(core::Schema& schema)
{
    schema.add(groupsTable());
    schema.add(groupMembersTable());
    // A new team's standard activities carry no end date, and so come first in the catalogue;
    // older databases gave them the stored form of no end date. Only those never saved since
    // (a save always writes the colour) are put back.
    schema.addStep(
        {11,
         QStringLiteral("The standard activities never saved carry no end date"),
         {core::SqlStatement(QStringLiteral(
             "UPDATE Groups SET EndDate = NULL WHERE IsGrouping = 0 AND EndDate = '2050-01-01' "
             "AND GroupType = 'Administration' AND (GroupColor IS NULL OR GroupColor = 0) AND "
             "GroupNumber IN ('A0001', 'A0002', 'A0003', 'A0004', 'A0005', 'A0006', 'A0007', "
             "'A0008')"))},
         {}});
}

} // namespace quorvane::activities
