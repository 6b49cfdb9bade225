#include "admin_tables.h"

#include "core/data/schema.h"
#include "core/data/team_table.h"

namespace quorvane::admin
{

using core::DateCol;
using core::Flag;
using core::Index;
using core::SqlName;
using core::Stamp;
using core::TableDecl;
using core::TeamTable;
using core::Txt;
using core::Unique;

namespace
{

TableDecl employes()
{
    TeamTable t("Employes");
    t.columns({
        Txt("UserID", 50),
        // Team code, " QuorMember " and the user ID.
        Txt("eContactNumber", 120),
        Txt("eFirstName", 50),
        Txt("eContactName", 100),
        Txt("eEmail", 100),
        Txt("eSexe", 20),
        Txt("EmployeeNumber", 50),
        // 64 hexadecimal digits of the password form.
        Txt("EncryptedPCode", 100),
        Flag("Actif"),
        DateCol("ActiveUntilDate"),
        Txt("Permissions", 150),
        Txt("Groups", 200),
        Txt("ActivityCategories", 500),
        Txt("TimeSheetViewers", 300),
        Txt("Succursale", 50),
        Flag("AccessToAll"),
    });
    for (int s = 1; s <= 6; ++s)
        t.column(Flag(SqlName("AccessTo", s)));
    // A stored machine value may carry a description before the number (characters 20 to 69).
    for (int s = 1; s <= 6; ++s)
        t.column(Txt(SqlName("MachineID", s), 100));
    for (int s = 1; s <= 6; ++s)
        t.column(Stamp(SqlName("LoginDate", s)));
    for (int s = 1; s <= 6; ++s)
        t.column(Txt(SqlName("WindowsID", s), 100));
    for (int d = 0; d <= 2; ++d) {
        const QString delegate = SqlName("Delege", d);
        t.columns({Txt(delegate, 50), DateCol(delegate + "Start"), DateCol(delegate + "End")});
    }
    t.columns({Flag("EmailFollowUps"), Txt("YellowSticker", 500)});
    t.indexes({
        Unique("UX_Employes_TeamUser", {"NoOrganisme", "UserID"}),
        Index("IX_Employes_eContactNumber", {"eContactNumber"}),
        // A person found by the team's and the contact's keys (the time tab's look-up of each
        // entry's person).
        Index("IX_Employes_TeamContactKey", {"quor_key(NoOrganisme)", "quor_key(eContactNumber)"}),
        Index("IX_Employes_TeamName", {"NoOrganisme", "eContactName"}),
        Index("IX_Employes_Delege0", {"NoOrganisme", "Delege0"}),
        Index("IX_Employes_Delege1", {"NoOrganisme", "Delege1"}),
        Index("IX_Employes_Delege2", {"NoOrganisme", "Delege2"}),
    });
    return t;
}

TableDecl quorParameters()
{
    TeamTable t("QuorParameters");
    t.columns({
        Txt("SuccursalesContactType", 50),
        Txt("EmployerNumber", 50),
        DateCol("AccountingPeriodEnd"),
        // Store name, "[", FTP root, "]", FTP user, "|", protected password.
        Txt("FTP_BDD1", 400),
        Txt("WebRoot1", 50),
        Txt("WebRoot2", 50),
        Txt("WebRoot3", 50),
    });
    // No defaults: a null category or type name keeps the built-in name at login.
    for (int c = 0; c <= 13; ++c)
        t.column(Txt(SqlName("ContactCat", c), c == 7 ? 50 : 20));
    for (int s = 10; s <= 149; ++s)
        t.column(Txt(SqlName("ContactType", s), 20));
    // One parameter row per team.
    t.index(Unique("UX_QuorParameters_Team", {"NoOrganisme"}));
    return t;
}

} // namespace

void RegisterAdminTables(core::Schema& schema)
{
    schema.add(employes());
    schema.add(quorParameters());
}

} // namespace quorvane::admin
