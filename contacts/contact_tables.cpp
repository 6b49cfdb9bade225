#include "contact_tables.h"

#include "core/data/schema.h"
#include "core/data/team_table.h"
#include "core/data/upgrade_context.h"

namespace quorvane::contacts
{

using core::Amount;
using core::Covering;
using core::DateCol;
using core::Flag;
using core::Index;
using core::Int;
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

// A contact's words with what the list's order needs, as the triggers add them on SQLite.
const QString kAddWords = QStringLiteral(
    "INSERT INTO ContactWords (ContactID, NoOrganisme, Word, Numero, ContactNumber) SELECT "
    "DISTINCT NEW.ID, NEW.NoOrganisme, quor_key(j.value), NEW.Numero, NEW.ContactNumber FROM "
    "json_each(quor_words(NEW.Groupe)) AS j");

// A changed contact whose words or what they hold changed, compared as texts so that a change
// of case counts too (the rest of an update leaves its words as they are).
const QString kWordsMoved = QStringLiteral(
    "(n.NoOrganisme::text, n.Numero::text, n.ContactNumber::text, n.Groupe::text) IS DISTINCT "
    "FROM (o.NoOrganisme::text, o.Numero::text, o.ContactNumber::text, o.Groupe::text)");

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
        // The contact list's default order by keys compared as bytes, the team's and the type's
        // keys first: a page is an ordered range read on from the last row's keys, the same
        // order on both engines whatever the server's collation.
        Index("IX_Contacts_TeamTypeNumeroKeys", {"quor_key(NoOrganisme)", "quor_key(ContactType)",
                                                 "quor_key(Numero) COLLATE quor_bytes",
                                                 "quor_key(ContactNumber) COLLATE quor_bytes"}),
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
    TableDecl decl = t;
    decl.sqliteExtras = {
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS TR_Contacts_WordsAdded AFTER INSERT ON "
                       "Contacts BEGIN ") +
            kAddWords + QStringLiteral("; END"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS TR_Contacts_WordsChanged AFTER UPDATE OF "
                       "NoOrganisme, Numero, ContactNumber, Groupe ON Contacts BEGIN DELETE FROM "
                       "ContactWords WHERE ContactID = OLD.ID; ") +
            kAddWords + QStringLiteral("; END"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS TR_Contacts_WordsGone AFTER DELETE ON "
                       "Contacts BEGIN DELETE FROM ContactWords WHERE ContactID = OLD.ID; END"),
    };
    // Set by set on PostgreSQL, so that a long import keeps its pace. The statistics count a
    // team's words as the team holds them, not as spread over every team.
    decl.postgresExtras = {
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION quor_words(text) RETURNS SETOF text LANGUAGE sql "
            "IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT t.w FROM unnest(string_to_array($1, ' ')) "
            "WITH ORDINALITY AS t(w, i) WHERE t.i > 1 AND t.i < cardinality(string_to_array($1, "
            "' ')) AND t.w <> '' $$"),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION quor_contact_words() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN IF TG_OP = 'DELETE' THEN DELETE FROM ContactWords WHERE ContactID IN "
            "(SELECT ID FROM gone); ELSIF TG_OP = 'INSERT' THEN INSERT INTO ContactWords "
            "(ContactID, NoOrganisme, Word, Numero, ContactNumber) SELECT DISTINCT n.ID, "
            "n.NoOrganisme, quor_key(w), n.Numero, n.ContactNumber FROM came n, "
            "quor_words(n.Groupe) AS w; ELSE DELETE FROM ContactWords WHERE ContactID IN (SELECT "
            "n.ID FROM came n JOIN gone o ON o.ID = n.ID WHERE %1); INSERT INTO "
            "ContactWords (ContactID, NoOrganisme, Word, Numero, ContactNumber) SELECT DISTINCT "
            "n.ID, n.NoOrganisme, quor_key(w), n.Numero, n.ContactNumber FROM came n JOIN gone o "
            "ON o.ID = n.ID, quor_words(n.Groupe) AS w WHERE %1; END IF; RETURN "
            "NULL; END $$")
            .arg(kWordsMoved),
        QStringLiteral("CREATE OR REPLACE TRIGGER TR_Contacts_WordsAdded AFTER INSERT ON Contacts "
                       "REFERENCING NEW TABLE AS came FOR EACH STATEMENT EXECUTE FUNCTION "
                       "quor_contact_words()"),
        QStringLiteral("CREATE OR REPLACE TRIGGER TR_Contacts_WordsChanged AFTER UPDATE ON "
                       "Contacts REFERENCING OLD TABLE AS gone NEW TABLE AS came FOR EACH "
                       "STATEMENT EXECUTE FUNCTION quor_contact_words()"),
        QStringLiteral("CREATE OR REPLACE TRIGGER TR_Contacts_WordsGone AFTER DELETE ON Contacts "
                       "REFERENCING OLD TABLE AS gone FOR EACH STATEMENT EXECUTE FUNCTION "
                       "quor_contact_words()"),
        QStringLiteral("CREATE STATISTICS IF NOT EXISTS ST_ContactWords_TeamWord (mcv) ON "
                       "quor_key(NoOrganisme), quor_key(Word) FROM ContactWords"),
    };
    return decl;
}

