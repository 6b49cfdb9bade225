// The personnel file among 1,000,000 Emergency rows and 300,000 rows each of Education and
// Experience, spread over ten teams: a section load and a save (the write and the re-read of
// the section in one request) through the data road, in turns with the same statements through
// the engine's own C API. Without QUORVANE_TEST_ENGINE it runs on SQLite, then on PostgreSQL,
// and prints their ratio.
#include "contacts/contact_tables.h"
#include "core/data/data_server_identity.h"
#include "core/data/schema.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "personnel/personnel_tables.h"
#include "personnel/sections/hr_record_store.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/raw_reader.h"

#include <QCoreApplication>
#include <cstdio>

using namespace quorvane;
using namespace quorvane::core;
using namespace quorvane::personnel;
using quorvane::bench::RawReader;
using quorvane::testing::CurrentEngine;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

// Row n, counted from 0, belongs to team n % 10 and person (n / 10) % kPeople, so each block of
// 30,000 numbers gives every person of every team one row. A million rows hold 33 full blocks and
// a third of another, hence 33 or 34 rows a person.
constexpr int kEmergencyRows = 1000000;
constexpr int kRecordRows = 300000;
constexpr int kTeams = 10;
// Each team's people; a person has about ten rows of each kind.
constexpr int kPeople = 3000;

// Fills Emergency, Education and Experience from number series alone, so each run on either engine
// meets the same rows. The statements go through the database's probe connection, outside any
// timing.
void layOut(TestDatabase& db)
{
    const bool pg = CurrentEngine() == TestEngine::Postgres;
    // Both texts give a column n from the first bound value to the second, both included: 0 and
    // 99999 make 100,000 rows. The casts tell PostgreSQL the type of its marks.
    const QString series =
        pg ? QStringLiteral("SELECT generate_series(CAST(? AS INTEGER), CAST(? AS INTEGER)) AS n")
           : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT ? UNION ALL SELECT "
                            "n + 1 FROM s WHERE n < ?) SELECT n FROM s");
    // A failed statement ends the program, so timings are never taken over half-filled tables.
    auto exec = [&](const QString& sql, const QList<FieldValue>& values = {}) {
        if (!db.probe().exec(sql, values))
            qFatal("set-up: %s", qPrintable(db.probe().lastError()));
    };
    // A space follows the % operator here and below, so QString::arg does not take "% 10" for a
    // place marker.
    const QString team = QStringLiteral("'T' || CAST(n % 10 AS TEXT)");
    // The team is part of the name, so person 1234 of T3 and person 1234 of T4 differ. Row 12343
    // gives 'T3 Employé P1234': 12343 % 10 is 3 and 12343 / 10 % 3000 is 1234.
    const QString person =
        QStringLiteral("'T' || CAST(n % 10 AS TEXT) || ' Employé P' || CAST((n / 10) % %1 AS TEXT)")
            .arg(kPeople);
    // The divisor 30000 is kTeams times kPeople: the kind changes only after every person has had
    // one row, so each person gets 11 or 12 rows of each kind. A change to either constant needs
    // this number changed too.
    const QString kinds = QStringLiteral(
        "CASE (n / 30000) % 3 WHEN 0 THEN 'Emergency' WHEN 1 THEN 'Address' ELSE 'Reference' END");
    // The row counts must be multiples of this, as the last slice is not cut short: ten statements
    // for Emergency, three for each of the other two tables.
    constexpr int kSlice = 100000;
    for (int first = 0; first < kEmergencyRows; first += kSlice)
        exec(QStringLiteral("INSERT INTO Emergency (NoOrganisme, ContactNumber, ContactType, "
                            "RecordType, EmergencyContactName, EmergencyCity, EmergencyPhone, "
                            "EmergencyCountry, LastUpdatedBy, LastUpdatedDate) SELECT %1, %2, "
                            "'Employé', %3, 'Name ' || CAST(n AS TEXT), 'Laval', '555-0100', "
                            "'2-Canada', 'SETUP', '2020-01-01 00:00:00' FROM (%4) AS g")
                 .arg(team, person, kinds, series),
             {first, first + kSlice - 1});
    for (int first = 0; first < kRecordRows; first += kSlice) {
        // 10 + n % 15 stays within 10 and 24, so the year always has two digits after '20'. A
        // person's rows lie 30,000 apart, a multiple of 15, and so share one date: 2023-06-30 for
        // P1234 of T3.
        exec(QStringLiteral("INSERT INTO Education (NoOrganisme, ContactNumber, ContactType, "
                            "CourseName, EducationLevel, Status, EndDate, LastUpdatedBy) SELECT "
                            "%1, %2, 'Employé', 'Course ' || CAST(n AS TEXT), '4-Baccalauréat', "
                            "'2-En Cours', '20' || CAST(10 + n % 15 AS TEXT) || '-06-30', "
                            "'SETUP' FROM (%3) AS g")
                 .arg(team, person, series),
             {first, first + kSlice - 1});
        exec(QStringLiteral("INSERT INTO Experience (NoOrganisme, ContactNumber, ContactType, "
                            "JobTitle, JobStatus, JobCategory, StartDate, LastUpdatedBy) SELECT "
                            "%1, %2, 'Employé', 'Job ' || CAST(n AS TEXT), '4-Permanent', "
                            "'1-Plein Temps', '20' || CAST(10 + n % 15 AS TEXT) || '-01-15', "
                            "'SETUP' FROM (%3) AS g")
                 .arg(team, person, series),
             {first, first + kSlice - 1});
    }
    // Taken after the last insert, so that the planner's statistics describe the full tables.
    exec(QStringLiteral("ANALYZE"));
}

