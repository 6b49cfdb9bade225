#include "activity_tables.h"

#include "core/data/schema.h"

namespace quorvane::activities
{

using core::Amount;
using core::ColumnDecl;
using core::ColumnType;
using core::DateCol;
using core::Flag;
using core::Id;
using core::Index;
using core::Int;
using core::SqlName;
using core::Stamp;
using core::TableDecl;
using core::Txt;
using core::Unique;

namespace
{

// An amount with no default: budgets never written read as null and show blank.
ColumnDecl OptionalAmount(const QString& name)
{
    return {name, ColumnType::Money, 0, {}, false};
}

TableDecl groupsTable()
{
    TableDecl t{SqlName("Groups"), {}, {}};
    ColumnDecl endDate = DateCol(SqlName("EndDate"));
    // "2050-01-01" is the stored form of no end date.
    endDate.defaultValue = QStringLiteral("'2050-01-01'");
    t.columns = {
        Id(SqlName("RecordID")),
        Txt(SqlName("NoOrganisme"), 50),
        Txt(SqlName("GroupNumber"), 50),
        Flag(SqlName("IsGrouping")),
        Txt(SqlName("GroupType"), 50),
        Txt(SqlName("GroupName"), 100),
        Txt(SqlName("Comment"), 250),
        Txt(SqlName("GroupLeader"), 50),
        Txt(SqlName("StatusCode"), 50),
        Amount(SqlName("Montant")),
        Amount(SqlName("PourCent")),
        DateCol(SqlName("StartDate")),
        endDate,
        Txt(SqlName("GLaccountBuy"), 50),
        Txt(SqlName("GLaccountInternal"), 50),
        Txt(SqlName("GLaccountSell"), 50),
        Txt(SqlName("ClientNumber"), 160),
        Txt(SqlName("GLAccountExpense"), 50),
        Flag(SqlName("Obsolete")),
        Flag(SqlName("TimeAccounting")),
        Flag(SqlName("Billable")),
        Amount(SqlName("PriceBuy")),
        Amount(SqlName("PriceInternal")),
        Amount(SqlName("PriceSell")),
        OptionalAmount(SqlName("BudgetBuy")),
        OptionalAmount(SqlName("BudgetInternal")),
        OptionalAmount(SqlName("BudgetSell")),
        Txt(SqlName("Code"), 50),
        Int(SqlName("GroupColor")),
        Txt(SqlName("CreatedBy"), 100),
        Stamp(SqlName("CreatedDate")),
        Txt(SqlName("MachineID"), 50),
        Txt(SqlName("LastUpdatedBy"), 50),
        Stamp(SqlName("LastUpdatedDate")),
    };
    t.indexes = {
        // Activity numbers are unique among a team's activities; a grouping may share one.
        Unique(SqlName("UX_Groups_TeamActivityNumber"),
               {SqlName("NoOrganisme"), SqlName("GroupNumber")}, QStringLiteral("IsGrouping = 0")),
        Index(SqlName("IX_Groups_TeamNumber"), {SqlName("NoOrganisme"), SqlName("GroupNumber")}),
        Index(SqlName("IX_Groups_TeamKind"), {SqlName("NoOrganisme"), SqlName("IsGrouping"),
                                              SqlName("Obsolete"), SqlName("EndDate")}),
        Index(SqlName("IX_Groups_TeamType"), {SqlName("NoOrganisme"), SqlName("GroupType")}),
        Index(SqlName("IX_Groups_Client"), {SqlName("ClientNumber")}),
    };
    return t;
}

} // namespace

void RegisterActivityTables(core::Schema& schema)
{
    schema.add(groupsTable());
}

} // namespace quorvane::activities
