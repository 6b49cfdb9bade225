#include "admin_tables.h"

#include "core/schema.h"

namespace quorvane::admin
{

using core::ColumnDecl;
using core::ColumnType;
using core::DateCol;
using core::Flag;
using core::Id;
using core::Index;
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
QString n(const char* name, int number)
{
    return QString::fromLatin1(name) + QString::number(number);
}

TableDecl employes()
{
    TableDecl t{n("Employes"), {}, {}};
    t.columns = {
        Id(),
        Txt(n("NoOrganisme"), 50),
        Txt(n("UserID"), 50),
        // Team code, " QuorMember " and the user ID.
        Txt(n("eContactNumber"), 120),
        Txt(n("eFirstName"), 50),
        Txt(n("eContactName"), 100),
        Txt(n("eEmail"), 100),
        Txt(n("eSexe"), 20),
        Txt(n("EmployeeNumber"), 50),
        // 64 hexadecimal digits of the password form.
        Txt(n("EncryptedPCode"), 100),
        Flag(n("Actif")),
        DateCol(n("ActiveUntilDate")),
        Txt(n("Permissions"), 150),
        Txt(n("Groups"), 200),
        Txt(n("ActivityCategories"), 500),
        Txt(n("TimeSheetViewers"), 300),
        Txt(n("Succursale"), 50),
        Flag(n("AccessToAll")),
    };
    for (int s = 1; s <= 6; ++s)
        t.columns.append(Flag(n("AccessTo", s)));
    // A stored machine value may carry a description before the number (characters 20 to 69).
    for (int s = 1; s <= 6; ++s)
        t.columns.append(Txt(n("MachineID", s), 100));
    for (int s = 1; s <= 6; ++s)
        t.columns.append(Stamp(n("LoginDate", s)));
    for (int s = 1; s <= 6; ++s)
        t.columns.append(Txt(n("WindowsID", s), 100));
    for (int d = 0; d <= 2; ++d) {
        t.columns.append(Txt(n("Delege", d), 50));
        t.columns.append(DateCol(n("Delege", d) + n("Start")));
        t.columns.append(DateCol(n("Delege", d) + n("End")));
    }
    t.columns.append({Flag(n("EmailFollowUps")), Txt(n("YellowSticker"), 500),
                      Txt(n("MachineID"), 50), Txt(n("LastUpdatedBy"), 50),
                      Stamp(n("LastUpdatedDate"))});
    t.indexes = {
        Unique(n("UX_Employes_TeamUser"), {n("NoOrganisme"), n("UserID")}),
        Index(n("IX_Employes_eContactNumber"), {n("eContactNumber")}),
        Index(n("IX_Employes_TeamName"), {n("NoOrganisme"), n("eContactName")}),
        Index(n("IX_Employes_Delege0"), {n("NoOrganisme"), n("Delege0")}),
        Index(n("IX_Employes_Delege1"), {n("NoOrganisme"), n("Delege1")}),
        Index(n("IX_Employes_Delege2"), {n("NoOrganisme"), n("Delege2")}),
    };
    return t;
}

TableDecl quorParameters()
{
    TableDecl t{n("QuorParameters"), {}, {}};
    t.columns = {
        Id(),
        Txt(n("NoOrganisme"), 50),
        Txt(n("SuccursalesContactType"), 50),
        Txt(n("EmployerNumber"), 50),
        DateCol(n("AccountingPeriodEnd")),
        // Store name, "[", FTP root, "]", FTP user, "|", protected password.
        Txt(n("FTP_BDD1"), 400),
        Txt(n("WebRoot1"), 50),
        Txt(n("WebRoot2"), 50),
        Txt(n("WebRoot3"), 50),
    };
    // No defaults: a null category or type name keeps the built-in name at login.
    for (int c = 0; c <= 13; ++c)
        t.columns.append(Txt(n("ContactCat", c), c == 7 ? 50 : 20));
    for (int s = 10; s <= 149; ++s)
        t.columns.append(Txt(n("ContactType", s), 20));
    t.columns.append(
        {Txt(n("MachineID"), 50), Txt(n("LastUpdatedBy"), 50), Stamp(n("LastUpdatedDate"))});
    // One parameter row per team.
    t.indexes = {Unique(n("UX_QuorParameters_Team"), {n("NoOrganisme")})};
    return t;
}

} // namespace

void RegisterAdminTables(core::Schema& schema)
{
    schema.add(employes());
    schema.add(quorParameters());
}

} // namespace quorvane::admin
