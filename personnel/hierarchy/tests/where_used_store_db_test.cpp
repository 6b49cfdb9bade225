// The links of Inventory_WhereUsed on a real engine: who sees which contact link, the writes and
// their team boundary, retirement, cycles, and the item reads of the bills of materials.
#include "contacts/contact_tables.h"
#include "core/data/contact_type_table.h"
#include "core/data/database_probe.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/data/sql_dialect.h"
#include "core/data/team_table.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fixture.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "personnel/hierarchy/where_used_store.h"
#include "personnel/personnel_tables.h"

#include <functional>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::personnel;
using core::FieldValue;
using core::Session;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

// This is the logged-in user's team and also the first word of the contact numbers that number()
// builds, so links and contacts made with it belong together.
const QString kTeam = QStringLiteral("ACME");

// Builds a contact's full number from team, type and short number: "Client" and "C1" give "ACME
// Client C1". addContact composes ContactNumber the same way, so a link written with number()
// finds its contact. The pieces are read as UTF-8 because the type "Employé" carries an accent.
QString number(const char* type, const char* numero)
{
    return kTeam + QLatin1Char(' ') + QString::fromUtf8(type) + QLatin1Char(' ') +
           QString::fromUtf8(numero);
}

// Gives each test a fresh database with JDOE logged in to ACME, three ACME contacts, one ZETA
// contact and no links. Tests write rows through the probe or the store, read them back through
// WhereUsedStore, and check the stored rows with the probe where the store would hide them.
class WhereUsedLinks : public quorvane::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // SetUp runs before each test, but the schema instance is shared between them. That is why
        // the Inventory table below is added only when it is not there yet.
        contacts::RegisterContactTables(core::Schema::instance());
        RegisterPersonnelTables(core::Schema::instance());
        // The item table belongs to the inventory; the reads need only these columns of it.
        if (!core::Schema::instance().table(QStringLiteral("Inventory")))
            core::Schema::instance().add(
                core::TeamTable("Inventory")
                    .columns({core::Txt("Item_Number", 50), core::Txt("Description", 100),
                              core::Txt("Category", 50)}));
        db = std::make_unique<TestDatabase>();
        // The three slots together let the user see the Client, Fournisseur and Employé contacts
        // added below; slot 10 alone shows just the client. A fatal failure here keeps the test
        // body from running on a session that did not log in.
        ASSERT_TRUE(SessionBuilder(*db)
                        .team(kTeam)
                        .user(QStringLiteral("JDOE"))
                        .rights(rightsOn({10, 11, 12}))
                        .logIn());
        addContact(kTeam, "Client", "C1", "Roy");
        addContact(kTeam, "Fournisseur", "F1", "Acier");
        addContact(kTeam, "Employé", "E1", "Smith - Jones");
        addContact(QStringLiteral("ZETA"), "Client", "C9", "Other team");
    }
    void TearDown() override
    {
        // The order matters: this thread's connections are closed and the session lets go of its
        // data server before the database they use is destroyed. The base fixture, set up first,
        // is torn down last.
        core::SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }
    // Makes a rights string in which the listed contact-type slots are granted. The administrator
    // string it starts from shows none of the contacts used here, so rightsOn({}) stands for a
    // user who sees no contact at all.
    static QString rightsOn(std::initializer_list<int> typeSlots)
    {
        QString r = core::NewTeamAdministratorRights();
        for (int slot : typeSlots)
            r = core::WithRightsChar(r, slot, 1);
        return core::PadPermissions(r);
    }
    // The team is a parameter so that a test can also place contacts outside the user's team. An
    // ASSERT in a helper ends only the helper: a failed insert marks the test as failed, but the
    // calling test goes on.
    void addContact(const QString& team, const char* type, const char* numero, const char* name)
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                           "ContactName) VALUES (?, ?, ?, ?, ?)"),
            {team, QString::fromUtf8(type), QString::fromUtf8(numero),
             team + QLatin1Char(' ') + QString::fromUtf8(type) + QLatin1Char(' ') +
                 QString::fromUtf8(numero),
             QString::fromUtf8(name)}));
    }
    // Writes a link straight into the table, so a test can set up rows AddParentLink would not
    // make: item links (isContact 0), retired links and links of another team. The child goes into
    // Item_Number and the parent into Item_WhereUsed. The relation is always 'r', which later
    // serves to show that a refused change left the row alone.
    void addLink(const QString& team, const QString& child, const QString& parent, int isContact,
                 int deleted = 0, const FieldValue& qty = FieldValue::null())
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Inventory_WhereUsed (NoOrganisme, IsAContact, Item_Number, "
                           "Item_WhereUsed, Item_WhereUsedType, Item_WhereUsedQty, Deleted) "
                           "VALUES (?, ?, ?, ?, 'r', ?, ?)"),
            {team, isContact, child, parent, qty, deleted}));
    }
    // Lists one column's texts in row order. A failed read and a read without rows both give an
    // empty list, so where that difference matters the test asserts the recordset first.
    QStringList column(const std::optional<core::Recordset>& rs, const char* name) const
    {
        QStringList out;
        for (int r = 0; rs && r < rs->rowCount(); ++r)
            out << rs->value(r, QString::fromLatin1(name)).toText();
        return out;
    }
    // Gives the ID of the newest link, so it must be called right after the insert it is meant
    // for, before another link is added.
    qint64 lastId()
    {
        return db->probe().value("SELECT MAX(ID) FROM Inventory_WhereUsed").toInteger();
    }

    std::unique_ptr<TestDatabase> db;
};

