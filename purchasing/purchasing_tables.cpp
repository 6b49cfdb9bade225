#include "purchasing/purchasing_tables.h"

#include "core/data/schema.h"
#include "core/data/team_table.h"
#include "core/data/upgrade_step.h"

namespace quorvane::purchasing
{

using core::Flag;
using core::Index;
using core::Num;
using core::RateCol;
using core::SqlName;
using core::TeamTable;
using core::Txt;

namespace
{

core::TableDecl inventoryTable()
{
    TeamTable t("Inventory");
    t.columns({
        // Keeps an item out of every list; nothing in the program sets it.
        Flag(QStringLiteral("Deleted")),
        Flag(QStringLiteral("Inactive")),
        Flag(QStringLiteral("AutoComputeOnhand")),
        Txt(QStringLiteral("Item_Number"), 50),
        Txt(QStringLiteral("ReplacedBy"), 50),
        Txt(QStringLiteral("Category"), 50),
        Txt(QStringLiteral("Description"), 100),
        Txt(QStringLiteral("UPCcode"), 50),
        Txt(QStringLiteral("Multiple"), 50),
        Txt(QStringLiteral("Measure"), 50),
        Txt(QStringLiteral("GLaccountBuy"), 50),
    });
    for (int i = 0; i <= 5; ++i)
        t.column(Txt(SqlName("GLaccountSell", i), 50));
    for (int i = 1; i <= 5; ++i)
        t.column(Txt(SqlName("ClientGroup", i), 50));
    t.columns({Num(QStringLiteral("Weight")), Txt(QStringLiteral("Weight_Unit"), 50)});
    // Prices and the purchase cost are kept to four decimals.
    for (int i = 0; i <= 5; ++i)
        t.column(RateCol(SqlName("SellingPrice", i)));
    t.columns({
        Txt(QStringLiteral("StdLot"), 50),
        RateCol(QStringLiteral("TargetPrice")),
        Flag(QStringLiteral("TPSexempt")),
        Flag(QStringLiteral("TVPexempt")),
        Txt(QStringLiteral("Comments"), 100),
        Txt(QStringLiteral("SupplierNumber"), 50),
        Txt(QStringLiteral("SupplierItemNumber"), 50),
    });
    t.indexes({
        // One row per item number and team, letter case ignored as the lookup ignores it.
        core::Unique(QStringLiteral("UX_Inventory_TeamItem"), {"NoOrganisme", "Item_Number"}),
        // The item table is read in the order of the numbers' case-insensitive keys, compared
        // as bytes on both engines.
        Index(QStringLiteral("IX_Inventory_TeamItemOrder"),
              {"NoOrganisme", "quor_key(Item_Number) COLLATE quor_bytes"}),
    });
    return t;
}

core::TableDecl onHandTable()
{
    TeamTable t("Inventory_OnHand");
    t.columns({
        // Stock rows are only appended; the flag is written 0 and never read.
        Flag(QStringLiteral("Obsolete")),
        Txt(QStringLiteral("Item_Number"), 50),
        Txt(QStringLiteral("Location"), 50),
        Txt(QStringLiteral("Bin"), 50),
        Num(QStringLiteral("OnHandQty")),
        Num(QStringLiteral("OnOrderQty")),
        Num(QStringLiteral("BackOrderQty")),
        Num(QStringLiteral("AdjustmentQty")),
        Num(QStringLiteral("ReservedQty")),
        Num(QStringLiteral("ReorderPoint")),
        Num(QStringLiteral("ReorderQty")),
        Txt(QStringLiteral("Remark"), 100),
    });
    // The stock view reads an item's rows by stamp and ID from this index alone: it holds every
    // column the view reads, so no table row is fetched. The team and the item are found by
    // their keys, compared as plain texts on each entry read rather than case-insensitively;
    // the texts themselves close the index so that it still holds every column.
    t.index(Index(QStringLiteral("IX_Inventory_OnHand_ItemKeyStock"),
                  {"quor_key(NoOrganisme)", "quor_key(Item_Number)", "LastUpdatedDate", "ID",
                   "LastUpdatedBy", "Location", "Bin", "OnHandQty", "AdjustmentQty", "ReservedQty",
                   "OnOrderQty", "BackOrderQty", "ReorderPoint", "ReorderQty", "Remark",
                   "NoOrganisme", "Item_Number"}));
    return t;
}

// The GL accounts accepted on payment lines: shared by every team, kept outside the program,
// only read here.
core::TableDecl locationGLTable()
{
    core::TableDecl t;
    t.name = QStringLiteral("Location_GL");
    t.columns = {Txt(QStringLiteral("compte_gl"), 50)};
    t.indexes = {Index(QStringLiteral("IX_Location_GL_Account"), {"compte_gl"})};
    return t;
}

} // namespace

void RegisterPurchasingTables(core::Schema& schema)
{
    schema.add(inventoryTable());
    schema.add(onHandTable());
    schema.add(locationGLTable());
    // Older databases gain the stock view's covering index from its declaration; the narrower
    // index it replaces is only a cost on every stock row written.
    schema.addStep(
        {2,
         QStringLiteral("Stock rows are read through their covering index"),
         {core::SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_Inventory_OnHand_TeamItem"))},
         {}});
    // The item table's order now comes from its keys compared as bytes, an index of its own.
    schema.addStep(
        {21,
         QStringLiteral("The item table is read in the order of its byte-compared keys"),
         {core::SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_Inventory_TeamItemKey"))},
         {}});
    // The stock view finds an item's rows by their keys; the covering index on the texts gives
    // way to the one on the keys.
    schema.addStep(
        {42,
         QStringLiteral("Stock rows are found by their team's and item's keys"),
         {core::SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_Inventory_OnHand_ItemStock"))},
         {}});
}

} // namespace quorvane::purchasing
