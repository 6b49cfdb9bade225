// The activity window's time tab on a team of 300 people with 1,000,000 time entries, 20,000
// of them on one activity: the listing with its footers (one data-road call and the one walk)
// against the same statement read and walked through the engine's own C API, and the marking
// of those 20,000 entries as billed.
// Without QUORVANE_TEST_ENGINE it runs on both engines and prints their ratio.
#include "activities/activity_tables.h"
#include "activities/time_tab/time_listing_query.h"
#include "activities/time_tab/time_store.h"
#include "activities/time_tab/time_totals.h"
#include "contacts/contact_tables.h"
#include "core/data/connection_string.h"
#include "core/data/schema.h"
#include "core/data/sqlite_unicode.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/session_state.h"
#include "timedata/time_tables.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace quorvane;
using namespace quorvane::core;
using namespace quorvane::activities;
using quorvane::bench::Median;
using quorvane::bench::MedianMs;

namespace bench = quorvane::bench;
using quorvane::testing::CurrentEngine;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

// Has to stay a multiple of the slice size used in main, where the last slice isn't cut to fit.
constexpr int kRows = 1000000;
// The entries' SQL repeats 300 and the 50 below as literals, so they change together. As 300 is a
// multiple of 50, the measured activity's entries belong to six people only: U0000, U0050, U0100,
// U0150, U0200 and U0250.
constexpr int kPeople = 300;
// Every 50th entry is on the measured activity.
constexpr int kActivities = 50;

// What the reference keeps of a row: every value, as the engine gives it.
struct Cells {
    // Filled on SQLite only, as is the list of reals: PostgreSQL is asked for text results, so
    // there each value goes into the one string. Nulls are kept on neither engine.
    std::vector<long long> integers;
    std::vector<double> reals;
    std::string text;
};

// The same walk as the footers': count, minutes, expenses.
struct Sums {
    // Counts every row, including those whose first column isn't zero; the two sums below leave
    // these rows out.
    long long rows = 0;
    double minutes = 0;
    double expenses = 0;
};

// Prepares, binds and steps the statement, copying each value into cells and adding up in the same
// pass, so the reference does the reading, the keeping and the walk. The connection stays the
// caller's; the prepared statement is released here.
Sums sqliteReference(sqlite3* db, const SqlStatement& st, Cells& cells)
{
    std::string sql = st.text.toStdString();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        qFatal("reference statement: %s", sqlite3_errmsg(db));
    for (int i = 0; i < st.params.size(); ++i) {
        const std::string v = st.params.at(i).toText().toStdString();
        // SQLite counts parameters from 1, so the value at 0 goes to place 1. SQLITE_TRANSIENT
        // makes it take its own copy, which it needs because v is gone before the first step.
        // Numbers are bound as text too.
        sqlite3_bind_text(s, i + 1, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
    }
    Sums sums;
    // Places in the listing's select list, counted from 0. A column added or moved there shifts
    // them, here and in pgReference, which has the same 0, 13 and 15 as literals.
    const int scheduled = 0, minutes = 13, amount = 15;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const int n = sqlite3_column_count(s);
        for (int c = 0; c < n; ++c) {
            // SQLite types each value, not the column, so the type is asked anew for every cell,
            // and before any read that could convert it.
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER:
                cells.integers.push_back(sqlite3_column_int64(s, c));
                break;
            case SQLITE_FLOAT:
                cells.reals.push_back(sqlite3_column_double(s, c));
                break;
            case SQLITE_TEXT:
                cells.text.append(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                  size_t(sqlite3_column_bytes(s, c)));
                break;
            // Nulls and blobs are passed over.
            default:
                break;
            }
        }
        ++sums.rows;
        // SQLite reads a null as 0, so a row without a value in this column is summed, and a null
        // amount adds nothing.
        if (sqlite3_column_int64(s, scheduled) == 0) {
            sums.minutes += sqlite3_column_double(s, minutes);
            sums.expenses += sqlite3_column_double(s, amount);
        }
    }
    // Needed before main closes the connection: sqlite3_close refuses while a prepared statement
    // is still open.
    sqlite3_finalize(s);
    return sums;
}

