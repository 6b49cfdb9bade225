// Numbering a new order: the next number of the team's series by value, the "XX" header that
// reserves it, and two sessions numbering at the same moment.
#include "core/data/server_call.h"
#include "core/data/unique_key_error.h"
#include "purchasing/po_store.h"
#include "purchasing/tests/inventory_support.h"

#include <barrier>
#include <gtest/gtest.h>
#include <thread>

using namespace quorvane;
using namespace quorvane::purchasing;
using core::FieldValue;
using core::Session;
namespace pt = quorvane::purchasing::testing;

namespace
{

// Runs the purchase-order store against a real engine: reserving numbers, filtering the find list,
// keeping one current version of a line, and revising a line. Each fixture plants its rows through
// the probe, calls the store or runs the statements the store builds, and reads the tables back
// through the probe, so that a result is not judged by the store's own reading. Reservation and
// revision have their effect in the database, and several tests depend on a unique key refusing a
// row or on a whole batch being undone. Every test starts on a fresh database, but the steps
// within one test build on the rows left by those before.
class PONumbering : public pt::InventoryDbTest
{
protected:
    // A type "-" stands for a row without a type (a number reserved and left, "Deleted").
    void header(const QString& number, const QString& type = "PO", const QString& team = "ACME",
                const QString& stamp = QString())
    {
        // The status is always "Engagé" and no user is written, so a row that a reservation has
        // touched can be told from one left as planted.
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, "
                           "RecordType, Status, LastUpdatedDate) VALUES (?, ?, ?, 'Engagé', ?)"),
            {team, number, type == "-" ? FieldValue() : FieldValue(type),
             stamp.isEmpty() ? FieldValue() : FieldValue(stamp)}))
            << db->probe().lastError().toStdString();
    }
    void orderLine(const QString& number, const QString& team = "ACME")
    {
        // The line is a current one, with Obsolete at 0. Its presence is what sets an old
        // reservation whose order was begun apart from an abandoned one.
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, Line_Number, "
            "Obsolete) VALUES (?, ?, 'PO', 1, 0)",
            {team, number}));
    }
    // Two columns of the team's rows, joined by a blank, by number.
    QStringList pairs(const char* columns, const QString& team)
    {
        // The column list goes into the SQL text because names cannot be bound as parameters; the
        // team is bound. The order is by text, which agrees with the order by value while the
        // numbers have the same width.
        const core::Recordset rs = db->probe().rows(
            QStringLiteral("SELECT %1 FROM Transactions WHERE NoOrganisme = ? ORDER BY "
                           "Transaction_Number")
                .arg(QLatin1String(columns)),
            {team});
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.value(r, 0).toText() + ' ' + rs.value(r, 1).toText();
        return out;
    }
    QStringList numbers(const QString& team = "ACME")
    {
        return pairs("Transaction_Number, RecordType", team);
    }
    // Each row's status and the user who wrote it last.
    QStringList statuses(const QString& team = "ACME")
    {
        return pairs("Status, LastUpdatedBy", team);
    }
    // A time stamp the given number of seconds before the server's clock.
    static QString ago(int seconds)
    {
        // Counted back from the server's clock, so a test machine whose clock differs still plants
        // the intended ages.
        return core::ServerNow(Session()).addSecs(-seconds).toString(
            QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    // The session is a parameter so that each thread of the two-session test can number orders
    // under its own.
    QString reserve(core::SessionState& session = Session())
    {
        return POStore(session).reserveNumber({"F-1", QString::fromUtf8("Mémorisé")});
    }
};

struct Case {
    const char* name;
    QList<QPair<QString, QString>> stored; // number, record type, of team ACME
    QList<QString> otherTeam;
    const char* next;
};

// The next number is the highest "PP-" number of the team plus one, whatever the row's type,
// except that cheques ("AP") are passed over. With 41 on an order, 900 on an "AR" row and 950 on a
// "CK" row it is 951; with 41 and a cheque's 90 it is 42. The highest must be found by value: as
// text "PP-999999" sorts above "PP-1000000", and the answer would be a number already held.
TEST_F(PONumbering, TheNextNumberIsOneAboveTheTeamsHighestByValue)
{
    const QList<Case> cases = {
        {"first of the team", {}, {}, "PP-000001"},
        {"after 41", {{"PP-000041", "PO"}, {"PP-000007", "PO"}}, {}, "PP-000042"},
        {"other teams do not count", {{"PP-000041", "PO"}}, {"PP-000800"}, "PP-000042"},
        // The key holds these numbers, so the series moves on above them.
        {"a row of another type holding the next number",
         {{"PP-000042", "PO"}, {"PP-000043", "AR"}},
         {},
         "PP-000044"},
        {"rows of other types",
         {{"PP-000041", "PO"}, {"PP-000900", "AR"}, {"PP-000950", "CK"}},
         {},
         "PP-000951"},
        {"a number left by a deleted row",
         {{"PP-000041", "PO"}, {"PP-000060", "-"}},
         {},
         "PP-000061"},
        // Several cheques carry the number of the order they pay; they own no number.
        {"an order's cheques", {{"PP-000041", "PO"}, {"PP-000090", "AP"}}, {}, "PP-000042"},
        {"an XX header counts", {{"PP-000041", "PO"}, {"PP-000043", "XX"}}, {}, "PP-000044"},
        {"past six digits", {{"PP-999999", "PO"}}, {}, "PP-1000000"},
        {"by value, not text order", {{"PP-999999", "PO"}, {"PP-1000000", "PO"}}, {}, "PP-1000001"},
        {"other forms do not count",
         {{"PP-000041", "PO"},
          {"PP-00005A", "PO"},
          {"PP-9'9", "PO"},
          {"PX-000090", "PO"},
          {"PP-", "PO"}},
         {},
         "PP-000042"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One database serves all the cases, and each leaves its own "XX" header behind. Without
        // this delete, a high number such as 1000001 would decide the answer of the cases after
        // it.
        ASSERT_TRUE(db->probe().exec("DELETE FROM Transactions", {}));
        for (const auto& s : c.stored)
            header(s.first, s.second);
        for (const QString& n : c.otherTeam)
            header(n, "PO", "OTHER");
        EXPECT_EQ(reserve(), QString::fromLatin1(c.next));
    }
}

TEST_F(PONumbering, TheReservationStoresTheOrdersXXHeader)
{
    header("PP-000041");
    ASSERT_EQ(reserve(), "PP-000042");
    // Given again only once the header stands: the next order takes the one after.
    EXPECT_EQ(reserve(), "PP-000043");

    const core::Recordset rs = db->probe().rows(
        "SELECT * FROM Transactions WHERE NoOrganisme = 'ACME' AND Transaction_Number = ?",
        {FieldValue(QStringLiteral("PP-000042"))});
    // The reads below take row 0, so the test must stop here if the header is not there.
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.value(0, "RecordType").toText(), "XX");
    EXPECT_EQ(rs.value(0, "Trx_Number").toText(), "PP-000042");
    EXPECT_EQ(rs.value(0, "ContactNumber").toText(), "F-1");
    EXPECT_EQ(rs.value(0, "Invoice_Number").toText(), "N/A");
    // The header holds the user twice in different forms: the full name as the one who ordered,
    // and the user ID as the last writer.
    EXPECT_EQ(rs.value(0, "Ordered_By").toText(), Session().UserFullName);
    EXPECT_EQ(rs.value(0, "Status").toText(), QString::fromUtf8("Mémorisé"));
    EXPECT_EQ(rs.value(0, "Revision").toInteger(), 0);
    EXPECT_EQ(rs.value(0, "Obsolete").toInteger(), 0);
    EXPECT_EQ(rs.value(0, "LastUpdatedBy").toText(), Session().CurrentUserID);
    EXPECT_FALSE(rs.value(0, "LastUpdatedDate").toText().isEmpty());
}

TEST_F(PONumbering, TheTeamAndNumberKeyRefusesASecondHeader)
{
    header("PP-000041");
    // The refused row differs from the stored one in its type, so an order and a reservation
    // cannot share a number within a team.
    EXPECT_FALSE(db->probe().exec(
        "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType) VALUES "
        "('ACME', 'PP-000041', 'XX')",
        {}));
    // Another team may hold the same number.
    header("PP-000041", "PO", "OTHER");
}

TEST_F(PONumbering, AReservationLeftByAKilledSaveIsReclaimedAndItsNumberNotGivenAgain)
{
    // The extra minute puts these rows clearly past the limit. The row planted at 60 seconds must
    // stay under it, so kAbandonedReservationSecs has to remain well above 60 for this test to
    // hold.
    const int old = POStore::kAbandonedReservationSecs + 60;
    header("PP-000040", "PO", "ACME", ago(old));
    header("PP-000041", "XX", "ACME", ago(old)); // left by a killed save
    header("PP-000043", "XX", "ACME", ago(old)); // the highest, left too
    header("PP-000042", "XX", "ACME", ago(60));  // a save going on now
    header("PP-000044", "XX", "ACME", ago(old)); // its first line stored, type not yet changed
    orderLine("PP-000044");
    header("PP-000045", "XX", "OTHER", ago(old));
    header("PP-000046", "XX", "ACME"); // no stamp: kept, as nothing tells its age

    // The team's highest number is 46, on the row without a stamp, which gives 47. The other
    // team's 45 plays no part.
    ASSERT_EQ(reserve(), "PP-000047") << "above every reservation, reclaimed or not";
    // No row goes: the abandoned ones are retired as "Deleted", by whoever reclaimed them.
    const QString gone = QStringLiteral("Deleted ") + Session().CurrentUserID;
    // Ends in a blank because pairs() joins the status to an empty user.
    const QString kept = QString::fromUtf8("Engagé ");
    EXPECT_EQ(numbers(),
              QStringList({"PP-000040 PO", "PP-000041 XX", "PP-000042 XX", "PP-000043 XX",
                           "PP-000044 XX", "PP-000046 XX", "PP-000047 XX"}));
    // In number order: 40 is an order and not a reservation, 41 and 43 are retired, 42 is too
    // young, 44 has a line, 46 has no stamp, and 47 is the new reservation. Only an old "XX"
    // header with a stamp and no line is retired.
    EXPECT_EQ(statuses(), QStringList({kept, gone, kept, gone, kept, kept,
                                       QString::fromUtf8("Mémorisé ") + Session().CurrentUserID}));
    EXPECT_EQ(numbers("OTHER"), QStringList({"PP-000045 XX"}));
    EXPECT_EQ(statuses("OTHER"), QStringList({kept}));
    // The gaps stay gaps, and a retired reservation is not retired again.
    EXPECT_EQ(reserve(), "PP-000048");
    // Still 2 after a second reservation: 47 is too young to be retired, and 41 and 43 are not
    // counted again.
    EXPECT_EQ(db->probe().count("Transactions", "Status = 'Deleted'"), 2);

    // A window that still holds a reclaimed number has its first line refused, with nothing
    // written, and numbers the order again.
    POStore store(Session());
    core::ServerCallRetry call(Session(), "UpdatePO");
    // The same key would refuse the same rows on another try, so this error ends the tries and
    // reaches the caller.
    call.endTriesOn(core::IsUniqueKeyViolation);
    const POColumns none;
    call.ExecuteSQL(store.saveBatch(
        "PP-000043", po_status::kStored, {store.newLineStatement("PP-000043", "F-1", 1, none)},
        store.headerSaveStatement("PP-000043", po_status::kStored,
                                  {{QStringLiteral("RecordType"), QStringLiteral("PO")}})));
    EXPECT_FALSE(call.ok());
    // The kind of failure matters as well as the failure: a window can number the order again only
    // if it can tell a taken number from another error.
    EXPECT_TRUE(core::IsUniqueKeyViolation(call.status().debugInfo));
    // No line may remain under the retired number, so the line and the header are stored together
    // or not at all.
    EXPECT_EQ(db->probe()
                  .rows("SELECT COUNT(*) FROM TrxDetail WHERE Transaction_Number = 'PP-000043'")
                  .value(0, 0)
                  .toInteger(),
              0);
}

TEST_F(PONumbering, TwoSessionsNumberingAtOnceGetTwoNumbers)
{
    header("PP-000041");
    constexpr int kEach = 8;
    // Each thread works on its own copy of the session state, and the second has another user.
    core::SessionState first = Session();
    core::SessionState second = Session();
    second.CurrentUserID = "EVE";
    // Holds both threads until each is running, so that their reservations overlap; otherwise the
    // first could finish its eight before the second began.
    std::barrier ready(2);
    QStringList got[2];
    const auto run = [&](core::SessionState* s, QStringList* out) {
        ready.arrive_and_wait();
        for (int i = 0; i < kEach; ++i)
            out->append(reserve(*s));
        // Connections belong to the thread that opened them. TearDown closes those of the main
        // thread only, so each worker closes its own before it ends.
        core::SqlDataServer::closeThreadConnections();
    };
    std::thread a(run, &first, &got[0]);
    std::thread b(run, &second, &got[1]);
    a.join();
    b.join();

    // Read only after both joins, and each thread wrote to its own list, so no lock is needed.
    QStringList all = got[0] + got[1];
    EXPECT_FALSE(all.contains(QString()));
    all.sort();
    QStringList expected;
    // Two sessions of eight take 42 to 57. Comparing the whole sorted list catches a number given
    // twice and also one skipped when two reservations collide.
    for (int n = 42; n < 42 + 2 * kEach; ++n)
        expected.append(FormatPONumber(n));
    EXPECT_EQ(all, expected);
}

} // namespace

