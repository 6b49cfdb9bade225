#include "personnel/personnel_tables.h"

#include "core/data/schema.h"
#include "core/data/team_table.h"

namespace quorvane::personnel
{

using core::DateCol;
using core::Index;
using core::TeamTable;
using core::Txt;

namespace
{

// The keys every personnel row carries: the person, as Contacts numbers them, and the
// French name of the person's type.
QList<core::ColumnDecl> personKeys()
{
    return {Txt("ContactNumber", 160), Txt("ContactType", 50)};
}

// The identity of the save that wrote a row (its 32 hexadecimal digits), by which the save
// finds the row it wrote among those read with it; empty on rows written before.
core::ColumnDecl saveKey()
{
    return Txt("SaveKey", 32);
}

core::TableDecl educationTable()
{
    TeamTable t("Education");
    t.columns(personKeys());
    t.columns({saveKey()});
    t.columns({Txt("CourseName", 50), Txt("SchoolGoal", 50), Txt("SchoolName", 50),
               Txt("SchoolCity", 50), Txt("SchoolState", 50), Txt("SchoolCountry", 50),
               Txt("SchoolTelephone", 50), Txt("Comments", 500), Txt("EducationLevel", 50),
               Txt("Status", 50), DateCol("StartDate"), DateCol("EndDate")});
    t.index(Index("IX_Education_TeamContact", {"NoOrganisme", "ContactNumber", "EndDate"}));
    return t;
}

core::TableDecl experienceTable()
{
    TeamTable t("Experience");
    t.columns(personKeys());
    t.columns({saveKey()});
    t.columns({Txt("JobTitle", 50), Txt("EmployerName", 50), Txt("EmployerAddress", 50),
               Txt("EmployerCity", 50), Txt("EmployerState", 50), Txt("EmployerCountry", 50),
               Txt("EmployerTelephone", 50), Txt("JobDescription", 500), Txt("JobCategory", 50),
               Txt("JobExitReason", 50), Txt("JobStatus", 50), DateCol("StartDate"),
               DateCol("EndDate")});
    t.index(Index("IX_Experience_TeamContact", {"NoOrganisme", "ContactNumber", "StartDate"}));
    return t;
}

core::TableDecl emergencyTable()
{
    TeamTable t("Emergency");
    t.columns(personKeys());
    t.columns({saveKey()});
    t.columns({Txt("RecordType", 20), Txt("EmergencyContactName", 50), Txt("EmergencyAddress1", 50),
               Txt("EmergencyAddress2", 50), Txt("EmergencyCity", 50), Txt("EmergencyState", 50),
               Txt("EmergencyPhone", 50), Txt("EmergencyCellular", 50), Txt("EmergencyZipCode", 50),
               Txt("EmergencyEmail", 50), Txt("EmergencyComments", 500),
               Txt("EmergencyCountry", 50)});
    t.index(Index("IX_Emergency_TeamContactKind", {"NoOrganisme", "ContactNumber", "RecordType"}));
    return t;
}

// Directed links from a child (Item_Number) to a parent (Item_WhereUsed): contact links of the
// personnel hierarchy and item links of bills of materials. No uniqueness: a retired link stays
// and the same two contacts may be linked again.
core::TableDecl whereUsedTable()
{
    TeamTable t("Inventory_WhereUsed");
    core::ColumnDecl qty = core::RateCol("Item_WhereUsedQty");
    // Contact links leave it empty.
    qty.defaultValue.clear();
    t.columns({core::Int("IsAContact"), Txt("Item_Number", 160), Txt("Item_WhereUsed", 160),
               Txt("Item_WhereUsedType", 50), qty, core::Flag("Deleted")});
    // Both ends are read: the parents by the child, the children by the parent.
    t.indexes({Index("IX_WhereUsed_TeamChild", {"NoOrganisme", "Item_Number", "Deleted"}),
               Index("IX_WhereUsed_TeamParent", {"NoOrganisme", "Item_WhereUsed", "Deleted"}),
               // The hierarchy's contact links by the keys of the team and of the end it knows,
               // a parent's children in the order they are listed, with every column their
               // read tests and shows: the children come from the index alone, already in order,
               // and each finds its contact as it is read.
               Index("IX_WhereUsed_TeamParentKeyShown",
                     {"quor_key(NoOrganisme)", "quor_key(Item_WhereUsed)", "Deleted",
                      "quor_key(Item_Number) COLLATE quor_bytes", "ID", "IsAContact", "NoOrganisme",
                      "Item_WhereUsed", "Item_Number", "Item_WhereUsedType"}),
               Index("IX_WhereUsed_TeamChildKey",
                     {"quor_key(NoOrganisme)", "quor_key(Item_Number)", "Deleted", "ID"})});
    return t;
}

// The equipment lent to a person; rows are never removed.
core::TableDecl assetsTable()
{
    TeamTable t("Assets");
    t.columns(personKeys());
    t.columns({DateCol("WarrantyEndDate"), Txt("AssetNumber", 50), Txt("AssetName", 100),
               Txt("AssetSerialNumber", 50), Txt("AssetStatus", 50), Txt("AssetURL", 260),
               Txt("AssetDescription", 500), saveKey()});
    t.index(Index("IX_Assets_TeamContact", {"NoOrganisme", "ContactNumber", "WarrantyEndDate"}));
    return t;
}

} // namespace

void RegisterPersonnelTables(core::Schema& schema)
{
    schema.add(educationTable());
    schema.add(experienceTable());
    schema.add(emergencyTable());
    schema.add(whereUsedTable());
    // The children's index on the keys alone gives way to the one that also holds what the
    // tree reads.
    schema.addStep({55,
                    QStringLiteral("A parent's children's index holds the columns the tree reads"),
                    {core::SqlStatement(
                        QStringLiteral("DROP INDEX IF EXISTS IX_WhereUsed_TeamParentKeyOrder"))},
                    {}});
    schema.add(assetsTable());
}

} // namespace quorvane::personnel
