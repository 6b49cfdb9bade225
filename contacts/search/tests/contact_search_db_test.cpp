// The contact search on real engines: keywords, numbers, free text and the grid's paged list.
#include "contacts/contact_tables.h"
#include "contacts/search/contact_grid_layout.h"
#include "contacts/search/contact_search.h"
#include "core/data/database_probe.h"
#include "core/data/kept_plan.h"
#include "core/data/like_pattern.h"
#include "core/data/pg_connection.h"
#include "core/data/row_reader.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/data/statement_mark.h"
#include "core/testing/counting_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/ui/recordset_model.h"
#include "core/values/messages.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "shared_windows/shared_windows_tables.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace quorvane;
using namespace quorvane::contacts;
using core::FieldValue;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;

namespace
{

// Stands in for the real screen and records what the search tells it. The two counters run on over
// the whole test, so a test that searches several times compares totals, not the effect of its
// last search.
class Screen : public ContactSearchScreen
{
public:
    void setWindowCaption(const QString& c) override { caption = c; }
    void showNumber(const QString& n) override { number = n; }
    void leaveKeywordMode() override { ++leftKeywordMode; }
    void layOutGrid() override { ++laidOut; }
    QString caption;
    QString number;
    int leftKeywordMode = 0;
    int laidOut = 0;
};

// A test gets its own database, logged-in session, grid model and search, and fills in the bar
// before it calls the search. Contacts are written through the probe, which is separate from the
// data server the search uses, so expectations don't depend on the code under test.
class ContactSearchDb : public ::testing::Test
{
protected:
    // The order matters: the tables are registered before the database is made, and the login
    // comes before the layout, model and search are built on the session. If the login fails,
    // gtest skips the test body but still calls TearDown, which therefore has to cope with null
    // pointers.
    void SetUp() override
    {
        core::ResetSession();
        RegisterContactTables(core::Schema::instance());
        shared_windows::RegisterSharedWindowsTables(core::Schema::instance());
        db = std::make_unique<TestDatabase>();
        // Slots 10 and 11 are the same indexes that pick the two contact types further down. The
        // value 3 has the lowest bit set, the one missing from the 6 that the view-right test puts
        // in slot 10.
        QString rights = core::NewTeamAdministratorRights();
        rights = core::WithRightsChar(rights, 10, 3);
        rights = core::WithRightsChar(rights, 11, 127);
        ASSERT_TRUE(SessionBuilder(*db)
                        .team(QStringLiteral("ACME"))
                        .user(QStringLiteral("JDOE"))
                        .rights(rights)
                        .logIn());
        // Messages are kept and answered at once, so a warning raised by a search can be checked
        // by its text. The handler captures the fixture, which is why TearDown replaces it while
        // the fixture still exists.
        core::SetMessageHandler([this](const core::MessageRequest& r) {
            messages.push_back(r.text);
            return core::MsgAnswer::Ok;
        });
        auto& s = core::Session();
        s.CurrentWindowName = QStringLiteral("Contacts");
        layout = std::make_unique<ContactGridLayout>(s);
        model = std::make_unique<core::RecordsetModel>(s);
        search = std::make_unique<ContactSearch>(s, *layout, *model, screen);
        // Prepares the model once, before the first search; the tests call ChercherContacts
        // without doing it themselves.
        search->prepareModel();
        // The starting choice is the type of slot 11, stored as Fournisseur. The entries have a
        // leading blank that typeText doesn't have, and they define which types a keyword search
        // covers: a type absent from them, such as Autre, isn't listed.
        bar.typeText = s.ContactTypeNames[11];
        bar.typeEntries = {QLatin1Char(' ') + s.ContactTypeNames[10],
                           QLatin1Char(' ') + s.ContactTypeNames[11], QStringLiteral(".Tous")};
    }
    // Takes things down in reverse of their dependence: the search holds the model, so it goes
    // first. Connections are closed and the session lets go of its data server before the database
    // itself is dropped.
    void TearDown() override
    {
        search.reset();
        model.reset();
        core::SetMessageHandler({});
        core::SqlDataServer::closeThreadConnections();
        core::Session().dataServer.reset();
        core::ResetSession();
        db.reset();
    }
    // ContactNumber is put together from the other values, for example "ACME Fournisseur F001",
    // the text a pending open later returns. A failed ASSERT here leaves this helper but not the
    // test that called it, which carries on with the contact absent.
    void store(const QString& team, const QString& type, const QString& numero, const QString& name,
               const QString& keywords, int inactive = 0)
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral(
                "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                "ContactName, Groupe, Inactive, Obsolete) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
            {team, type, numero, team + " " + type + " " + numero, name, keywords, inactive}))
            << db->probe().lastError().toStdString();
    }
    // The team's shared layout of the type shown, with that stored sort.
    void storeSharedLayout(const QString& sort)
    {
        // The lists have one entry per column, so the third entries, 1 and 900, belong to column
        // 2, the number. The row is tied to bar.typeText as it stands at the time of the call, so
        // the type must be chosen first.
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO ListFormats (NoOrganisme, ListType, ListName, ListChecked, "
                           "ListWidths, ListOrders, ListSortSequence, IsPrivate, Deleted) "
                           "VALUES (?, 'Contacts', ?, '0 0 1', '0 0 900', '1 2 3', ?, 0, 0)"),
            {QStringLiteral("ACME"), bar.typeText, sort}));
    }
    // Reads the rows the model has loaded so far and fetches nothing. For a list longer than a
    // page, call fetchMore until canFetchMore is false, or the result holds just the first rows.
    QStringList listedNumbers() const
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->row(r).text(QStringLiteral("Numero"));
        return out;
    }
    // Switches the bar to keyword mode and leaves it there. A test that wants a list by type
    // afterwards has to set keywordMode back to false itself.
    void keywords(const QString& text, bool all)
    {
        bar.keywordMode = true;
        bar.keywords = text;
        bar.allWords = all;
    }

    std::unique_ptr<TestDatabase> db;
    std::vector<QString> messages;
    Screen screen;
    ContactSearchBar bar;
    std::unique_ptr<ContactGridLayout> layout;
    std::unique_ptr<core::RecordsetModel> model;
    std::unique_ptr<ContactSearch> search;
};