TEST_F(WhereUsedLinks, TheTypeConditionLeavesOutWhatTheUserMayNotSeeAndWhatIsMissing)
{
    const QString employee = number("Employé", "E1");
    // Parents of the employee: a client, a supplier, a contact that no longer exists, and a
    // link of another team.
    addLink(kTeam, employee, number("Client", "C1"), 1);
    addLink(kTeam, employee, number("Fournisseur", "F1"), 1);
    // No contact has this number, so the inner join to Contacts finds nothing and drops the link,
    // whatever the user's rights.
    addLink(kTeam, employee, number("Client", "GONE"), 1);
    addLink(QStringLiteral("ZETA"), employee, QStringLiteral("ZETA Client C9"), 1);
    // Children of the client: the employee, a missing one, and an item link.
    addLink(kTeam, employee, number("Client", "C1"), 0);
    addLink(kTeam, number("Client", "NOBODY"), number("Client", "C1"), 1);
    // An employee whose type is written in capitals is an employee; a contact without a type is
    // one the user may not see.
    addContact(kTeam, "EMPLOYÉ", "E2", "Gagnon");
    // The capitals are in both the number and the type. The type is compared by its key, so
    // "EMPLOYÉ" passes wherever "Employé" is granted.
    addLink(kTeam, number("EMPLOYÉ", "E2"), number("Client", "C1"), 1);
    // Inserted directly because addContact always fills in a type. The type test in the query ends
    // in IS TRUE, so a comparison that yields anything other than true drops the contact, even for
    // a user who holds every type.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO Contacts (NoOrganisme, Numero, ContactNumber, ContactName) "
                       "VALUES (?, 'X1', ?, 'Untyped')"),
        {kTeam, kTeam + QStringLiteral(" X1")}));
    addLink(kTeam, kTeam + QStringLiteral(" X1"), number("Client", "C1"), 1);

    // Every type of the table, the hundred and forty of them, tested in one set.
    QString everyType = rightsOn({});
    // Covers the same slot range as VisibleLinkTypes, so the query carries its longest list of
    // types. The result must equal that of the three slots, since no contact here has another
    // type.
    for (int slot = core::kFirstContactTypeSlot; slot <= 150; ++slot)
        everyType = core::WithRightsChar(everyType, slot, 1);
    // The expected order follows the query: by the key of Item_Number, then by link ID. The
    // parents all share the employee as Item_Number, so C1 comes before F1 because its link was
    // made first. The children differ in Item_Number, so E1 comes before E2. With clients only,
    // the children's list is empty because both visible children are employees.
    struct Case {
        const char* name;
        QString rights;
        QStringList parents;
        QStringList children;
    } cases[] = {
        {"every type", rightsOn({10, 11, 12}), {"C1", "F1"}, {"E1", "E2"}},
        {"every type of the table", everyType, {"C1", "F1"}, {"E1", "E2"}},
        {"clients only", rightsOn({10}), {"C1"}, {}},
        {"no right at all", rightsOn({}), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rights are read when the query is built, so each case takes effect at its next read.
        // With no visible type the condition becomes 1 = 0: the read still succeeds and returns no
        // rows.
        Session().UserPermissions = c.rights;
        WhereUsedStore store(Session());
        const auto parents = store.ReadParentLinks(employee);
        ASSERT_TRUE(parents);
        EXPECT_EQ(column(parents, "Numero"), c.parents);
        const auto children = store.ReadChildLinks(number("Client", "C1"));
        ASSERT_TRUE(children);
        EXPECT_EQ(column(children, "Numero"), c.children);
    }
}

