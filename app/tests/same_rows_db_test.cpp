// Each module's list queries on both engines over one set of rows holding nulls, mixed case and
// accented letters: the same rows in the same order, whichever engine answers.
#include "activities/card/activity_store.h"
#include "admin/employe_store.h"
#include "app/program_tables.h"
#include "core/data/recordset.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/testing/test_database.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "followups/followup_list_query.h"
#include "groupings/grouping_store.h"

#include <gtest/gtest.h>

using namespace quorvane;
using core::FieldValue;
using core::Recordset;
using quorvane::testing::TestDatabase;

namespace
{

// Builds the same rows on SQLite and on PostgreSQL, runs each list query on both and compares the
// answers as texts, line by line. An Engine owns one database with its session; SetUpTestSuite
// makes the pair once, and the cases read from it. A ListCase is a name and a function that turns
// a session into lines, and rows() writes those lines so that a null, an empty text and a call
// without an answer all look different. The day is fixed here and handed to the queries that need
// one, so that the calendar cannot change a result.
const QDate kToday(2026, 6, 15);

// One engine with the shared rows, and a session on it.
struct Engine {
    explicit Engine(const char* name)
    {
        // Set before the TestDatabase is made, because this variable chooses the engine it is made
        // on.
        qputenv("QUORVANE_TEST_ENGINE", name);
        db = std::make_unique<TestDatabase>();
        db->prepareSession(session);
        session.CurrentTeam = QStringLiteral("ACME");
        session.CurrentUserID = QStringLiteral("BOSS");
        session.UserContactNumber = QStringLiteral("ACME QuorMember BOSS");
        session.UserFullName = QStringLiteral("Big Boss");
        session.UserPermissions = core::PadPermissions(QStringLiteral("11111"));
        // Both engines get the same value in each of these slots, so rights cannot explain a
        // difference between their answers.
        for (int slot = 10; slot <= 149; ++slot)
            session.UserPermissions = core::WithRightsChar(session.UserPermissions, slot, 127);
        // The session's clock starts from the fixed day too, at nine o'clock, not from the real
        // one.
        session.ServerClockBase = QDateTime(kToday, QTime(9, 0));
        session.MaxRetries = 1;
        // The data road lays the tables out on its first call.
        core::ServerCallRetry call(session);
        // The count itself is of no interest. The call has to come before fill(), whose inserts go
        // through the probe and need the tables to exist.
        call.ReturnRs(core::SqlStatement(QStringLiteral("SELECT COUNT(*) FROM Employes")));
        fill();
    }
    ~Engine()
    {
        // The body runs before the members are destroyed, so connections and data server are let
        // go while the database is still there.
        core::SqlDataServer::closeThreadConnections();
        session.dataServer.reset();
    }

    void exec(const QString& sql, const QList<FieldValue>& values = {})
    {
        // A failed insert marks the test as failed but returns from this helper alone; fill() goes
        // on.
        ASSERT_TRUE(db->probe().exec(sql, values)) << db->probe().lastError().toStdString();
    }

