#include "admin_tables.h"

#include "core/data/schema.h"

namespace quorvane::admin
{

using core::ColumnDecl;
using core::ColumnType;
using core::DateCol;
using core::Flag;
using core::Id;
using core::Index;
using core::SqlName;
using core::Stamp;
using core::TableDecl;
using core::Txt;
using core::Unique;

namespace
{

TableDecl employes()
{
    TableDecl t{SqlName("Employes"), {}, {}};
    t.columns = {
        Id(),
        Txt(SqlName("NoOrganisme"), 50),
        Txt(SqlName("UserID"), 50),
        // Team code, " QuorMember " and the user ID.
        Txt(SqlName("eContactNumber"), 120),
        Txt(SqlName("eFirstName"), 50),
        Txt(SqlName("eContactName"), 100),
        Txt(SqlName("eEmail"), 100),
        Txt(SqlName("eSexe"), 20),
        Txt(SqlName("EmployeeNumber"), 50),
        // 64 hexadecimal digits of the password form.
        Txt(SqlName("EncryptedPCode"), 100),
        Flag(SqlName("Actif")),
        DateCol(SqlName("ActiveUntilDate")),
        Txt(SqlName("Permissions"), 150),
        Txt(SqlName("Groups"), 200),
        Txt(SqlName("ActivityCategories"), 500),
        Txt(SqlName("TimeSheetViewers"), 300),
        Txt(SqlName("Succursale"), 50),
        Flag(SqlName("AccessToAll")),
    };
    for (int s = 1; s <= 6; ++s)
        t.columns.append(Flag(SqlName("AccessTo", s)));
    // A stored machine value may carry a description before the number (characters 20 to 69).
    for (int s = 1; s <= 6; ++s)
        t.columns.append(Txt(SqlName("MachineID", s), 100));
    for (int s = 1; s <= 6; ++s)
        t.columns.append(Stamp(SqlName("LoginDate", s)));
    for (int s = 1; s <= 6; ++s)
        t.columns.append(Txt(SqlName("WindowsID", s), 100));
    for (int d = 0; d <= 2; ++d) {
        t.columns.append(Txt(SqlName("Delege", d), 50));
        t.columns.append(DateCol(SqlName("Delege", d) + SqlName("Start")));
        t.columns.append(DateCol(SqlName("Delege", d) + SqlName("End")));
    }
    t.columns.append({Flag(SqlName("EmailFollowUps")), Txt(SqlName("YellowSticker"), 500),
                      Txt(SqlName("MachineID"), 50), Txt(SqlName("LastUpdatedBy"), 50),
                      Stamp(SqlName("LastUpdatedDate"))});
    t.indexes = {
        Unique(SqlName("UX_Employes_TeamUser"), {SqlName("NoOrganisme"), SqlName("UserID")}),
        Index(SqlName("IX_Employes_eContactNumber"), {SqlName("eContactNumber")}),
        Index(SqlName("IX_Employes_TeamName"), {SqlName("NoOrganisme"), SqlName("eContactName")}),
        Index(SqlName("IX_Employes_Delege0"), {SqlName("NoOrganisme"), SqlName("Delege0")}),
        Index(SqlName("IX_Employes_Delege1"), {SqlName("NoOrganisme"), SqlName("Delege1")}),
        Index(SqlName("IX_Employes_Delege2"), {SqlName("NoOrganisme"), SqlName("Delege2")}),
    };
    return t;
}

TableDecl quorParameters()
{
    TableDecl t{SqlName("QuorParameters"), {}, {}};
    t.columns = {
        Id(),
        Txt(SqlName("NoOrganisme"), 50),
        Txt(SqlName("SuccursalesContactType"), 50),
        Txt(SqlName("EmployerNumber"), 50),
        DateCol(SqlName("AccountingPeriodEnd")),
        // Store name, "[", FTP root, "]", FTP user, "|", protected password.
        Txt(SqlName("FTP_BDD1"), 400),
        Txt(SqlName("WebRoot1"), 50),
        Txt(SqlName("WebRoot2"), 50),
        Txt(SqlName("WebRoot3"), 50),
    };
    // No defaults: a null category or type name keeps the built-in name at login.
    for (int c = 0; c <= 13; ++c)
        t.columns.append(Txt(SqlName("ContactCat", c), c == 7 ? 50 : 20));
    for (int s = 10; s <= 149; ++s)
        t.columns.append(Txt(SqlName("ContactType", s), 20));
    t.columns.append({Txt(SqlName("MachineID"), 50), Txt(SqlName("LastUpdatedBy"), 50),
                      Stamp(SqlName("LastUpdatedDate"))});
    // One parameter row per team.
    t.indexes = {Unique(SqlName("UX_QuorParameters_Team"), {SqlName("NoOrganisme")})};
    return t;
}

} // namespace

void RegisterAdminTables(core::Schema& schema)
{
    schema.add(employes());
    schema.add(quorParameters());
}

} // namespace quorvane::admin