TEST_F(WhereUsedLinks, RetiringThenAddingAgainLeavesTheRetiredRowAndANewLiveOne)
{
    WhereUsedStore store(Session());
    const QString employee = number("Employé", "E1");
    const QString client = number("Client", "C1");
    // Sixty characters, apostrophes and accents: the first fifty are stored as typed.
    const QString relation = QStringLiteral("  Chef d'équipe ") + QString(60, QChar(0xE9));
    // The text is trimmed first and cut afterwards. Without the outer spaces it has 74 characters,
    // 14 up to the inner space and 60 accented letters, so 50 remain: those 14 and 36 letters.
    // Cutting before trimming would leave only 48.
    ASSERT_TRUE(store.AddParentLink(employee, client, relation));
    const qint64 first = lastId();
    auto parents = store.ReadParentLinks(employee);
    ASSERT_EQ(column(parents, "Item_WhereUsedType"), QStringList{relation.trimmed().left(50)});
    EXPECT_EQ(parents->value(0, "IsAContact").toInteger(), 1);
    EXPECT_EQ(parents->value(0, "LastUpdatedBy").toText(), QStringLiteral("JDOE"));

    // Retiring sets Deleted to 1 and keeps the row, which is why the list becomes empty while the
    // count of retired rows below is still 1.
    ASSERT_TRUE(store.RetireLink(first));
    EXPECT_EQ(store.ReadParentLinks(employee)->rowCount(), 0);
    ASSERT_TRUE(store.AddParentLink(employee, client, QString()));
    parents = store.ReadParentLinks(employee);
    ASSERT_EQ(parents->rowCount(), 1);
    // Adding the same pair again inserts a new row and does not revive the retired one, so the ID
    // differs and the old relation does not come back.
    EXPECT_NE(parents->value(0, "ID").toInteger(), first);
    EXPECT_EQ(parents->value(0, "Item_WhereUsedType").toText(), QString());
    EXPECT_EQ(db->probe().count("Inventory_WhereUsed", "Deleted = 1"), 1);
    EXPECT_EQ(db->probe().count("Inventory_WhereUsed", "Deleted = 0"), 1);
}

TEST_F(WhereUsedLinks, ChangesAndRetirementsReachOnlyTheTeamsContactLinks)
{
    WhereUsedStore store(Session());
    const QString employee = number("Employé", "E1");
    addLink(kTeam, employee, number("Client", "C1"), 1);
    const qint64 own = lastId();
    // This link has the team's own employee as its parent, yet it belongs to ZETA. The row's team
    // decides whether it may be changed, not the contacts it names.
    addLink(QStringLiteral("ZETA"), QStringLiteral("ZETA Client C9"), employee, 1);
    const qint64 foreign = lastId();
    addLink(kTeam, QStringLiteral("PART-1"), QStringLiteral("ASM-1"), 0);
    const qint64 item = lastId();

    // The change returns the contact's parents as read after the update, so the new relation is
    // checked on what the grid would show next.
    const auto after = store.ChangeLinkRelation(own, QStringLiteral("O'Neil"), employee);
    ASSERT_TRUE(after);
    EXPECT_EQ(column(after, "Item_WhereUsedType"), QStringList{"O'Neil"});
    // A change that meets no row says so.
    for (qint64 id : {foreign, item}) {
        // ChangeLinkRelation looks for the ID in the list it reads back and returns nothing when
        // it is absent; RetireLink requires exactly one updated row. Both answers are indirect, so
        // the row itself is then read through the probe to show that its relation and Deleted flag
        // are unchanged.
        EXPECT_FALSE(store.ChangeLinkRelation(id, QStringLiteral("changed"), employee));
        EXPECT_FALSE(store.RetireLink(id));
        EXPECT_EQ(
            db->probe()
                .value("SELECT Item_WhereUsedType FROM Inventory_WhereUsed WHERE ID = ?", {id})
                .toText(),
            QStringLiteral("r"));
        EXPECT_EQ(db->probe()
                      .value("SELECT Deleted FROM Inventory_WhereUsed WHERE ID = ?", {id})
                      .toInteger(),
                  0);
    }
}