// Covers whole-word matching, with any or all of the words, across types and within one team. F003
// holds "minigolf" and must not answer to "golf", and F004 belongs to another team.
TEST_F(ContactSearchDb, KeywordsMatchWholeWordsAnyOrAllApostrophesIncluded)
{
    store("ACME", "Fournisseur", "F001", "Un", " golf l'été ski ");
    store("ACME", "Fournisseur", "F002", "Deux", " golf ");
    store("ACME", "Fournisseur", "F003", "Trois", " minigolf ski ");
    store("ACME", "Client", "C001", "Quatre", " golf ski l'été ");
    store("OTHER", "Fournisseur", "F004", "Ailleurs", " golf ");

    // The bar still names the type of slot 11, yet the Client C001 is expected: keyword mode looks
    // through the types in typeEntries. The caption shows the keyword without the blanks typed
    // around it.
    keywords(QStringLiteral(" golf "), false);
    ASSERT_TRUE(search->ChercherContacts(bar));
    EXPECT_EQ(listedNumbers(), QStringList({"C001", "F001", "F002"}));
    EXPECT_TRUE(screen.caption.endsWith(QStringLiteral("[golf]")));

    keywords(QStringLiteral("l'été ski"), true);
    ASSERT_TRUE(search->ChercherContacts(bar));
    EXPECT_EQ(listedNumbers(), QStringList({"C001", "F001"}));

    keywords(QStringLiteral("l'été ski"), false);
    ASSERT_TRUE(search->ChercherContacts(bar));
    EXPECT_EQ(listedNumbers(), QStringList({"C001", "F001", "F003"}));

    // The text splits at its blanks into three words, quotes included, and no contact holds one of
    // them. An empty list shows the quotes were compared as characters; had they ended a string in
    // the statement, the condition would have been true for other rows.
    keywords(QStringLiteral("x' OR '1'='1"), false);
    ASSERT_TRUE(search->ChercherContacts(bar));
    EXPECT_TRUE(listedNumbers().isEmpty());

    // Keywords made of blanks leave keyword mode and list the chosen type instead, so C001 is gone
    // and F003 is back. The count of 1 also shows that the four searches before this one stayed in
    // keyword mode.
    keywords(QStringLiteral("   "), false);
    ASSERT_TRUE(search->ChercherContacts(bar));
    EXPECT_EQ(screen.leftKeywordMode, 1);
    EXPECT_EQ(listedNumbers(), QStringList({"F001", "F002", "F003"}));
}