    void fill()
    {
        // Users: a null keyword list, an empty one, and names differing only by case.
        const struct {
            const char* id;
            const char* first;
            const char* last;
            const char* keywords; // nullptr: null
        } users[] = {{"BOSS", "Big", "Boss", " vente "},
                     {"ann", "ann", "émile", nullptr},
                     {"ANNE", "Anne", "Émile", ""},
                     {"bob", "bob", "zed", " Achat vente "},
                     {"Carl", "Carl", "ÉMILE", nullptr}};
        // All users are active until 2099, well past the fixed day. A null pointer becomes a
        // database null, while "" stays an empty text.
        for (const auto& u : users)
            exec(QStringLiteral("INSERT INTO Employes (NoOrganisme, UserID, eContactNumber, "
                                "eFirstName, eContactName, Groups, Actif, ActiveUntilDate, "
                                "Permissions) VALUES ('ACME', ?, ?, ?, ?, ?, 1, '2099-01-01', "
                                "'11111')"),
                 {QString::fromUtf8(u.id),
                  QStringLiteral("ACME QuorMember ") + QString::fromUtf8(u.id),
                  QString::fromUtf8(u.first), QString::fromUtf8(u.last),
                  u.keywords ? FieldValue(QString::fromUtf8(u.keywords)) : FieldValue::null()});
        // Activities and groupings: end dates null, empty and set, types in mixed case.
        const struct {
            const char* number;
            int grouping;
            const char* type;
            const char* end; // nullptr: null
        } groups[] = {{"A2", 0, "projet", "2027-01-01"},
                      {"A1", 0, "Projet", nullptr},
                      {"A3", 0, "PROJET", ""},
                      {"A4", 0, "Interne", nullptr},
                      {"G2", 1, "", nullptr},
                      {"G1", 1, "", "2026-01-01"},
                      {"G3", 1, "", ""}};
        // The name repeats the number, so a row can be recognised by either. As with the users, a
        // null pointer is bound as null and "" as an empty text.
        for (const auto& g : groups)
            exec(QStringLiteral("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, "
                                "IsGrouping, GroupType, EndDate, Obsolete) VALUES ('ACME', ?, ?, "
                                "?, ?, ?, 0)"),
                 {QString::fromLatin1(g.number), QString::fromLatin1(g.number), g.grouping,
                  QString::fromLatin1(g.type),
                  g.end ? FieldValue(QString::fromLatin1(g.end)) : FieldValue::null()});
        // Follow-ups: keys in mixed case with accents, one due date null.
        const struct {
            const char* key;
            const char* due; // nullptr: null
        } topics[] = {{"2026-06-01 09:00:00 Budget Été", "2026-06-20 00:00:00"},
                      {"2026-06-01 09:00:01 BUDGET été", nullptr},
                      {"2026-06-01 09:00:02 budget ÉTÉ", "2026-06-10 00:00:00"},
                      {"2026-06-01 09:00:03 Autre chose", "2026-06-12 00:00:00"}};
        // Each row is referred to Big Boss, the full name of the session's user on both engines.
        for (const auto& t : topics)
            exec(QStringLiteral("INSERT INTO FollowUps (NoOrganisme, FollowUpSubject, "
                                "FollowUpText, FollowUpDate, ReferredToName, LastUpdatedBy, "
                                "LastUpdatedDate, ContactType, LastFollowUp, SeenByReferredTo) "
                                "VALUES ('ACME', ?, 'text', ?, 'Big Boss', 'Big Boss', "
                                "'2026-06-01 09:00:00', '_NA_', 1, 0)"),
                 {QString::fromUtf8(t.key),
                  t.due ? FieldValue(QString::fromLatin1(t.due)) : FieldValue::null()});
    }