TEST_F(WhereUsedLinks, ALinkRetiredTwiceIsRetiredOnceAndThenNoLongerChanged)
{
    WhereUsedStore store(Session());
    const QString employee = number("Employé", "E1");
    addLink(kTeam, employee, number("Client", "C1"), 1);
    const qint64 id = lastId();
    WhereUsedStore other(Session()); // another user's window showing the same link
    ASSERT_TRUE(store.RetireLink(id));
    // Kept from the first retirement so that the count below can show the refused calls did not
    // write to the row again.
    const QString stamp =
        db->probe()
            .value("SELECT LastUpdatedDate FROM Inventory_WhereUsed WHERE ID = ?", {id})
            .toText();
    // The update also requires a live link. The row now has Deleted = 1, so no row is met and the
    // answer is false. The relation change fails likewise, as the retired link is missing from the
    // list read back.
    EXPECT_FALSE(other.RetireLink(id));
    EXPECT_FALSE(other.ChangeLinkRelation(id, QStringLiteral("changed"), employee));
    EXPECT_EQ(db->probe().count("Inventory_WhereUsed",
                                "Deleted = 1 AND Item_WhereUsedType = 'r' AND LastUpdatedDate = ?",
                                {stamp}),
              1);
    EXPECT_FALSE(store.RetireLink(id + 1000)) << "no such link";
}

TEST_F(WhereUsedLinks, ACycleIsStoredAndReadLikeAnyPair)
{
    WhereUsedStore store(Session());
    const QString a = number("Client", "C1");
    const QString b = number("Employé", "E1");
    // The first argument is the child: a gets the parent b, and the next line gives b the parent
    // a. Neither call is refused, since the store does not look for cycles.
    ASSERT_TRUE(store.AddParentLink(a, b, QString()));
    ASSERT_TRUE(store.AddParentLink(b, a, QString()));
    QString at = a;
    // Twenty levels down the cycle: each level finds the other contact again.
    for (int level = 0; level < 20; ++level) {
        // Each read goes down one level only, so a cycle cannot make a single read endless.
        // Starting at a, level 0 finds b, level 1 finds a again, and so on, which is why even
        // levels expect b.
        const auto children = store.ReadChildLinks(at);
        ASSERT_EQ(children->rowCount(), 1);
        at = children->value(0, "ContactNumber").toText();
        EXPECT_EQ(at, level % 2 == 0 ? b : a);
    }
}

TEST_F(WhereUsedLinks, ANodesChildrenComeInTheOrderOfTheirNumbersKeysThenOfTheirLinks)
{
    addContact(kTeam, "Client", "C2", "Tremblay");
    const QString parent = number("Employé", "E1");
    // Numbers written in other cases find their contact; one contact linked twice comes twice,
    // its links in the order they were made; a retired link, an item link and another team's
    // link to the same parent are left out.
    addLink(kTeam, QStringLiteral("acme client c2"), parent, 1);
    addLink(kTeam, number("Client", "C1"), parent, 1);
    addLink(kTeam, QStringLiteral("ACME CLIENT C1"), parent, 1);
    addLink(kTeam, number("Fournisseur", "F1"), parent, 1);
    addLink(kTeam, number("Client", "C2"), parent, 1, 1);
    addLink(kTeam, number("Client", "C2"), parent, 0);
    addLink(QStringLiteral("ZETA"), QStringLiteral("ZETA Client C9"), parent, 1);

    WhereUsedStore store(Session());
    // The parent is also asked for in another case than the links store it in, so both ends of the
    // comparison rely on keys.
    const auto children = store.ReadChildLinks(QStringLiteral("acme EMPLOYÉ e1"));
    ASSERT_TRUE(children);
    // Item_Number is the text the link holds, in its own case. Ordered by plain bytes, "acme
    // client c2" would come last, after "ACME Fournisseur F1"; by its key it stands between C1 and
    // F1.
    EXPECT_EQ(column(children, "Item_Number"),
              (QStringList{number("Client", "C1"), QStringLiteral("ACME CLIENT C1"),
                           QStringLiteral("acme client c2"), number("Fournisseur", "F1")}));
    // ContactNumber comes from the contact and so has one spelling however the link was written.
    // That makes it the steady value for opening the next level.
    EXPECT_EQ(column(children, "ContactNumber"),
              (QStringList{number("Client", "C1"), number("Client", "C1"), number("Client", "C2"),
                           number("Fournisseur", "F1")}));
    EXPECT_EQ(column(children, "ContactName"), (QStringList{"Roy", "Roy", "Tremblay", "Acier"}));
    EXPECT_EQ(column(children, "Item_WhereUsedType"), (QStringList{"r", "r", "r", "r"}));
    // The first two rows have the same key, so only the link ID can settle their order, and the
    // link made first must have the smaller one.
    const QStringList ids = column(children, "ID");
    EXPECT_LT(ids[0].toLongLong(), ids[1].toLongLong());
}

