#include "activity_tables.h"

#include "core/schema.h"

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
using core::Stamp;
using core::TableDecl;
using core::Txt;
using core::Unique;

namespace
{

QString n(const char* name)
{
    return QString::fromLatin1(name);
}

// An amount with no default: budgets never written read as null and show blank.
ColumnDecl OptionalAmount(const QString& name)
{
    return {name, ColumnType::Money, 0, {}, false};
}

TableDecl groupsTable()
{
    TableDecl t{n("Groups"), {}, {}};
    ColumnDecl endDate = DateCol(n("EndDate"));
    // "2050-01-01" is the stored form of no end date.
    endDate.defaultValue = QStringLiteral("'2050-01-01'");
    t.columns = {
        Id(n("RecordID")),
        Txt(n("NoOrganisme"), 50),
        Txt(n("GroupNumber"), 50),
        Flag(n("IsGrouping")),
        Txt(n("GroupType"), 50),
        Txt(n("GroupName"), 100),
        Txt(n("Comment"), 250),
        Txt(n("GroupLeader"), 50),
        Txt(n("StatusCode"), 50),
        Amount(n("Montant")),
        Amount(n("PourCent")),
        DateCol(n("StartDate")),
        endDate,
        Txt(n("GLaccountBuy"), 50),
        Txt(n("GLaccountInternal"), 50),
        Txt(n("GLaccountSell"), 50),
        Txt(n("ClientNumber"), 160),
        Txt(n("GLAccountExpense"), 50),
        Flag(n("Obsolete")),
        Flag(n("TimeAccounting")),
        Flag(n("Billable")),
        Amount(n("PriceBuy")),
        Amount(n("PriceInternal")),
        Amount(n("PriceSell")),
        OptionalAmount(n("BudgetBuy")),
        OptionalAmount(n("BudgetInternal")),
        OptionalAmount(n("BudgetSell")),
        Txt(n("Code"), 50),
        Int(n("GroupColor")),
        Txt(n("CreatedBy"), 100),
        Stamp(n("CreatedDate")),
        Txt(n("MachineID"), 50),
        Txt(n("LastUpdatedBy"), 50),
        Stamp(n("LastUpdatedDate")),
    };
    t.indexes = {
        // Activity numbers are unique among a team's activities; a grouping may share one.
        Unique(n("UX_Groups_TeamActivityNumber"), {n("NoOrganisme"), n("GroupNumber")},
               QStringLiteral("IsGrouping = 0")),
        Index(n("IX_Groups_TeamNumber"), {n("NoOrganisme"), n("GroupNumber")}),
        Index(n("IX_Groups_TeamKind"),
              {n("NoOrganisme"), n("IsGrouping"), n("Obsolete"), n("EndDate")}),
        Index(n("IX_Groups_TeamType"), {n("NoOrganisme"), n("GroupType")}),
        Index(n("IX_Groups_Client"), {n("ClientNumber")}),
    };
    return t;
}

} // namespace

void RegisterActivityTables(core::Schema& schema)
{
    schema.add(groupsTable());
}

} // namespace quorvane::activities
