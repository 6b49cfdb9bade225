#include "contact_tables.h"

#include "core/schema.h"

namespace quorvane::contacts
{

using core::Amount;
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

// One name-and-address block; block 1 carries the same columns with the suffix "1".
QList<core::ColumnDecl> addressBlock(const QString& suffix)
{
    const auto T = [&](const char* name, int width) { return Txt(n(name) + suffix, width); };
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
    TableDecl t{n("Contacts"), {}, {}};
    t.columns = {
        Id(),
        Txt(n("NoOrganisme"), 50),
        Txt(n("ContactType"), 50),
        Txt(n("Numero"), 50),
        // Team code, type and number joined by single blanks.
        Txt(n("ContactNumber"), 160),
        Flag(n("Inactive")),
        Flag(n("Obsolete")),
        Flag(n("AdressesIdentiques")),
    };
    t.columns.append(addressBlock(QString()));
    t.columns.append(addressBlock(n("1")));
    t.columns.append({Txt(n("WebSite"), 260), Txt(n("Groupe"), 50), Txt(n("Comments"), 500),
                      Txt(n("Competences"), 100), Txt(n("FAB"), 50), Txt(n("TPSnumber"), 50),
                      Txt(n("TVPnumber"), 50), Txt(n("Currency"), 50), Txt(n("PaymentTerms"), 50),
                      Txt(n("ShippedVia"), 50), Amount(n("CreditLimit")), Txt(n("NoTransit"), 50),
                      Txt(n("NoFolio"), 50)});
    for (int i = 1; i <= 6; ++i)
        t.columns.append(DateCol(n("Date") + QString::number(i)));
    for (int i = 1; i <= 6; ++i)
        t.columns.append(Amount(n("Dollar") + QString::number(i)));
    for (int i = 1; i <= 3; ++i)
        t.columns.append(Flag(n("YesNo") + QString::number(i)));
    t.columns.append(
        {Txt(n("MachineID"), 50), Txt(n("LastUpdatedBy"), 50), Stamp(n("LastUpdatedDate"))});
    t.indexes = {
        // The business key by which every window opens a contact.
        Unique(n("UX_Contacts_ContactNumber"), {n("ContactNumber")}),
        Index(n("IX_Contacts_TeamTypeNumero"), {n("NoOrganisme"), n("ContactType"), n("Numero")}),
        Index(n("IX_Contacts_TeamName"), {n("NoOrganisme"), n("ContactName"), n("FirstName")}),
        Index(n("IX_Contacts_TeamInactive"), {n("NoOrganisme"), n("Inactive")}),
    };
    return t;
}

} // namespace

void RegisterContactTables(core::Schema& schema)
{
    schema.add(contactsTable());
}

} // namespace quorvane::contacts
