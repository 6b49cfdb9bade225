#include "contact_tables.h"

#include "core/data/schema.h"
#include "core/data/team_table.h"

namespace quorvane::contacts
{

using core::Amount;
using core::DateCol;
using core::Flag;
using core::Index;
using core::SqlName;
using core::TableDecl;
using core::TeamTable;
using core::Trigram;
using core::Txt;
using core::Unique;

namespace
{

// One name-and-address block; block 1 carries the same columns with the suffix "1".
QList<core::ColumnDecl> addressBlock(const QString& suffix)
{
    const auto T = [&](const char* name, int width) { return Txt(name + suffix, width); };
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
    TeamTable t("Contacts");
    t.columns({
        Txt("ContactType", 50),
        Txt("Numero", 50),
        // Team code, type and number joined by single blanks.
        Txt("ContactNumber", 160),
        Flag("Inactive"),
        Flag("Obsolete"),
        Flag("AdressesIdentiques"),
    });
    t.columns(addressBlock(QString()));
    t.columns(addressBlock("1"));
    t.columns({Txt("WebSite", 260), Txt("Groupe", 50), Txt("Comments", 500),
               Txt("Competences", 100), Txt("FAB", 50), Txt("TPSnumber", 50), Txt("TVPnumber", 50),
               Txt("Currency", 50), Txt("PaymentTerms", 50), Txt("ShippedVia", 50),
               Amount("CreditLimit"), Txt("NoTransit", 50), Txt("NoFolio", 50)});
    for (int i = 1; i <= 6; ++i)
        t.column(DateCol(SqlName("Date", i)));
    for (int i = 1; i <= 6; ++i)
        t.column(Amount(SqlName("Dollar", i)));
    for (int i = 1; i <= 3; ++i)
        t.column(Flag(SqlName("YesNo", i)));
    t.indexes({
        // The business key by which every window opens a contact.
        Unique("UX_Contacts_ContactNumber", {"ContactNumber"}),
        // A team's contacts in number order (the accounting export's contacts file).
        Index("IX_Contacts_TeamNumber", {"NoOrganisme", "ContactNumber", "ID"}),
        // A type's list in the grid's default order, the number's tie-break included, so that a
        // page is an ordered range of the index with nothing left to sort.
        Index("IX_Contacts_TeamTypeNumeroNumber",
              {"NoOrganisme", "ContactType", "Numero", "ContactNumber"}),
        Index("IX_Contacts_TeamName", {"NoOrganisme", "ContactName", "FirstName"}),
        Index("IX_Contacts_TeamInactive", {"NoOrganisme", "Inactive"}),
        // A contact found by its number's case-insensitive key (the groupings' member lists,
        // the hierarchy's links), its team and type checked in the index rather than by folding
        // them row by row; the columns those lists show close it, so that it answers alone.
        Index("IX_Contacts_NumberTeamTypeShown",
              {"quor_key(ContactNumber)", "quor_key(NoOrganisme)", "quor_key(ContactType)",
               "NoOrganisme", "ContactNumber", "ContactType", "ContactName", "FirstName",
               "Numero"}),
        // The keyword search's whole words, found anywhere in the list.
        Trigram("IX_Contacts_GroupeWords", "Groupe"),
    });
    return t;
}

} // namespace

void RegisterContactTables(core::Schema& schema)
{
    schema.add(contactsTable());
    // The index on the keys alone gives way to the one that also holds the shown columns.
    schema.addStep(
        {45,
         QStringLiteral("A contact's keys' index holds the columns its lists show"),
         {core::SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_Contacts_NumberTeamTypeKey"))},
         {}});
    // The type's index gains the number that orders its ties.
    schema.addStep(
        {51,
         QStringLiteral("A type's contacts are indexed in the list's order, ties included"),
         {core::SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_Contacts_TeamTypeNumero"))},
         {}});
}

} // namespace quorvane::contacts