// A keyword is found as a whole word, whatever its length and case; its "%", "_" and the
// pattern's escape character stand for themselves.
TEST_F(ContactSearchDb, AKeywordIsOneWholeWordItsWildcardsAsTyped)
{
    // F002 holds the near misses: with live wildcards "50%" would match its 500 and "a_b" its axb,
    // and a search by parts of words would find "a" in its ab. F003 differs from the typed words
    // in case, for plain and accented letters.
    store("ACME", "Fournisseur", "F001", "Un", " a 50% a_b ");
    store("ACME", "Fournisseur", "F002", "Deux", " ab 500 axb ");
    store("ACME", "Fournisseur", "F003", "Trois", " A été x!y ");
    store("ACME", "Fournisseur", "F004", "Quatre", " golf ");
    // The expected numbers are given in the list's order, ascending by number, because the
    // comparison is between ordered lists.
    struct Case {
        const char* keywords;
        QStringList numbers;
    };
    const Case cases[] = {
        {"a", {"F001", "F003"}},
        {"50%", {"F001"}},
        {"a_b", {"F001"}},
        {"%", {}},
        {"_", {}},
        {"x!y", {"F003"}},
        {"ÉTÉ", {"F003"}},
        {"50% golf", {"F001", "F004"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keywords);
        keywords(QString::fromUtf8(c.keywords), false);
        ASSERT_TRUE(search->ChercherContacts(bar));
        EXPECT_EQ(listedNumbers(), c.numbers);
    }
}

// The keyword list walks a table of the contacts' words that their triggers keep: after every
// kind of write it lists what the keywords themselves hold, in the grid's order, beyond the
// first page and under another sort too.
TEST_F(ContactSearchDb, KeywordListsFollowEveryWriteAsTheKeywordsThemselvesRead)
{
    store("ACME", "Fournisseur", "F001", "Un", " golf ");
    store("ACME", "Fournisseur", "F002", "Deux", " GOLF golf ski ");
    store("ACME", "Client", "C001", "Trois", "golf ski ");   // first: not between blanks
    store("ACME", "Client", "C002", "Quatre", " ski golf");  // last: the same
    store("ACME", "Client", "C003", "Cinq", "  golf   g  "); // runs of blanks
    store("ACME", "Client", "C004", "Six", " g été x!y 50% ");
    // Inactive, so left out until a later update makes it active. Its word must then appear in the
    // list although the keywords themselves were not written again.
    store("ACME", "Client", "C005", "Sept", " golf ", 1);
    // Characters that a list of words for the engine must carry as they are.
    store("ACME", "Client", "C008", "Neuf", QString::fromUtf8(" q\"t b\\s t\tb n\nl \x01 "));
    // Two contacts that hold the word but must stay out: Autre is not among the bar's types, and
    // OTHER is not the session's team.
    store("ACME", "Autre", "A001", "Huit", " golf ");
    store("OTHER", "Client", "C006", "Ailleurs", " golf ");
    // Inserted without Groupe, so its keywords are null rather than blank. A later update gives it
    // its first word.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral(
            "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
            "Inactive, Obsolete) VALUES ('ACME', 'Client', 'C007', 'ACME C C007', 0, 0)"),
        {}));
    // More than a page holding one word, and a word every contact holds.
    for (int i = 0; i < 230; ++i)
        store("ACME", "Fournisseur", QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')),
              QStringLiteral("n%1").arg(i % 7), i % 3 ? " tennis golf " : " tennis ");

    // Works out the expected list straight from the keywords in Contacts, without the table of
    // words, so the two ways of reading can be compared. The parameters follow the question marks:
    // the team first, then one pattern per word. The brackets around the joined conditions keep an
    // OR from escaping the team, type and inactive tests.
    const auto reference = [&](const QStringList& words, bool all, const QString& order) {
        QStringList like;
        QList<FieldValue> params{QStringLiteral("ACME")};
        for (const QString& w : words) {
            like << QStringLiteral("quor_key(Groupe) LIKE quor_key(?) ESCAPE '!'");
            params << FieldValue(core::WholeWordPattern(w));
        }
        const core::Recordset rs = db->probe().rows(
            QStringLiteral("SELECT Numero FROM Contacts WHERE NoOrganisme = ? AND Inactive = 0 "
                           "AND ContactType IN ('Client', 'Fournisseur') AND (") +
                like.join(all ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) +
                QStringLiteral(") ORDER BY ") + order,
            params);
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.value(r, 0).toText();
        return out;
    };
    // Runs the search and loads the remaining pages before it compares, since a search alone
    // brings the first page. The status is checked so that a failed page is reported with its own
    // error and not merely as a list that differs.
    const auto listed = [&](const QString& text, bool all) {
        keywords(text, all);
        EXPECT_TRUE(search->ChercherContacts(bar));
        while (model->canFetchMore())
            model->fetchMore();
        EXPECT_TRUE(model->lastStatus().ok) << model->lastStatus().debugInfo.toStdString();
        return listedNumbers();
    };
    // The place of nulls is spelled out because the engines disagree by default: in ascending
    // order SQLite puts them first and PostgreSQL last.
    const QString byNumber = QStringLiteral("Numero ASC NULLS FIRST, ContactNumber ASC");
    struct Case {
        const char* text;
        bool all;
        int count;
    };
    // The count for "golf" is 153 from the loop plus F001, F002 and C003, which makes 156. C001
    // and C002 don't count because their "golf" touches the start or end of the text, and C005 is
    // inactive. F002 holds the word twice and is listed once. "golf g" with any word adds C004,
    // giving 157.
    const Case cases[] = {
        {"golf", false, 156},   {"GOLF", false, 156}, {"g", false, 2},
        {"tennis", false, 230}, {"none", false, 0},   {"golf ski", true, 1},
        {"ski golf", true, 1},  {"x!y 50%", true, 1}, {"ÉTÉ", false, 1},
        {"q\"t b\\s", true, 1}, {"t\tb", false, 1},   {"n\nl \x01", true, 1},
        {"golf g", false, 157}, {"golf g", true, 1},
    };
    // Compares the search with the reference for the whole table of cases, and is run again after
    // the updates and after the upgrade. It relies on the grid being sorted on the number,
    // ascending.
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            const QString text = QString::fromUtf8(c.text);
            // Splits at the blank alone, so the tab in "t\tb" and the line feed in "n\nl" stay
            // inside their words.
            const QStringList expected = reference(text.split(QLatin1Char(' ')), c.all, byNumber);
            EXPECT_EQ(listed(text, c.all), expected);
            // The fixed counts hold for the first data only. They guard against the search and the
            // reference agreeing on a wrong or empty list; once the contacts change, the reference
            // alone decides.
            if (std::string(when) == "as stored") {
                EXPECT_EQ(expected.size(), c.count);
            }
        }
    };
    check("as stored");

    // Another order: the name, descending, then the number.
    keywords(QStringLiteral("golf"), false);
    ASSERT_TRUE(search->ChercherContacts(bar));
    // The first click sorts the name ascending and the second turns it round. The sort stays with
    // the grid for later searches.
    search->headerClicked(5);
    search->headerClicked(5);
    while (model->canFetchMore())
        model->fetchMore();
    EXPECT_EQ(listedNumbers(),
              reference({QStringLiteral("golf")}, false,
                        QStringLiteral("ContactName DESC NULLS LAST, ContactNumber ASC")));
    // Going back to the number starts ascending again. The later calls of check compare with
    // byNumber and would fail if the list were still sorted by name.
    search->headerClicked(2);
    ASSERT_EQ(model->sortText(), QStringLiteral("Numero ASC"));

    // Writes to the table through the probe, so no code of the search takes part and the words
    // have to be brought up to date by the database.
    const auto change = [&](const char* sql) {
        ASSERT_TRUE(db->probe().exec(QString::fromUtf8(sql), {}))
            << db->probe().lastError().toStdString();
    };
    // The updates touch what a stored word depends on: the keywords, number, team and inactive
    // flag, then deletion. For "golf" the list loses F001, P001, P002, P011, C003 and P004 and
    // gains C001, C005 and C006, so 156 becomes 153. F002 stays in it under its new number.
    change("UPDATE Contacts SET Groupe = ' ski ' WHERE Numero = 'F001'");
    change("UPDATE Contacts SET Groupe = ' golf ' WHERE Numero = 'C001'");
    change("UPDATE Contacts SET Numero = 'B002', ContactNumber = 'ACME F B002' WHERE Numero = "
           "'F002'");
    change("UPDATE Contacts SET NoOrganisme = 'ACME' WHERE Numero = 'C006'");
    change("UPDATE Contacts SET NoOrganisme = 'OTHER' WHERE Numero = 'P001'");
    change("UPDATE Contacts SET Inactive = 0 WHERE Numero = 'C005'");
    change("UPDATE Contacts SET Groupe = NULL WHERE Numero = 'P002'");
    change("UPDATE Contacts SET Groupe = ' g ' WHERE Numero = 'C007'");
    // Changes the case alone: the key used for ordering stays the same while the text shown in the
    // grid differs, so the copy kept with the word must follow.
    change("UPDATE Contacts SET Numero = 'p010' WHERE Numero = 'P010'");
    change("UPDATE Contacts SET Inactive = 1 WHERE Numero = 'P011'");
    change("DELETE FROM Contacts WHERE Numero IN ('C003', 'P004')");
    check("after the changes");

    // An older database gains the words of the contacts it holds, and the words' index the
    // texts of its keys and then the numbers' keys in place of the ones before.
    ASSERT_EQ(
        db->upgradeFrom({"DELETE FROM ContactWords", "DELETE FROM SchemaSteps WHERE Number = 52",
                         "DROP INDEX IX_ContactWords_TeamWordKeys",
                         "CREATE INDEX IX_ContactWords_TeamWordNumero ON ContactWords "
                         "(quor_key(NoOrganisme), quor_key(Word), Numero, ContactNumber, "
                         "ContactID)",
                         "CREATE INDEX IX_ContactWords_TeamWordCovering ON ContactWords "
                         "(quor_key(NoOrganisme), quor_key(Word), Numero, ContactNumber, "
                         "ContactID, NoOrganisme, Word)",
                         "DELETE FROM SchemaSteps WHERE Number IN (81, 95)"})
            .toStdString(),
        "");
    // The rows deleted above are back, which shows that the three steps ran again. The index names
    // below are looked up in lower case, as indexesOf gives them.
    EXPECT_EQ(db->probe().count("SchemaSteps", "Number IN (52, 81, 95)"), 3);
    const QMap<QString, QString> indexes = db->indexesOf(QStringLiteral("ContactWords"));
    EXPECT_TRUE(indexes.contains(QStringLiteral("ix_contactwords_teamwordkeys")));
    EXPECT_FALSE(indexes.contains(QStringLiteral("ix_contactwords_teamwordnumero")));
    EXPECT_FALSE(indexes.contains(QStringLiteral("ix_contactwords_teamwordcovering")));
    // The table of words was emptied before the upgrade, so lists that agree with the reference
    // here can only come from words filled in again.
    check("after the upgrade");
}