namespace
{

class POFinding : public pt::InventoryDbTest
{
protected:
    void order(const QString& number, const QString& status, const QString& requisition,
               const QString& requester, const QString& branch, const QString& type = "PO",
               const QString& team = "ACME")
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, "
                           "RecordType, Status, Requisition_Number, Requisition_By, Succursale) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {team, number, type, status, requisition, requester, branch}))
            << db->probe().lastError().toStdString();
    }
    QStringList found(const POFindFilters& f)
    {
        const auto rs = POStore(Session()).find(f);
        // Tells a failed read from a list with no match, as both return an empty list here and one
        // case expects just that. EXPECT does not stop the function, so the loop tests rs again.
        EXPECT_TRUE(rs.has_value());
        QStringList out;
        for (int r = 0; rs && r < rs->rowCount(); ++r)
            out.append(rs->value(r, "Transaction_Number").toText());
        return out;
    }
};

TEST_F(POFinding, TheBoxesFilterTheTeamsOrders)
{
    // Planted out of number order, so the expected lists also check the sorting.
    order("PP-000003", po_status::kIssued, "R-10", "O'Brien", "MTL");
    order("PP-000001", po_status::kStored, "R-20", "Alice", "QC");
    order("PP-000002", po_status::kClosed, "R-11", "Alice", "MTL");
    order("PP-000012", po_status::kComplete, "X-1", "Bob", "");
    order("PP-000004", po_status::kStored, "R-1", "Alice", "MTL", "XX");
    order("PP-000005", po_status::kStored, "R-1", "Alice", "MTL", "PO", "OTHER");

    struct Row {
        const char* name;
        // Filled by position: whether closed orders are shown, then number, requisition, requester
        // and branch.
        POFindFilters filters;
        QStringList expected;
    };
    // "R-1" finds R-10 and R-11, while the two rows holding exactly R-1 stay out as an "XX" header
    // and another team's order. "PP-00001" finds only PP-000012, because PP-000001 has a 0 as its
    // fifth digit.
    const QList<Row> rows = {
        {"none: closed, XX headers and other teams left out",
         {},
         {"PP-000001", "PP-000003", "PP-000012"}},
        {"closed asked for",
         {true, "", "", "", ""},
         {"PP-000001", "PP-000002", "PP-000003", "PP-000012"}},
        {"number begins with", {false, "PP-00001", "", "", ""}, {"PP-000012"}},
        {"blank boxes filter nothing",
         {false, "   ", "  ", " ", " "},
         {"PP-000001", "PP-000003", "PP-000012"}},
        {"requisition begins with", {true, "", "R-1", "", ""}, {"PP-000002", "PP-000003"}},
        {"requester with an apostrophe", {false, "", "", "O'Brien", ""}, {"PP-000003"}},
        {"branch", {true, "", "", "", "MTL"}, {"PP-000002", "PP-000003"}},
        {"an apostrophe in the number", {false, "PP-'", "", "", ""}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(found(r.filters), r.expected);
    }
}

} // namespace