// The PostgreSQL counterpart, with the same walk and sums. PQexecParams returns only when the
// whole result is in memory, so the rows are walked after the read and not during it as on SQLite.
Sums pgReference(pg_conn* conn, const SqlStatement& st, Cells& cells)
{
    std::string sql = st.text.toStdString();
    // Each pass replaces the first question mark still left, so "a = ? AND b = ?" becomes "a = $1
    // AND b = $2". The text may hold no other question mark, not even inside a literal; with fewer
    // marks than values, find gives npos and replace throws.
    for (int i = 1; i <= st.params.size(); ++i)
        sql.replace(sql.find('?'), 1, "$" + std::to_string(i));
    std::vector<std::string> values;
    std::vector<const char*> pointers;
    for (const FieldValue& v : st.params)
        values.push_back(v.toText().toStdString());
    // A second loop on purpose: while values is still growing its strings can move, and pointers
    // taken earlier would be left dangling.
    for (const std::string& v : values)
        pointers.push_back(v.c_str());
    // Without given types the server works them out from the statement. Lengths aren't needed for
    // text parameters, and the final 0 asks for the results as text.
    pg_result* r = PQexecParams(conn, sql.c_str(), int(pointers.size()), nullptr, pointers.data(),
                                nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        qFatal("reference statement: %s", PQerrorMessage(conn));
    Sums sums;
    const int rows = PQntuples(r), n = PQnfields(r);
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < n; ++c)
            if (!PQgetisnull(r, row, c))
                cells.text.append(PQgetvalue(r, row, c), size_t(PQgetlength(r, row, c)));
        ++sums.rows;
        // For a null libpq gives an empty string, which reads as 0, so nulls count here as they do
        // in the SQLite walk.
        if (std::strtoll(PQgetvalue(r, row, 0), nullptr, 10) == 0) {
            sums.minutes += std::strtod(PQgetvalue(r, row, 13), nullptr);
            sums.expenses += std::strtod(PQgetvalue(r, row, 15), nullptr);
        }
    }
    // The result belongs to this function; left uncleared, a full copy of the listing would stay
    // in memory after each run.
    PQclear(r);
    return sums;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const int code = quorvane::bench::RunOnEachEngine(); code >= 0)
        return code;
    RegisterActivityTables(Schema::instance());
    contacts::RegisterContactTables(Schema::instance());
    timesheets::RegisterTimeTables(Schema::instance());
    TestDatabase db;
    if (!SessionBuilder(db).team(QStringLiteral("ACME")).user(QStringLiteral("BOSS")).logIn())
        qFatal("no session");
    const bool pg = CurrentEngine() == TestEngine::Postgres;
    // Gives the whole numbers from the first value to the second, both included: {0, 299} makes
    // 300 rows. PostgreSQL needs the casts to know the type of the bare parameters.
    const QString series =
        pg ? QStringLiteral("SELECT generate_series(CAST(? AS INTEGER), CAST(? AS INTEGER)) AS n")
           : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT ? UNION ALL SELECT "
                            "n + 1 FROM s WHERE n < ?) SELECT n FROM s");
    // Pads to four digits: 7 becomes 0007 and 299 becomes 0299. From 10000 on, the two engines
    // would cut off different ends of the number.
    const QString pad = pg ? QStringLiteral("LPAD(CAST(%1 AS TEXT), 4, '0')")
                           : QStringLiteral("SUBSTR('0000' || CAST(%1 AS TEXT), -4, 4)");
    auto exec = [&](const QString& sql, const QList<FieldValue>& values = {}) {
        if (!db.probe().exec(sql, values))
            qFatal("set-up: %s", qPrintable(db.probe().lastError()));
    };
    // The contact number, such as "ACME QuorMember U0007", is built in the same way for the time
    // entries below, and that is what ties an entry to its person.
    exec(QStringLiteral("INSERT INTO Employes (NoOrganisme, UserID, eContactNumber, eFirstName, "
                        "eContactName, Actif) SELECT 'ACME', 'U' || %1, 'ACME QuorMember U' || "
                        "%1, 'First', 'Family ' || %1, 1 FROM (%2) AS g")
             .arg(pad.arg(QStringLiteral("n")), series),
         {0, kPeople - 1});
    exec(QStringLiteral("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, GroupType, "
                        "IsGrouping, LastUpdatedBy) SELECT 'ACME', 'P' || %1, 'Activity', "
                        "'Projet', 0, 'SETUP' FROM (%2) AS g")
             .arg(pad.arg(QStringLiteral("n")), series),
         {0, kActivities - 1});
    // In slices, so that no one statement runs into the server's time limit.
    constexpr int kSlice = 100000;
    // Ten slices, 0..99999 up to 900000..999999. Person and activity both follow from n: entry 350
    // goes to U0050 on P0000. All the other values are the same in every row.
    for (int first = 0; first < kRows; first += kSlice)
        exec(
            QStringLiteral(
                "INSERT INTO TimeByDay (NoOrganisme, ContactNumber, PeriodStart, ActivityDate, "
                "ActivityDateTime, ActivityNumber, ActivityType, Description, ActivityMinutes, "
                "ActivityDuration, TaskBillable, TaskPriceSell, ContactDollar3, Amount, Overtime, "
                "OvertimeRate, LastUpdatedBy) SELECT 'ACME', 'ACME QuorMember U' || %1, "
                "'2026-03-01', '2026-03-04', '2026-03-04 09:00:00', 'P' || %2, 'Projet', "
                "'Work', 60, 1.0, 1, 12.35, 20, 1.5, 0, 1, 'SETUP' FROM (%3) AS g")
                .arg(pad.arg(QStringLiteral("n % 300")), pad.arg(QStringLiteral("n % 50")), series),
            {first, first + kSlice - 1});
    // One sheet for each person, with the same period start as the time entries.
    exec(QStringLiteral("INSERT INTO TimeSheets (NoOrganisme, ContactNumber, PeriodStart, "
                        "Adjustment, Signed, Rejected) SELECT 'ACME', eContactNumber, "
                        "'2026-03-01', 0, 1, 0 FROM Employes WHERE NoOrganisme = 'ACME'"));
    // On PostgreSQL the tables are left as its autovacuum leaves a working database: counted,
    // and their pages marked visible to every session, which lets an index answer alone.
    exec(pg ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));

    Session().CurrentWindowName = QStringLiteral("Activity");
    TimeStore store(Session());
    TimeFilter filter;
    filter.activityNumber = QStringLiteral("P0000");
    int listed = 0;
    QList<qint64> ids;
    // The road's eleven runs come first and the reference's eleven later, not in turns, so a
    // change in the machine's load between them shows in the ratio.
    const bench::Timings road = bench::TimingsOf(11, [&] {
        std::optional<Recordset> rs = store.list(filter);
        if (!rs)
            qFatal("listing failed");
        const TimeTotals totals = TimeTotals::walk(*rs);
        listed = totals.rows;
        // The ids for the marking are gathered in the first run, inside its time; one slower run
        // among eleven hardly moves the median.
        if (ids.isEmpty()) {
            const int id = rs->columnIndex(QStringLiteral("RecordID"));
            for (int r = 0; r < rs->rowCount(); ++r)
                ids << rs->value(r, id).integer();
        }
    });
    // Made from the same filter and the session's team, so that the reference reads the rows the
    // store has listed.
    const SqlStatement statement = TimeListingQuery::statement(filter, QStringLiteral("ACME"));
    const ConnectionString cs = ConnectionString::parse(db.connectionString());
    sqlite3* lite = nullptr;
    pg_conn* conn = nullptr;
    if (pg) {
        // PostgreSQL folds an unquoted database name to lower case when creating it, while a
        // connection string takes the name as written, hence toLower.
        const std::string info = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                                     .arg(cs.host)
                                     .arg(cs.port)
                                     .arg(cs.database.toLower(), cs.user, cs.password)
                                     .toStdString();
        // Even a failed attempt gives back a connection object, so success has to be read from its
        // status.
        conn = PQconnectdb(info.c_str());
        if (PQstatus(conn) != CONNECTION_OK)
            qFatal("reference connection: %s", PQerrorMessage(conn));
    } else if (sqlite3_open_v2(QFile::encodeName(cs.database).constData(), &lite,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
               !sqlite_unicode::registerFunctions(lite)) {
        // Reached when either the opening or the registering fails. Functions added to SQLite
        // belong to one connection, so this second one needs them registered anew before it can
        // run a statement that uses them.
        qFatal("reference file");
    } else {
        // The reference reads with the settings our connection made, as the probe reports them.
        for (const char* setting : {"mmap_size", "cache_size", "synchronous", "temp_store"}) {
            const QString value = db.probe()
                                      .rows(QStringLiteral("PRAGMA ") + QLatin1String(setting))
                                      .value(0, 0)
                                      .toText();
            const std::string sql = "PRAGMA " + std::string(setting) + "=" + value.toStdString();
            if (sqlite3_exec(lite, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                qFatal("reference setting: %s", sqlite3_errmsg(lite));
        }
    }
    if (std::getenv("QUORVANE_BENCH_PLAN")) {
        const Recordset plan = db.probe().rows(
            (pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) +
                statement.text,
            statement.params);
        // The last column holds the readable text on both engines: EXPLAIN has a single column,
        // EXPLAIN QUERY PLAN has its detail as the last one.
        for (int r = 0; r < plan.rowCount(); ++r)
            std::printf("plan: %s\n", qPrintable(plan.value(r, plan.columnCount() - 1).toText()));
    }
    long long referenceRows = 0;
    const double engine = MedianMs(11, [&] {
        // New in each run, so that every run pays for growing its memory again. Of the sums only
        // the row count is used afterwards.
        Cells cells;
        const Sums s =
            pg ? pgReference(conn, statement, cells) : sqliteReference(lite, statement, cells);
        referenceRows = s.rows;
    });
    BillingMark mark;
    mark.writeInvoice = true;
    mark.invoiceNumber = QStringLiteral("F-2026-001");
    // Each run marks unbilled entries under a new invoice number, as the command does: the marks
    // of the run before are taken off first, outside the time measured. (Writing the very same
    // values again leaves every page as it was and measures next to nothing.)
    if (std::getenv("QUORVANE_BENCH_PLAN")) {
        // A sorted copy; ids itself keeps the listing's order for the timed marking. A plain
        // EXPLAIN doesn't carry out the update, so the entries stay as they were.
        QList<qint64> keys = ids;
        std::sort(keys.begin(), keys.end());
        const SqlBatch marks =
            TimeStore::markBatch(keys, mark, QStringLiteral("ACME"), QStringLiteral("BOSS"),
                                 QStringLiteral("1"), QDateTime::currentDateTime());
        const Recordset plan = db.probe().rows(
            (pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) +
                marks.first().text,
            marks.first().params);
        std::printf("marking: %lld statement(s)\n", static_cast<long long>(marks.size()));
        for (int r = 0; r < plan.rowCount(); ++r)
            std::printf("plan: %s\n", qPrintable(plan.value(r, plan.columnCount() - 1).toText()));
    }
    std::vector<double> markings;
    for (int run = 0; run < 5; ++run) {
        exec(QStringLiteral("UPDATE TimeByDay SET Billed = 0 WHERE NoOrganisme = 'ACME' AND "
                            "ActivityNumber = ?"),
             {filter.activityNumber});
        mark.invoiceNumber = QStringLiteral("F-2026-%1").arg(run + 1, 3, 10, QLatin1Char('0'));
        // Timed as a single run, because the reset above has to happen between the runs without
        // being measured; the median over the five is taken afterwards.
        markings.push_back(MedianMs(1, [&] {
            if (!store.markBilled(ids, mark))
                qFatal("marking failed");
        }));
    }
    // The median first, then the shortest run.
    const bench::Timings marking{Median(markings),
                                 *std::min_element(markings.begin(), markings.end())};
    std::printf("activity time tab, %d entries of %d people, %d listed (reference %lld): listing "
                "with footers %s, engine C API %.1f ms, ratio %.2f; marking %lld entries %s\n",
                kRows, kPeople, listed, referenceRows, road.text().c_str(), engine,
                engine > 0 ? road.median / engine : 0.0, static_cast<long long>(ids.size()),
                marking.text().c_str());
    quorvane::bench::Figure(QStringLiteral("activity time tab, listing"), road);
    quorvane::bench::Figure(QStringLiteral("activity time tab, marking"), marking);
    // Only the handle of the engine in use was opened; the other is still null.
    if (lite)
        sqlite3_close(lite);
    if (conn)
        PQfinish(conn);
    return 0;
}