    core::SessionState session;
    std::unique_ptr<TestDatabase> db;
};

// The rows as texts, in order: one line per row of the named columns.
QStringList rows(const std::optional<Recordset>& rs, const QStringList& columns)
{
    QStringList out;
    // A call that failed gives one marked line, so it cannot pass for a list that has no rows.
    if (!rs) {
        out << QStringLiteral("(no answer)");
        return out;
    }
    for (int r = 0; r < rs->rowCount(); ++r) {
        QStringList cells;
        for (const QString& c : columns) {
            const FieldValue v = rs->value(r, c);
            // Keeps null and empty apart: in the user list "ann|<null>" is a null keyword list and
            // "ANNE|" an empty one.
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toText());
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

using Query = std::function<QStringList(core::SessionState&)>;

// One list to compare: the name ends up in the test's own name, and the query is run once on each
// session.
struct ListCase {
    const char* name;
    Query query;
};

class SameRows : public ::testing::TestWithParam<ListCase>
{
protected:
    static void SetUpTestSuite()
    {
        // Comes before the engines are made, since their first call lays out the tables declared
        // by then.
        app::DeclareProgramTables(core::Schema::instance());
        // The comparison needs both engines; the PostgreSQL run of this test has the server.
        if (qEnvironmentVariable("QUORVANE_TEST_ENGINE") != QLatin1String("postgres"))
            return;
        sqlite = std::make_unique<Engine>("sqlite");
        postgres = std::make_unique<Engine>("postgres");
        // Each Engine constructor writes its own name into the variable; here it gets back the
        // value the run was started with.
        qputenv("QUORVANE_TEST_ENGINE", "postgres");
    }
    static void TearDownTestSuite()
    {
        sqlite.reset();
        postgres.reset();
    }
    // Shared by the whole suite: the queries only read, so one case leaves nothing behind for the
    // next. Both stay null when SetUpTestSuite returns early.
    static std::unique_ptr<Engine> sqlite;
    static std::unique_ptr<Engine> postgres;
};
std::unique_ptr<Engine> SameRows::sqlite;
std::unique_ptr<Engine> SameRows::postgres;

TEST_P(SameRows, BothEnginesGiveTheSameRowsInTheSameOrder)
{
    if (!postgres)
        GTEST_SKIP() << "compared in the PostgreSQL run, which has both engines";
    const QStringList onSqlite = GetParam().query(sqlite->session);
    const QStringList onPostgres = GetParam().query(postgres->session);
    // Two empty answers would be equal and prove nothing.
    EXPECT_FALSE(onSqlite.isEmpty());
    EXPECT_EQ(onSqlite, onPostgres) << "SQLite:\n"
                                    << onSqlite.join('\n').toStdString() << "\nPostgreSQL:\n"
                                    << onPostgres.join('\n').toStdString();
}

QStringList users(core::SessionState& s, admin::UserSearch search)
{
    return rows(admin::EmployeStore(s).listUsers(search, kToday),
                {QStringLiteral("UserID"), QStringLiteral("Groups")});
}

QStringList followUps(core::SessionState& s, const QString& words, const QString& sort,
                      bool descending)
{
    followups::ListFilters f;
    // Closed follow-ups are let in, so that this filter does not thin out the four rows the
    // comparison is about.
    f.includeClosed = true;
    f.searchWords = words;
    f.sortField = sort;
    f.descending = descending;
    core::ServerCallRetry call(s);
    return rows(call.ReturnRs(followups::FollowUpListQuery::List(s, f, kToday)),
                {QStringLiteral("FollowUpSubject"), QStringLiteral("FollowUpDate")});
}

// A user list search set by `set`.
Query usersBy(std::function<void(admin::UserSearch&)> set)
{
    // Starts from a new UserSearch at each call, so both engines get the same search and nothing
    // set for one is left over for the other.
    return [set](core::SessionState& s) {
        admin::UserSearch search;
        set(search);
        return users(s, search);
    };
}

// The last argument turns the case's name into the end of the test's name, as in
// Lists/SameRows.BothEnginesGiveTheSameRowsInTheSameOrder/Groupings. GoogleTest wants such names
// unique and made of letters and digits, without blanks.
INSTANTIATE_TEST_SUITE_P(
    Lists, SameRows,
    ::testing::Values(
        ListCase{"UsersByKeywords",
                 usersBy([](admin::UserSearch& u) { u.sortColumn = QStringLiteral("Groups"); })},
        ListCase{"UsersByKeywordsDescending", usersBy([](admin::UserSearch& u) {
                     u.sortColumn = QStringLiteral("Groups");
                     u.descending = true;
                 })},
        ListCase{"UsersByLastNameInMixedCase", usersBy([](admin::UserSearch& u) {
                     // Émile, émile and ÉMILE differ by case alone, so the order among them
                     // depends on how an engine folds accented letters and breaks ties.
                     u.sortColumn = QStringLiteral("eContactName");
                 })},
        ListCase{"UsersFoundByANameInAnotherCase",
                 usersBy([](admin::UserSearch& u) { u.name = QStringLiteral("ÉMI"); })},
        ListCase{"UsersFoundByKeywordsInAnotherCase", usersBy([](admin::UserSearch& u) {
                     // Of the rows in fill(), bob's " Achat vente " alone holds both words, in
                     // another order and another case.
                     u.keywords = QStringLiteral("VENTE achat");
                     u.allKeywords = true;
                 })},
        ListCase{"Activities",
                 [](core::SessionState& s) {
                     // The end dates here are a date, a null and an empty text, which an engine
                     // may sort differently unless the query says where they go.
                     return rows(activities::ActivityStore(s).list(nullptr),
                                 {QStringLiteral("GroupNumber"), QStringLiteral("EndDate")});
                 }},
        ListCase{"Groupings",
                 [](core::SessionState& s) {
                     return rows(groupings::GroupingStore(s).list(),
                                 {QStringLiteral("GroupNumber"), QStringLiteral("EndDate")});
                 }},
        ListCase{"FollowUpWordsInAnotherCase",
                 [](core::SessionState& s) {
                     // Three of the four subjects hold both words, each in its own mix of case;
                     // "Autre chose" holds neither.
                     return followUps(s, QStringLiteral("budget ÉTÉ"),
                                      QStringLiteral("FollowUpDate"), false);
                 }},
        ListCase{"FollowUpsByDueDateDescending",
                 [](core::SessionState& s) {
                     // By default SQLite sorts a null as the smallest value and PostgreSQL as the
                     // largest, so the follow-up without a due date would stand at opposite ends
                     // if the query left its place to the engine.
                     return followUps(s, QString(), QStringLiteral("FollowUpDate"), true);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