// Both lists give the same rows each time they are read, for any node; on PostgreSQL each is
// planned once for the connection, without its values, and that plan serves every later read.
TEST_F(WhereUsedLinks, TheChildrenAndParentsReadsKeepOnePlanForEveryNode)
{
    const QString employee = number("Employé", "E1");
    const QString client = number("Client", "C1");
    addLink(kTeam, employee, client, 1);
    addLink(kTeam, number("Fournisseur", "F1"), client, 1);
    // This link runs the other way. It makes the employee a parent of the client, so a read that
    // mixed up the two directions would show a wrong contact.
    addLink(kTeam, client, employee, 1);
    WhereUsedStore store(Session());
    struct Read {
        const char* like; // the read's text as the server keeps it
        std::function<std::optional<core::Recordset>(const QString&)> read;
        QString node;
        QStringList numeros;
    } reads[] = {
        {"/* kept plan */ SELECT Inventory_WhereUsed.ID,%",
         [&](const QString& n) { return store.ReadChildLinks(n); },
         client,
         {"E1", "F1"}},
        {"/* kept plan */ SELECT Inventory_WhereUsed.*%",
         [&](const QString& n) { return store.ReadParentLinks(n); },
         employee,
         {"C1"}},
    };
    // The pattern tells the two reads apart by their column lists: the children's names its
    // columns, the parents' takes the whole link. In LIKE the star is an ordinary character and
    // the percent sign covers the rest of the statement.
    for (const Read& r : reads) {
        SCOPED_TRACE(r.like);
        // Three rounds of two reads make six runs of one statement, alternating a node that has
        // links with one that has none. The values change while the text stays the same.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(column(r.read(r.node), "Numero"), r.numeros);
            EXPECT_EQ(column(r.read(QStringLiteral("ACME Client NOBODY")), "Numero"),
                      QStringList());
        }
        if (db->engine() != TestEngine::Postgres)
            continue;
        // pg_prepared_statements lists only the statements of the connection that asks. The
        // question therefore goes through a server call of the same session as the reads, not
        // through the probe.
        core::ServerCallRetry call(Session(), QStringLiteral("plans"));
        const auto plans = call.ReturnRs(core::SqlStatement(
            QStringLiteral("SELECT generic_plans || ' ' || custom_plans AS plans FROM "
                           "pg_prepared_statements WHERE statement LIKE ?"),
            {QString::fromLatin1(r.like)}));
        // Six generic plans and no custom one: the six runs above all used the plan made without
        // values. Left to its default, PostgreSQL would plan the first five runs with their
        // values. The single row also shows that the text was prepared once.
        EXPECT_EQ(column(plans, "plans"), QStringList{"6 0"});
    }
}

TEST_F(WhereUsedLinks, ItemReadsKeepToTheTeamAndIgnoreRetirement)
{
    ASSERT_TRUE(db->probe().exec(
        "INSERT INTO Inventory (NoOrganisme, Item_Number, Description, Category) VALUES "
        "('ACME', 'BOLT', 'Bolt', 'Pièce Achetée'), ('ACME', 'FRAME', 'Frame', 'Assemblage'), "
        "('ZETA', 'NUT', 'Nut', '')"));
    addLink(kTeam, QStringLiteral("FRAME"), QStringLiteral("ASM"), 0, 0, 2.5);
    // Retired, yet expected in both reads below: the item queries have no condition on Deleted,
    // unlike those for contact links.
    addLink(kTeam, QStringLiteral("BOLT"), QStringLiteral("ASM"), 0, 1, 4);
    // No Inventory row of the team: left out of the components, kept where used.
    addLink(kTeam, QStringLiteral("NUT"), QStringLiteral("ASM"), 0);
    addLink(kTeam, QStringLiteral("BOLT"), QStringLiteral("OTHER"), 0);
    addLink(QStringLiteral("ZETA"), QStringLiteral("BOLT"), QStringLiteral("ASM"), 0);

    WhereUsedStore store(Session());
    const auto components = store.ReadComponents(QStringLiteral("ASM"));
    ASSERT_TRUE(components);
    // BOLT comes first by its key although FRAME was linked first. NUT has an Inventory row only
    // in ZETA, so the inner join within the team drops it, and ZETA's own BOLT link is left out by
    // its team.
    EXPECT_EQ(column(components, "Item_Number"), (QStringList{"BOLT", "FRAME"}));
    EXPECT_EQ(column(components, "Category"), (QStringList{"Pièce Achetée", "Assemblage"}));
    EXPECT_EQ(core::ParseNumber(components->value(1, "Item_WhereUsedQty")), 2.5);

    const auto used = store.ReadWhereUsed(QStringLiteral("BOLT"));
    // Both rows have BOLT as Item_Number, so their order is that of the link IDs.
    EXPECT_EQ(column(used, "Item_WhereUsed"), (QStringList{"ASM", "OTHER"}));
    EXPECT_EQ(column(used, "Description"), (QStringList{"Bolt", "Bolt"}));
    const auto nut = store.ReadWhereUsed(QStringLiteral("NUT"));
    ASSERT_EQ(nut->rowCount(), 1);
    // The left join keeps a link whose item the team does not have, so the description is null
    // rather than the one ZETA's item carries.
    EXPECT_TRUE(nut->value(0, "Description").isNull());
}