TEST_F(ContactSearchDb, ANumberNotFoundWarnsEmptiesTheBoxAndListsTheType)
{
    store("ACME", "Fournisseur", "F001", "Un", " ");
    store("ACME", "Fournisseur", "F002", "Deux", " ", 1);
    // The typed number is trimmed and put in capitals before it is looked up, so the warning
    // quotes 'ZZ9'. When nothing is found the search empties the bar's own number as well as the
    // screen's, then lists the type; F002 is inactive and stays out.
    bar.number = QStringLiteral("  zz9 ");
    ASSERT_TRUE(search->ChercherContacts(bar));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("'ZZ9'")));
    EXPECT_TRUE(bar.number.isEmpty());
    EXPECT_TRUE(screen.number.isEmpty());
    EXPECT_EQ(listedNumbers(), QStringList({"F001"}));

    // A part of a number is enough: "f00" finds both contacts as a prefix, now that inactive ones
    // are included. The message count is still 1, so a number that is found gives no warning.
    bar.number = QStringLiteral("f00");
    bar.includeInactive = true;
    ASSERT_TRUE(search->ChercherContacts(bar));
    EXPECT_EQ(screen.number, QStringLiteral("F00"));
    EXPECT_EQ(listedNumbers(), QStringList({"F001", "F002"}));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(ContactSearchDb, TheTypesSharedLayoutAppliesAndAHostileStoredSortFallsBack)
{
    store("ACME", "Fournisseur", "F001", "Un", " ");
    store("ACME", "Fournisseur", "F002", "Deux", " ");
    storeSharedLayout(QStringLiteral("Numero DESC"));
    // Set once and not again before the second search, which still has to take up the changed row.
    search->ApplyTypeLayout = true;
    ASSERT_TRUE(search->ChercherContacts(bar));
    EXPECT_EQ(listedNumbers(), QStringList({"F002", "F001"}));
    EXPECT_EQ(layout->widthTwips(2), 900);
    EXPECT_EQ(layout->mark(2), SortMark::Descending);

    // The stored text is more than a column and a direction, so it isn't used as a sort. The list
    // returns to ascending numbers instead of keeping the descending order of the first search,
    // and both contacts are still in the table.
    ASSERT_TRUE(db->probe().exec(QStringLiteral("UPDATE ListFormats SET ListSortSequence = ?"),
                                 {QStringLiteral("Numero; DELETE FROM Contacts")}));
    ASSERT_TRUE(search->ChercherContacts(bar));
    EXPECT_EQ(listedNumbers(), QStringList({"F001", "F002"}));
    EXPECT_EQ(db->probe().count("Contacts"), 2);
}

