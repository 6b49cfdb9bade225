// quorvane_bench_service_load [SECONDS] [CLIENTS] [ROWS]: clients (64 by default) of mixed reads,
// writes (each with its identity, as the program sends them), document numbering and large
// lists against one quorvane-dataserver for the given time (600 s by default), on the engine
// QUORVANE_TEST_ENGINE names. With ROWS, each of the eight teams holds that many rows before the
// load starts: from 20,000 on, the large lists are as long at the start as at the end, so that
// what the service holds no longer follows the teams' growth. Every 60 s it prints the service's
// resident memory (its heap apart from the mapped files) and open descriptors, so that one sees
// them level off, then the same twice over a minute of idleness; at the end the calls made and the
// failures, which must be none.
#include "core/data/data_server_identity.h"
#include "core/data/remote_data_server.h"
#include "core/data/request_envelope.h"
#include "core/testing/data_service_process.h"
#include "core/testing/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace quorvane::core;
using quorvane::testing::DataServiceProcess;
using quorvane::testing::TestDatabase;

namespace
{

// One line of /proc/PID/status, in kB: VmRSS, RssAnon (the heap's own) or RssFile (pages of
// files mapped, the SQLite file among them, which the system can take back).
long statusKb(qint64 pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string name = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(name, 0) == 0)
            return std::stol(line.substr(name.size()));
    return -1;
}

long descriptors(qint64 pid)
{
    return long(QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                    .size());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
    const int clients = argc > 2 ? std::atoi(argv[2]) : 64;
    const int rows = argc > 3 ? std::atoi(argv[3]) : 0;
    TestDatabase db;
    DataServiceProcess service(db.serviceSection());
    service.start();
    const QString prefix = db.remotePrefix(service.credential());
    const auto envelope = [&](const SqlBatch& b) {
        return prefix + ScrambleToHex(EncodeBody(b), TestDatabase::table());
    };
    if (rows > 0) {
        // The service lays the tables out at its first call.
        RemoteDataServer::Options o;
        o.baseUrl = service.url();
        RemoteDataServer first(o);
        int elapsed = 0;
        QString debug = QStringLiteral("Load");
        first.ReturnRs(
            envelope({SqlStatement(QStringLiteral("SELECT COUNT(*) FROM Transactions"))}), elapsed,
            QString(), debug);
        if (debug != QLatin1String("OK"))
            qFatal("set-up: %s", qPrintable(debug));
        const QString series =
            db.engine() == quorvane::testing::TestEngine::Postgres
                ? QStringLiteral("SELECT generate_series(1, CAST(? AS INTEGER)) AS n")
                : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s "
                                 "WHERE n < ?) SELECT n FROM s");
        for (int t = 0; t < 8; ++t)
            if (!db.probe().exec(QStringLiteral("INSERT INTO Transactions (NoOrganisme, "
                                                "Transaction_Number, ContactName) SELECT ?, 'P' || "
                                                "CAST(n AS TEXT), 'Client numéro ' || CAST(n AS "
                                                "TEXT) FROM (%1) AS g")
                                     .arg(series),
                                 {QStringLiteral("LOAD%1").arg(t), rows}))
                qFatal("set-up: %s", qPrintable(db.probe().lastError()));
    }

    std::atomic<bool> done{false};
    std::atomic<long> calls{0};
    std::atomic<long> failures{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            RemoteDataServer::Options o;
            o.baseUrl = service.url();
            RemoteDataServer remote(o);
            const QString team = QStringLiteral("LOAD%1").arg(c % 8);
            for (long n = 0; !done; ++n) {
                int elapsed = 0;
                QString debug = QStringLiteral("Load");
                try {
                    const BatchIdentityScope scope(
                        n % 4 == 0 || n % 4 == 1 ? BatchIdentity::generate() : BatchIdentity());
                    switch (n % 4) {
                    case 0:
                        remote.ExecuteSQL(
                            envelope({SqlStatement(
                                QStringLiteral("INSERT INTO Transactions (NoOrganisme, "
                                               "Transaction_Number, ContactName) VALUES (?, ?, ?)"),
                                {team, QStringLiteral("W%1-%2").arg(c).arg(n),
                                 QStringLiteral("Client numéro %1").arg(n)})}),
                            elapsed, QString(), debug);
                        break;
                    case 1:
                        remote.GetNextTransactionNumber(
                            envelope({SqlStatement(QStringLiteral("F") + team)}), elapsed,
                            QString(), debug);
                        break;
                    case 3:
                        if (n % 32 == 3) {
                            // A large list, as a register or a ledger reads one.
                            remote.ReturnRs(
                                envelope({SqlStatement(
                                    QStringLiteral("SELECT ID, Transaction_Number, ContactName "
                                                   "FROM Transactions WHERE NoOrganisme = ? "
                                                   "ORDER BY ID LIMIT 20000"),
                                    {team})}),
                                elapsed, QString(), debug);
                            break;
                        }
                        [[fallthrough]];
                    default:
                        remote.ReturnRs(
                            envelope({SqlStatement(
                                QStringLiteral("SELECT ID, Transaction_Number, ContactName FROM "
                                               "Transactions WHERE NoOrganisme = ? ORDER BY ID "
                                               "DESC LIMIT 200"),
                                {team})}),
                            elapsed, QString(), debug);
                        break;
                    }
                } catch (const std::exception& e) {
                    debug = QString::fromUtf8(e.what());
                }
                calls.fetch_add(1);
                if (debug != QLatin1String("OK")) {
                    if (failures.fetch_add(1) < 5)
                        std::fprintf(stderr, "failed: %s\n", debug.toUtf8().constData());
                }
            }
        });
    }
    const auto start = std::chrono::steady_clock::now();
    for (int t = 0; t <= seconds; t += 60) {
        std::this_thread::sleep_until(start + std::chrono::seconds(t));
        const qint64 pid = service.pid();
        std::printf("%4d s: resident %ld kB (anonymous %ld, files %ld), descriptors %ld, calls "
                    "%ld, failures %ld\n",
                    t, statusKb(pid, "VmRSS"), statusKb(pid, "RssAnon"), statusKb(pid, "RssFile"),
                    descriptors(pid), calls.load(), failures.load());
        std::fflush(stdout);
    }
    done = true;
    for (auto& t : threads)
        t.join();
    for (int idle = 30; idle <= 60; idle += 30) {
        std::this_thread::sleep_for(std::chrono::seconds(30));
        std::printf("idle %d s: resident %ld kB (anonymous %ld)\n", idle,
                    statusKb(service.pid(), "VmRSS"), statusKb(service.pid(), "RssAnon"));
        std::fflush(stdout);
    }
    std::printf("%d clients, %d s: %ld calls, %ld failures\n", clients, seconds, calls.load(),
                failures.load());
    return failures.load() == 0 ? 0 : 1;
}