// Each word of a contact's keywords with what the list's default order needs, so that one
// word's first screen is an ordered range of its index that stops at a full screen. The
// contacts' triggers keep it; a word is one that stands between blanks (see quor_words), held
// by its case-insensitive key.
TableDecl contactWordsTable()
{
    TableDecl t;
    t.name = QStringLiteral("ContactWords");
    t.columns = {Int(QStringLiteral("ContactID")), Txt(QStringLiteral("NoOrganisme"), 50),
                 Txt(QStringLiteral("Word"), 50), Txt(QStringLiteral("Numero"), 50),
                 Txt(QStringLiteral("ContactNumber"), 160)};
    t.primaryKey = {QStringLiteral("ContactID"), QStringLiteral("Word")};
    // The texts the keys are made of close it, so that a word's list reads it alone, without
    // a visit to the table for each entry.
    // The number and its tie-break are held as keys compared as bytes, the contact list's order.
    t.indexes = {Covering(
        QStringLiteral("IX_ContactWords_TeamWordKeys"),
        {QStringLiteral("quor_key(NoOrganisme)"), QStringLiteral("quor_key(Word)"),
         QStringLiteral("quor_key(Numero) COLLATE quor_bytes"),
         QStringLiteral("quor_key(ContactNumber) COLLATE quor_bytes"), QStringLiteral("ContactID")},
        {QStringLiteral("NoOrganisme"), QStringLiteral("Word"), QStringLiteral("Numero"),
         QStringLiteral("ContactNumber")})};
    return t;
}

// The words of every contact, as the triggers add them.
bool fillContactWords(core::UpgradeContext& c)
{
    const bool pg = c.engine() == core::Engine::Postgres;
    return c.exec(core::SqlStatement(QStringLiteral("DELETE FROM ContactWords"))) &&
           c.exec(core::SqlStatement(
               QStringLiteral("INSERT INTO ContactWords (ContactID, NoOrganisme, Word, Numero, "
                              "ContactNumber) SELECT DISTINCT n.ID, n.NoOrganisme, ") +
               (pg ? QStringLiteral("quor_key(w), n.Numero, n.ContactNumber FROM Contacts n, "
                                    "quor_words(n.Groupe) AS w")
                   : QStringLiteral("quor_key(j.value), n.Numero, n.ContactNumber FROM Contacts "
                                    "n, json_each(quor_words(n.Groupe)) AS j"))));
}

} // namespace

void RegisterContactTables(core::Schema& schema)
{
    schema.add(contactsTable());
    schema.add(contactWordsTable());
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
    schema.addStep(
        {52, QStringLiteral("Contacts' keywords are kept word by word"), {}, fillContactWords});
    // The words' index gains the texts of its keys, in place of the one without them.
    schema.addStep({81,
                    QStringLiteral("A keyword's list is read from the words' index alone"),
                    {core::SqlStatement(
                        QStringLiteral("DROP INDEX IF EXISTS IX_ContactWords_TeamWordNumero"))},
                    {}});
    // The words' index orders the numbers by their keys, as the contact list now does.
    schema.addStep({95,
                    QStringLiteral("A keyword's list is read in the order of the numbers' keys"),
                    {core::SqlStatement(
                        QStringLiteral("DROP INDEX IF EXISTS IX_ContactWords_TeamWordCovering"))},
                    {}});
}

} // namespace quorvane::contacts