TEST_F(ContactSearchDb, FreeTextFindsInTheTickedColumnsOnly)
{
    store("ACME", "Fournisseur", "F001", "O'Brien", " ");
    store("ACME", "Fournisseur", "F002", "Dupont", " ");
    // The quote belongs to the text searched for, and case is ignored: "'bri" is found in O'Brien.
    // With no column ticked the text filters nothing, so the next call lists both contacts.
    ASSERT_TRUE(search->findText(bar, QStringLiteral("'bri"), {QStringLiteral("ContactName")}));
    EXPECT_EQ(listedNumbers(), QStringList({"F001"}));
    ASSERT_TRUE(search->findText(bar, QStringLiteral("'bri"), {}));
    EXPECT_EQ(listedNumbers(), QStringList({"F001", "F002"}));
    bar.typeText = QStringLiteral(".Tous");
    ASSERT_TRUE(search->findText(bar, QString(), {}));
    EXPECT_EQ(listedNumbers().size(), 2);
}

// Follows the pending open through clicks and moves. A click arms it, a move within column 0 gives
// nothing but leaves it armed, and a move to another column returns the contact's number and uses
// it up, so the next move gives nothing.
TEST_F(ContactSearchDb, APendingOpenWaitsForACellChangeOutsideColumnZero)
{
    store("ACME", "Fournisseur", "F001", "Un", " ");
    ASSERT_TRUE(search->ChercherContacts(bar));
    EXPECT_FALSE(search->currentCellChanged(0, 5));
    search->cellClicked();
    EXPECT_FALSE(search->currentCellChanged(0, 0));
    EXPECT_EQ(search->currentCellChanged(0, 5), QStringLiteral("ACME Fournisseur F001"));
    EXPECT_FALSE(search->currentCellChanged(0, 6));
    search->cellClicked();
    // A click on a header drops the open that the cell click had armed, because the rows may now
    // stand in another order.
    search->headerClicked(5);
    EXPECT_FALSE(search->currentCellChanged(0, 5));
    EXPECT_EQ(search->enterKey(), 2);
    // The list has one row, so row 5 doesn't exist and the move returns no contact to open.
    EXPECT_FALSE(search->currentCellChanged(5, 2));
}

} // namespace