// An older database whose children's index held the keys alone.
TEST(WhereUsedUpgrade, TheChildrensIndexOnTheKeysAloneGivesWayToTheOneThatHoldsWhatTheTreeReads)
{
    TestDatabase db;
    // Opens a connection, brings the database to the given schema and returns the error text,
    // which is empty on success. The connection ends with the call, so the two calls below act
    // like two separate starts of the program.
    const auto open = [&db](const core::Schema& schema) {
        core::EngineError error;
        std::unique_ptr<core::EngineConnection> c =
            static_cast<core::SqlDataServer&>(*db.makeServer())
                .openConnection(db.connectionString(), error);
        if (!c)
            return error.message.toStdString();
        return core::sql_dialect::ensureSchema(*c, schema).toStdString();
    };
    // PostgreSQL stores unquoted names in lower case, so the name is lowered before comparing;
    // SQLite keeps it as it was written.
    const auto indexExists = [&db](const char* name) {
        const QString sql =
            db.engine() == TestEngine::Postgres
                ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = lower('%1')")
                : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                 "name = '%1'");
        return db.probe().value(sql.arg(QLatin1String(name))).toInteger() > 0;
    };
    core::Schema current(false);
    RegisterPersonnelTables(current);
    // A copy of today's declaration in which one index is swapped, so for this table the index is
    // the only difference between the two schemas.
    core::TableDecl older = current.require(QStringLiteral("Inventory_WhereUsed"));
    // The older index lacks Item_WhereUsedType, which the children's read selects, so that read
    // could not be answered from this index alone.
    for (core::IndexDecl& i : older.indexes)
        if (i.name == QLatin1String("IX_WhereUsed_TeamParentKeyShown"))
            i = core::Index("IX_WhereUsed_TeamParentKeyOrder",
                            {"quor_key(NoOrganisme)", "quor_key(Item_WhereUsed)", "Deleted",
                             "quor_key(Item_Number) COLLATE quor_bytes", "ID"});
    core::Schema first(false);
    first.add(older);
    ASSERT_EQ(open(first), "");
    ASSERT_TRUE(indexExists("IX_WhereUsed_TeamParentKeyOrder"));
    ASSERT_TRUE(db.probe().exec(
        QStringLiteral("INSERT INTO Inventory_WhereUsed (NoOrganisme, IsAContact, Item_Number, "
                       "Item_WhereUsed, Deleted) VALUES ('ACME', 1, 'ACME Client C1', 'ACME "
                       "Employé E1', 0)")));

    // The same database is opened again with the current declarations. The old index must go and
    // the new one appear, while the link inserted in between is still there.
    ASSERT_EQ(open(current), "");
    EXPECT_FALSE(indexExists("IX_WhereUsed_TeamParentKeyOrder"));
    EXPECT_TRUE(indexExists("IX_WhereUsed_TeamParentKeyShown"));
    EXPECT_EQ(db.probe().value("SELECT COUNT(*) FROM Inventory_WhereUsed").toInteger(), 1);
    EXPECT_EQ(db.probe().value("SELECT COUNT(*) FROM SchemaSteps WHERE Number = 55").toInteger(),
              1);
}

} // namespace