namespace
{

using POLineVersions = pt::InventoryDbTest;

TEST_F(POLineVersions, ALineHasOneCurrentVersion)
{
    const auto line = [&](int obsolete, const QString& type, const QString& team = "ACME") {
        return db->probe().exec(
            QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                           "Line_Number, Obsolete) VALUES (?, 'PP-000001', ?, 3, ?)"),
            {team, type, obsolete});
    };
    ASSERT_TRUE(line(-1, "PO"));
    ASSERT_TRUE(line(0, "PO"));
    EXPECT_TRUE(line(-1, "PO")) << "superseded versions stay";
    EXPECT_FALSE(line(0, "PO"));
    EXPECT_FALSE(line(0, "SH")) << "a receipt version is the current one too";
    EXPECT_TRUE(line(0, "PO", "OTHER"));
    EXPECT_TRUE(line(0, "AR")) << "other documents' lines are not versions";
}

} // namespace

namespace
{

class PORevisions : public pt::InventoryDbTest
{
protected:
    qint64 currentLine()
    {
        EXPECT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, Line_Number, "
            "Revision, Obsolete, Qty_Ordered, Qty_Received, Comment, Reference) VALUES ('ACME', "
            "'PP-000001', 'SH', 3, 1, 0, 10, 4, 'kept', 'R-9')",
            {}));
        // The highest ID is the row just inserted, as the fresh database holds no other line.
        return db->probe().value("SELECT MAX(ID) FROM TrxDetail").toInteger();
    }
    core::SqlBatch revise(qint64 id)
    {
        // The store only builds the statements here; nothing changes until run() executes them.
        return POStore(Session()).reviseStatements(
            id, "2026-12-16 10:00:00", 2, {{"Qty_Ordered", FieldValue(QStringLiteral("12"))}});
    }
    int run(const core::SqlBatch& batch)
    {
        core::ServerCallRetry call(Session(), "test");
        // Every error ends the tries, so a batch meant to fail does so at once.
        call.endTriesOn([](const QString&) { return true; });
        const int n = call.ExecuteSQL(batch);
        // -2 stands for a failed call, apart from the 1 expected of a revision that succeeds.
        return call.ok() ? n : -2;
    }
};