namespace
{

TEST_F(ContactSearchDb, ATypeWithoutTheViewRightListsNothing)
{
    store("ACME", core::Session().ContactTypeNamesFr[10], "C1", "Client one", " A ");
    store("ACME", core::Session().ContactTypeNamesFr[11], "S1", "Supplier one", " A ");
    // Slot 10 carries change and add rights, but not view.
    core::Session().UserPermissions = core::WithRightsChar(core::Session().UserPermissions, 10, 6);
    bar.typeText = core::Session().ContactTypeNames[10];
    ASSERT_TRUE(search->ChercherContacts(bar));
    EXPECT_TRUE(listedNumbers().isEmpty());
    // The entry for every type leaves out the types the user may not view and doesn't fail because
    // of them: S1 is listed and C1 is not.
    bar.typeText = QStringLiteral(".Tous");
    ASSERT_TRUE(search->ChercherContacts(bar));
    EXPECT_EQ(listedNumbers(), QStringList{"S1"});
}

TEST_F(ContactSearchDb, EveryListedRowIsReadInTheGridsOrderBeyondItsFirstPage)
{
    const QString supplier = core::Session().ContactTypeNamesFr[11];
    for (int i = 0; i < 450; ++i)
        store("ACME", supplier, QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0')),
              QStringLiteral("n"), " A ");
    // Would come first in descending order, before S0449, if the team were lost from the count or
    // from the full read.
    store("OTHER", supplier, "S9999", "elsewhere", " A ");
    ASSERT_TRUE(search->ChercherContacts(bar));
    search->headerClicked(2); // number, descending
    // The grid still holds part of the list here, so the 450 rows counted and read below can't
    // come from the rows already loaded. A count that fails becomes -1 and can't pass for a number
    // of rows.
    EXPECT_LT(model->rowCount(), 450);
    ASSERT_EQ(search->countListed().value_or(-1), 450);
    QStringList read;
    // The callback returns true to go on to the next row. The rows must arrive in the sort now
    // shown by the grid, from S0449 down to S0000.
    ASSERT_TRUE(search->forEachListed([&](const core::RowReader& row) {
        read << row.text(QStringLiteral("Numero"));
        return true;
    }));
    ASSERT_EQ(read.size(), 450);
    EXPECT_EQ(read.first(), QStringLiteral("S0449"));
    EXPECT_EQ(read.last(), QStringLiteral("S0000"));
}

TEST_F(ContactSearchDb, ATypeListIsOneCallAndOneGridReset)
{
    store("ACME", "Fournisseur", "F001", "Un", " ");
    store("ACME", "Fournisseur", "F002", "Deux", " ");
    auto& s = core::Session();
    // Wraps the session's own data server and takes its place, so calls still reach the database
    // and are counted on the way.
    auto counting = std::make_shared<core::testing::CountingDataServer>(s.dataServer);
    s.dataServer = counting;
    int resets = 0;
    QObject::connect(model.get(), &QAbstractItemModel::modelReset, [&] { ++resets; });

    ASSERT_TRUE(search->ChercherContacts(bar));
    EXPECT_EQ(listedNumbers(), QStringList({"F001", "F002"}));
    EXPECT_EQ(counting->twoReads, 1) << "the shared layout and the first page together";
    EXPECT_EQ(counting->calls(), 1);
    EXPECT_EQ(resets, 1);

    // A shared layout that brings another sort reads the list again under it.
    storeSharedLayout(QStringLiteral("Numero DESC"));
    search->ApplyTypeLayout = true;
    counting->reset();
    ASSERT_TRUE(search->ChercherContacts(bar));
    EXPECT_EQ(listedNumbers(), QStringList({"F002", "F001"}));
    // Two calls, because the first page was read together with the layout under the old sort. Once
    // the layout turns out to want descending numbers, that page has to be read again.
    EXPECT_EQ(counting->calls(), 2);
    // The same layout again: its sort is in force now, one call is enough, and on PostgreSQL
    // its two reads travel together in one round trip.
    counting->reset();
    // The counter belongs to the whole process and includes earlier work, so the difference across
    // one search is what gets compared. With SQLite it stays at 0, as no PostgreSQL connection is
    // used.
    const unsigned long trips = core::PgConnection::roundTripsOfProcess();
    ASSERT_TRUE(search->ChercherContacts(bar));
    EXPECT_EQ(listedNumbers(), QStringList({"F002", "F001"}));
    EXPECT_EQ(counting->calls(), 1);
    const bool pg = db->engine() == quorvane::testing::TestEngine::Postgres;
    EXPECT_EQ(core::PgConnection::roundTripsOfProcess() - trips, pg ? 1u : 0u);
}

TEST_F(ContactSearchDb, PagingByKeyOnANameWithTiesAndNullsGivesEveryContactOnceInOrder)
{
    const QString supplier = core::Session().ContactTypeNamesFr[11];
    // Names that tie without regard to case, blank ones and nulls, over more than two pages.
    const core::FieldValue names[] = {QStringLiteral("dupont"), QStringLiteral("DUPONT"),
                                      core::FieldValue::null(), QStringLiteral("Abel"),
                                      QStringLiteral(""),       QStringLiteral("Dupont")};
    // 37 and 430 have no common factor, so (i * 37) % 430 gives each value from 0 to 429 once: the
    // contact numbers are unique but stored out of order, with i = 12 giving K014. The three
    // spellings of dupont tie on 215 contacts, far more than a handful, so the tie-break really
    // decides the order.
    for (int i = 0; i < 430; ++i)
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                           "ContactName, Groupe, Inactive, Obsolete) VALUES (?, ?, ?, ?, ?, ' ', "
                           "0, 0)"),
            {QStringLiteral("ACME"), supplier, QStringLiteral("S%1").arg(i % 7),
             QStringLiteral("K%1").arg((i * 37) % 430, 3, 10, QLatin1Char('0')), names[i % 6]}));
    const QString columns = QStringLiteral("ContactNumber FROM Contacts WHERE NoOrganisme = ?");
    ASSERT_TRUE(search->ChercherContacts(bar));
    search->headerClicked(5); // the name, ascending
    search->headerClicked(5); // then descending
    ASSERT_EQ(model->sortText(), QStringLiteral("ContactName DESC"));
    while (model->canFetchMore())
        model->fetchMore();
    ASSERT_TRUE(model->lastStatus().ok) << model->lastStatus().debugInfo.toStdString();
    // At least two pages were read on from a last row, which is where a tie or a null could make
    // contacts repeat or go missing.
    EXPECT_GE(model->pagesRead(), 3);
    QStringList shown;
    for (int r = 0; r < model->rowCount(); ++r)
        shown << model->row(r).text(QStringLiteral("ContactNumber"));
    QStringList expected;
    const core::Recordset rs = db->probe().rows(
        QStringLiteral("SELECT ") + columns +
            QStringLiteral(" ORDER BY ContactName DESC NULLS LAST, ContactNumber ASC"),
        {QStringLiteral("ACME")});
    for (int r = 0; r < rs.rowCount(); ++r)
        expected << rs.value(r, 0).toText();
    ASSERT_EQ(expected.size(), 430);
    EXPECT_EQ(shown, expected);

    // Sorted on the number, whose values repeat, the whole list read for an export.
    search->headerClicked(2);
    // Each of the seven numbers is shared by 61 or 62 contacts. Pages of 60 therefore end inside a
    // run of equal numbers, and reading on by the number alone would skip or repeat contacts.
    search->readAllPageRows = 60;
    QStringList read;
    ASSERT_TRUE(search->forEachListed([&](const core::RowReader& row) {
        read << row.text(QStringLiteral("ContactNumber"));
        return true;
    }));
    const core::Recordset byNumber =
        db->probe().rows(QStringLiteral("SELECT ") + columns +
                             QStringLiteral(" ORDER BY Numero ASC NULLS FIRST, ContactNumber ASC"),
                         {QStringLiteral("ACME")});
    ASSERT_EQ(read.size(), byNumber.rowCount());
    for (int r = 0; r < byNumber.rowCount(); ++r)
        ASSERT_EQ(read[r], byNumber.value(r, 0).toText()) << r;
}