// The row count is the one the data road returned last. Only the data road's timings go on to
// Figure; the reference's appear in the printed line alone.
void report(const char* what, int rows, const bench::Interleaved& t)
{
    std::printf("personnel file, %d Emergency and %d Education and Experience rows of %d teams: "
                "%s, %d rows: data road %s, engine C API %s, ratio %.2f\n",
                kEmergencyRows, kRecordRows, kTeams, what, rows, t.road.text().c_str(),
                t.reference.text().c_str(), t.ratio());
    bench::Figure(QString::fromUtf8(what), t.road);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Zero or more is the exit code of runs already made; a negative code means that this process
    // does the measuring itself.
    if (const int code = bench::RunOnEachEngine(); code >= 0)
        return code;
    Schema& schema = Schema::instance();
    contacts::RegisterContactTables(schema);
    RegisterPersonnelTables(schema);
    TestDatabase db;
    // T3 is one of the teams T0 to T9 that layOut fills, and the person looked up below belongs to
    // it.
    if (!SessionBuilder(db).team(QStringLiteral("T3")).user(QStringLiteral("BOSS")).logIn())
        qFatal("no session");
    layOut(db);
    SetMessageHandler([](const MessageRequest&) { return MsgAnswer::Ok; });
    Session().CurrentWindowName = QStringLiteral("HR");
    RawReader raw(db);
    // The reference commits as the data road's connection does.
    if (CurrentEngine() == TestEngine::Sqlite)
        raw.read(SqlStatement(QStringLiteral("PRAGMA synchronous=NORMAL")));
    // Must be spelt as layOut builds it. This person has rows 12343, 42343 and so on: 33 in
    // Emergency and ten in Education.
    const QString person = QStringLiteral("T3 Employé P1234");

    for (HrSection section : {HrSection::Emergency, HrSection::Education}) {
        HrRecordStore store(Session(), section);
        const char* name = section == HrSection::Emergency ? "entourage" : "education";
        int rows = 0;
        // Built once outside the timed calls, so the reference's time holds only the running of
        // the statement and the reading of its rows.
        const SqlStatement query = store.sectionQuery(person);
        const bench::Interleaved load = bench::Interleave(
            21,
            [&] {
                const auto rs = store.load(person);
                if (!rs)
                    qFatal("section load failed");
                rows = rs->rowCount();
            },
            [&] { raw.read(query); });
        // The temporary byte array behind constData lives until report returns, which is long
        // enough because report keeps no pointer to it.
        report(QStringLiteral("%1 section load").arg(QLatin1String(name)).toUtf8().constData(),
               rows, load);

        // A save: the new row by its key and the section's rows, in one request.
        int second = 0;
        // Both roads draw from the same counter, so no two saves share a stamp. With the untimed
        // first calls there are 22 saves on each road, which use seconds 0 to 43.
        const auto stampOf = [](int s) {
            return QDateTime(QDate(2026, 1, 1), QTime(0, 0))
                .addSecs(s)
                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        };
        const RecordValues values = section == HrSection::Emergency
                                        ? RecordValues{{"EmergencyContactName", "Marie O'Brien"},
                                                       {"EmergencyCity", "Laval"},
                                                       {"EmergencyCountry", "2-Canada"}}
                                        : RecordValues{{"CourseName", "Génie"},
                                                       {"EducationLevel", "4-Baccalauréat"},
                                                       {"EndDate", "2024-06-30"}};
        // No undo step is passed, so the new rows stay and the section grows as the rounds go on.
        // Taking turns keeps this fair: each road meets a section about as long as the other's.
        const bench::Interleaved save = bench::Interleave(
            21,
            [&] {
                const RecordWrite w = store.insert(person, "Employé", values, stampOf(second++));
                if (!w.ok)
                    qFatal("save failed");
                rows = w.rows.rowCount();
            },
            [&] {
                // The reference needs two calls for what the data road does in one request. On
                // PostgreSQL the reader accepts only a result that carries rows, so the insert
                // statement has to return some.
                raw.read(store.insertStatement(person, "Employé", values, stampOf(second++),
                                               core::BatchIdentity::generate().text()));
                // The result is dropped, but the reader has filled a whole recordset by then, so
                // that the decoding counts on both sides.
                raw.read(query);
            });
        report(QStringLiteral("%1 save").arg(QLatin1String(name)).toUtf8().constData(), rows, save);
    }
    return 0;
}
