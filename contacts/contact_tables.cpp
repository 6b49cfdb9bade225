#include "contact_tables.h"

#include "core/data/schema.h"

namespace quorvane::contacts
{

using core::Amount;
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

// One name-and-address block; block 1 carries the same columns with the suffix "1".
QList<core::ColumnDecl> addressBlock(const QString& suffix)
{
    const auto T = [&](const char* name, int width) { return Txt(SqlName(name) + suffix, width); };
    return {T("FirstName", 50),     T("ContactName", 100),
            T("AddressA", 100),     T("AddressB", 50),
            T("AddressC", 50),      T("State", 50),
            T("Country", 50),       T("Postal_Code", 50),
            T("ContactPerson", 50), T("ContactReferenceNo", 50),
            T("Phone", 100),        T("Fax", 100),
            T("Email", 100),        T("Sexe", 20),
            T("Langue", 20),        T("Name_Updated", 50),
            T("Addr_Updated", 50)};
}

TableDecl contactsTable()
{
    TableDecl t{SqlName("Contacts"), {}, {}};
    t.columns = {
        Id(),
        Txt(SqlName("NoOrganisme"), 50),
        Txt(SqlName("ContactType"), 50),
        Txt(SqlName("Numero"), 50),
        // Team code, type and number joined by single blanks.
        Txt(SqlName("ContactNumber"), 160),
        Flag(SqlName("Inactive")),
        Flag(SqlName("Obsolete")),
        Flag(SqlName("AdressesIdentiques")),
    };
    t.columns.append(addressBlock(QString()));
    t.columns.append(addressBlock(SqlName("1")));
    t.columns.append({Txt(SqlName("WebSite"), 260), Txt(SqlName("Groupe"), 50),
                      Txt(SqlName("Comments"), 500), Txt(SqlName("Competences"), 100),
                      Txt(SqlName("FAB"), 50), Txt(SqlName("TPSnumber"), 50),
                      Txt(SqlName("TVPnumber"), 50), Txt(SqlName("Currency"), 50),
                      Txt(SqlName("PaymentTerms"), 50), Txt(SqlName("ShippedVia"), 50),
                      Amount(SqlName("CreditLimit")), Txt(SqlName("NoTransit"), 50),
                      Txt(SqlName("NoFolio"), 50)});
    for (int i = 1; i <= 6; ++i)
        t.columns.append(DateCol(SqlName("Date") + QString::number(i)));
    for (int i = 1; i <= 6; ++i)
        t.columns.append(Amount(SqlName("Dollar") + QString::number(i)));
    for (int i = 1; i <= 3; ++i)
        t.columns.append(Flag(SqlName("YesNo") + QString::number(i)));
    t.columns.append({Txt(SqlName("MachineID"), 50), Txt(SqlName("LastUpdatedBy"), 50),
                      Stamp(SqlName("LastUpdatedDate"))});
    t.indexes = {
        // The business key by which every window opens a contact.
        Unique(SqlName("UX_Contacts_ContactNumber"), {SqlName("ContactNumber")}),
        Index(SqlName("IX_Contacts_TeamTypeNumero"),
              {SqlName("NoOrganisme"), SqlName("ContactType"), SqlName("Numero")}),
        Index(SqlName("IX_Contacts_TeamName"),
              {SqlName("NoOrganisme"), SqlName("ContactName"), SqlName("FirstName")}),
        Index(SqlName("IX_Contacts_TeamInactive"), {SqlName("NoOrganisme"), SqlName("Inactive")}),
    };
    return t;
}

} // namespace

void RegisterContactTables(core::Schema& schema)
{
    schema.add(contactsTable());
}

} // namespace quorvane::contacts