// A keyword's list that walks the words' index and one type's list, in their default order,
// keep their plan for every page; other lists and orders are planned for their values. Either
// way they list the same rows in the same order.
// The numbers are ordered by their case-insensitive keys byte by byte, ties by the contact's
// number, the same on both engines whatever the server's collation: accents after the plain
// letters, a character beyond the first 65,536 after every one within them (UTF-16 would place
// it before the last 8,192), in the grid, page after page, and in a keyword's list.
TEST_F(ContactSearchDb, NumbersAreOrderedByTheirKeysAlikeOnBothEnginesPageAfterPage)
{
    const QString supplier = core::Session().ContactTypeNamesFr[11];
    struct Row {
        const char* numero;
        const char* contactNumber;
    };
    // The literals are split after the hexadecimal bytes because such an escape takes in the
    // hexadecimal digits that follow, and the "1" would become part of it. B01 and b01 share a
    // key, so their contact numbers, ending in 2 and 1, decide: b01 comes first.
    const Row rows[] = {{"f1", "ACME F f1"},
                        {"\xC3\xA9"
                         "1",
                         "ACME F e acute"},
                        {"E1", "ACME F E1"},
                        {"e2", "ACME F e2"},
                        {"B01", "ACME F 2"},
                        {"b01", "ACME F 1"},
                        {"\xF0\x9F\x98\x80", "ACME F smile"},
                        {"\xEF\xAC\x80", "ACME F ff"},
                        {"Z1", "ACME F Z1"},
                        {"a", "ACME F a"}};
    for (const Row& r : rows)
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                           "ContactName, Groupe, Inactive, Obsolete) VALUES ('ACME', ?, ?, ?, "
                           "'n', ' k ', 0, 0)"),
            {supplier, QString::fromUtf8(r.numero), QString::fromUtf8(r.contactNumber)}))
            << db->probe().lastError().toStdString();
    QStringList ascending;
    for (const char* n : {"a", "b01", "B01", "E1", "e2", "f1", "Z1",
                          "\xC3\xA9"
                          "1",
                          "\xEF\xAC\x80", "\xF0\x9F\x98\x80"})
        ascending << QString::fromUtf8(n);
    // Descending on the number, the tie still ascending on the contact's number.
    QStringList descending(ascending.rbegin(), ascending.rend());
    // Reversing the whole list also reverses the tie. The two entries sit at 1 and 2 of ten, so at
    // 8 and 7 after the reversal, and swapping them puts b01 ahead of B01 again.
    std::swap(descending[7], descending[8]);

    // Reads the list through forEachListed, in pages of readAllPageRows, as a second path beside
    // the rows loaded in the grid. Both must give the same order.
    const auto readWhole = [&] {
        QStringList read;
        EXPECT_TRUE(search->forEachListed([&](const core::RowReader& row) {
            read << row.text(QStringLiteral("Numero"));
            return true;
        }));
        return read;
    };
    // Two rows a page, so that a page ends inside the tie.
    search->readAllPageRows = 2;
    ASSERT_TRUE(search->ChercherContacts(bar));
    EXPECT_EQ(listedNumbers(), ascending);
    EXPECT_EQ(readWhole(), ascending);
    search->headerClicked(2); // number, descending
    EXPECT_EQ(listedNumbers(), descending);
    EXPECT_EQ(readWhole(), descending);

    keywords(QStringLiteral("k"), false);
    // Clicked before the search on purpose: the sort was left descending, and the keyword search
    // takes over the sort in force.
    search->headerClicked(2); // number, ascending again
    ASSERT_TRUE(search->ChercherContacts(bar));
    EXPECT_EQ(listedNumbers(), ascending);
    EXPECT_EQ(readWhole(), ascending);
}