TEST_F(PORevisions, ARevisionSupersedesAndCopiesByColumnName)
{
    const qint64 id = currentLine();
    EXPECT_EQ(run(revise(id)), 1);
    // By ID the superseded row comes first and its copy second.
    const core::Recordset rs =
        db->probe().rows("SELECT * FROM TrxDetail WHERE Line_Number = 3 ORDER BY ID", {});
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.value(0, "Obsolete").toInteger(), -1);
    // The planted row names no user, so this one can come only from the supersede.
    EXPECT_EQ(rs.value(0, "LastUpdatedBy").toText(), Session().CurrentUserID);
    EXPECT_EQ(rs.value(1, "Obsolete").toInteger(), 0);
    EXPECT_EQ(rs.value(1, "Revision").toInteger(), 2);
    EXPECT_EQ(rs.value(1, "RecordType").toText(), "SH") << "a received line stays a receipt";
    EXPECT_EQ(rs.value(1, "EffectiveDate").toText(), "2026-12-16 10:00:00");
    EXPECT_EQ(rs.value(1, "Qty_Ordered").toInteger(), 12);
    // Only the ordered quantity was passed in, going from 10 to 12; the received 4, the comment
    // and the reference must come over from the old version.
    EXPECT_EQ(rs.value(1, "Qty_Received").toInteger(), 4);
    EXPECT_EQ(rs.value(1, "Comment").toText(), "kept");
    EXPECT_EQ(rs.value(1, "Reference").toText(), "R-9");
}

TEST_F(PORevisions, AFailureAfterTheSupersedeKeepsTheCurrentVersion)
{
    const qint64 id = currentLine();
    struct Row {
        const char* name;
        core::SqlBatch batch;
    };
    core::SqlBatch failing = revise(id);
    failing.append(core::SqlStatement("INSERT INTO NoSuchTable (X) VALUES (1)"));
    core::SqlBatch twice = revise(id);
    twice.append(revise(id).last());
    for (const Row& r :
         {Row{"a later statement fails", failing}, Row{"a second current version", twice}}) {
        SCOPED_TRACE(r.name);
        // Both batches fail after the old version was marked superseded. One row with Obsolete at
        // 0 shows that mark undone too, and it leaves the second case the same start as the first.
        EXPECT_EQ(run(r.batch), -2);
        EXPECT_EQ(db->probe().value("SELECT COUNT(*) FROM TrxDetail").toInteger(), 1);
        EXPECT_EQ(db->probe().value("SELECT Obsolete FROM TrxDetail").toInteger(), 0);
    }
}

} // namespace