// A page read on from the last row seeks the row after it in the list's index, the keys of the
// number and of its tie-break compared together, so that the engine tests no key row by row.
TEST_F(ContactSearchDb, APageAfterTheFirstIsOneRangeOfItsIndexNoKeyTestedRowByRow)
{
    const QString supplier = core::Session().ContactTypeNamesFr[11];
    for (int i = 0; i < 450; ++i)
        store("ACME", supplier, QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0')),
              QStringLiteral("n"), " golf ");
    const bool pg = db->engine() == quorvane::testing::TestEngine::Postgres;
    struct Case {
        const char* what;
        bool keyword;
        const char* index;
    };
    const Case cases[] = {{"one type", false, "IX_Contacts_TeamTypeNumeroKeys"},
                          {"a keyword", true, "IX_ContactWords_TeamWordKeys"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have left keyword mode on, so it is cleared before the case
        // chooses.
        bar.keywordMode = false;
        if (c.keyword)
            keywords(QStringLiteral("golf"), false);
        ASSERT_TRUE(search->ChercherContacts(bar));
        ASSERT_TRUE(model->canFetchMore());
        // The second page is needed because the statement examined below must be one that reads on
        // from a last row, not the one for the first page.
        model->fetchMore();
        ASSERT_TRUE(model->lastStatus().ok) << model->lastStatus().debugInfo.toStdString();
        core::SqlStatement plan = model->lastPageStatement();
        // The word goes in after the marks at the head of the statement, which leaves them at the
        // very start. The statement then runs with the same parameters as the page itself.
        plan.text.insert(core::StatementMarksLength(plan.text),
                         pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN "));
        const core::Recordset rs = db->probe().rows(plan.text, plan.params);
        ASSERT_TRUE(db->probe().lastError().isEmpty()) << db->probe().lastError().toStdString();
        QStringList lines;
        // SQLite gives several columns with the description in the last one, and PostgreSQL gives
        // a single column, so the last column serves for both.
        for (int r = 0; r < rs.rowCount(); ++r)
            lines << rs.value(r, rs.columnCount() - 1).toText();
        const QString text = lines.join(QLatin1Char('\n'));
        SCOPED_TRACE(text.toStdString());
        // Case is ignored because PostgreSQL folds unquoted names to lower case.
        EXPECT_TRUE(text.contains(QLatin1String(c.index), Qt::CaseInsensitive));
        if (pg) {
            EXPECT_TRUE(text.contains(QLatin1String("ROW(")));
            // A Filter line names conditions tested on rows already fetched. The number appearing
            // there would mean the engine walks over earlier rows instead of starting at the right
            // one.
            for (const QString& line : lines) {
                if (line.contains(QLatin1String("Filter:"))) {
                    EXPECT_FALSE(line.contains(QLatin1String("numero")));
                }
            }
        } else {
            // SQLite seeks the number's key from the last row's.
            EXPECT_TRUE(text.contains(QLatin1String("<expr>=? AND <expr>=? AND <expr>>?")));
        }
    }
}

TEST_F(ContactSearchDb, AKeywordsOrATypesListInItsDefaultOrderKeepsItsPlan)
{
    const QString supplier = core::Session().ContactTypeNamesFr[11];
    // The 50 contacts whose index divides by 9 hold "golf" alone and the other 400 hold "ski" too.
    // With C001, "golf" therefore lists 451 contacts, and both words together list 400.
    for (int i = 0; i < 450; ++i)
        store("ACME", supplier, QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0')),
              QStringLiteral("n%1").arg(i % 7), i % 9 ? " golf ski " : " golf ");
    store("ACME", "Client", "C001", "Un", " golf ");
    store("OTHER", supplier, "S0001", "Ailleurs", " golf ski ");
    const auto typeList = [&](const QString& type, const QString& number) {
        bar.keywordMode = false;
        bar.typeText = type;
        bar.number = number;
    };
    struct Case {
        const char* what;
        std::function<void()> set;
        int column; // a header clicked after the search, or -1
        int rows;
        bool kept;
    };
    // One word with "any" and several words with "all" are expected to keep their plan; several
    // words with "any", a sort by name, a number's prefix and the list of every type are not. The
    // prefix "s0" fits all 450 supplier numbers, so it differs from the plain type list in its
    // statement and not in its rows.
    const Case cases[] = {
        {"a keyword", [&] { keywords(QStringLiteral("golf"), false); }, -1, 451, true},
        {"every word", [&] { keywords(QStringLiteral("ski golf"), true); }, -1, 400, true},
        {"any word", [&] { keywords(QStringLiteral("ski golf"), false); }, -1, 451, false},
        {"a keyword by name", [&] { keywords(QStringLiteral("golf"), false); }, 5, 451, false},
        {"one type", [&] { typeList(core::Session().ContactTypeNames[11], QString()); }, -1, 450,
         true},
        {"one type by name", [&] { typeList(core::Session().ContactTypeNames[11], QString()); }, 5,
         450, false},
        {"a number's prefix",
         [&] { typeList(core::Session().ContactTypeNames[11], QStringLiteral("s0")); }, -1, 450,
         false},
        {"every type", [&] { typeList(QStringLiteral(".Tous"), QString()); }, -1, 451, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        ASSERT_TRUE(search->ChercherContacts(bar));
        if (c.column >= 0)
            search->headerClicked(c.column);
        while (model->canFetchMore())
            model->fetchMore();
        ASSERT_TRUE(model->lastStatus().ok) << model->lastStatus().debugInfo.toStdString();
        EXPECT_GE(model->pagesRead(), 2);
        EXPECT_EQ(model->rowCount(), c.rows);
        EXPECT_EQ(core::IsKeptPlan(model->lastPageStatement().text), c.kept);
        if (c.column >= 0) {
            // Puts the sort back on the number for the cases that follow, since it outlives a
            // search. The order check further down is for the default sort, so these cases skip
            // it.
            search->headerClicked(2);
            ASSERT_EQ(model->sortText(), QStringLiteral("Numero ASC"));
            continue;
        }
        // The default order: the number, then its tie-break, as the engine itself orders them.
        QStringList shown;
        QStringList marks;
        QList<FieldValue> params;
        // Asks the engine to order exactly the contacts shown, by binding their contact numbers.
        // This checks the order on its own; which rows belong to the list was covered by the count
        // above.
        for (int r = 0; r < model->rowCount(); ++r) {
            shown << model->row(r).text(QStringLiteral("ContactNumber"));
            marks << QStringLiteral("?");
            params << FieldValue(shown.last());
        }
        const core::Recordset rs = db->probe().rows(
            QStringLiteral("SELECT ContactNumber FROM Contacts WHERE ContactNumber IN (") +
                marks.join(QStringLiteral(", ")) +
                QStringLiteral(") ORDER BY Numero ASC NULLS FIRST, ContactNumber ASC"),
            params);
        QStringList ordered;
        for (int r = 0; r < rs.rowCount(); ++r)
            ordered << rs.value(r, 0).toText();
        EXPECT_EQ(shown, ordered);
    }
    if (db->engine() != quorvane::testing::TestEngine::Postgres)
        return;

    // How the road's connection planned each list's pages and the shared layout.
    core::ServerCallRetry call(core::Session());
    const auto plans = call.ReturnRs(core::SqlStatement(QStringLiteral(
        "SELECT statement, generic_plans, custom_plans FROM pg_prepared_statements WHERE "
        "(statement LIKE '%FROM Contact%' OR statement LIKE '%FROM ListFormats%') AND "
        "statement NOT LIKE '%pg_prepared_statements%'")));
    ASSERT_TRUE(plans);
    int keptWords = 0;
    int keptTypes = 0;
    int keptLayouts = 0;
    int planned = 0;
    for (int r = 0; r < plans->rowCount(); ++r) {
        const QString text = plans->value(r, 0).toText();
        SCOPED_TRACE(text.toStdString());
        const qint64 generic = plans->value(r, 1).toInteger();
        const qint64 custom = plans->value(r, 2).toInteger();
        // For a statement marked to keep its plan, PostgreSQL must have used the generic plan at
        // least once and never planned for particular values. The other statements must show the
        // opposite, with no generic plan.
        if (core::IsKeptPlan(text)) {
            EXPECT_GE(generic, 1);
            EXPECT_EQ(custom, 0);
            // The test gives true or false and adds 1 or 0, so these counters hold numbers of
            // distinct statements, not of executions.
            keptWords += text.contains(QLatin1String("FROM ContactWords"));
            keptTypes += text.contains(QLatin1String("FROM Contacts WHERE"));
            keptLayouts += text.contains(QLatin1String("FROM ListFormats"));
        } else {
            EXPECT_EQ(generic, 0);
            planned += custom > 0;
        }
    }
    // A first page and the pages after it, for one word and for every word, and for one type.
    EXPECT_EQ(keptWords, 4);
    EXPECT_EQ(keptTypes, 2);
    EXPECT_EQ(keptLayouts, 1);
    EXPECT_GE(planned, 8);
}

} // namespace
