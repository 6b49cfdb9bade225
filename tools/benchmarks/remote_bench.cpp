// The remote data access over loopback against the in-process call on the same database:
// one small ReturnRs, a 10,000-row ReturnRs and a 100-statement ExecuteSQL batch (median
// times and their ratio), then the service's throughput with 50 clients doing small reads.
// The engine comes from QUORVANE_TEST_ENGINE; QUORVANE_DATASERVER names the service program.
//
// The 10,000-row read is timed in several processes on each side: in-process in children of
// this program, remote through as many service processes started one after the other. Where
// a process lands in memory alone moves the engine's read of those rows by up to a third on a
// shared machine, for the same code on the same file; one process a side would compare two
// such draws rather than the two roads.
#include "core/data/remote_data_server.h"
#include "core/data/request_envelope.h"
#include "core/data/sql_data_server.h"
#include "core/testing/data_service_process.h"
#include "core/testing/test_database.h"
#include "tools/benchmarks/median_time.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sched.h>
#include <thread>
#include <vector>

using namespace quorvane::core;
using quorvane::bench::Interleave;
using quorvane::bench::Interleaved;
using quorvane::bench::Median;
using quorvane::bench::MedianMs;
using quorvane::testing::DataServiceProcess;
using quorvane::testing::TestDatabase;
using Clock = std::chrono::steady_clock;

namespace
{

void check(const QString& debug)
{
    if (debug != QLatin1String("OK"))
        qFatal("call failed: %s", qPrintable(debug));
}

constexpr int kBigRows = 10000;
constexpr int kBigRuns = 15;
// Pairs of the call-by-call comparison.
constexpr int kTurns = 400;
// Processes a side for the 10,000-row read.
constexpr int kProcesses = 5;
constexpr char kInProcessChild[] = "--read-in-process";

SqlBatch bigRead()
{
    return {SqlStatement(QStringLiteral(
        "SELECT ID, NoOrganisme, Transaction_Number, Status, Trx_Amount, ContactName FROM "
        "Transactions ORDER BY ID"))};
}

void readRows(DataServer& s, const QString& env, int rows)
{
    int e = 0;
    QString debug = QStringLiteral("Bench");
    const auto rs = s.ReturnRs(env, e, QString(), debug);
    check(debug);
    if (!rs || rs->rowCount() != rows)
        qFatal("wrong row count");
}

// The child's side: the connection string and the data folder come on the standard input
// (not the command line, where others could read a password); the median goes out.
int readInProcess()
{
    QTextStream in(stdin);
    const QString connection = in.readLine();
    const QString folder = in.readLine();
    SqlDataServer::Options o;
    o.table = ScrambleTable::generate();
    o.sqliteFolders = {folder};
    SqlDataServer server(o);
    const QString env =
        ScrambleToHex(connection, o.table) + QStringLiteral(";;") + EncodeBody(bigRead());
    std::printf("%.6f\n", MedianMs(kBigRuns, [&] { readRows(server, env, kBigRows); }));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], kInProcessChild) == 0)
        return readInProcess();
    TestDatabase db;
    const QString localPrefix =
        ScrambleToHex(db.connectionString(), TestDatabase::table()) + QStringLiteral(";;");
    auto local = db.makeServer();
    DataServiceProcess service(db.serviceSection());
    service.start();
    const QString remotePrefix = db.remotePrefix(service.credential());
    RemoteDataServer::Options o;
    o.baseUrl = service.url();
    RemoteDataServer remote(o);

    const auto localEnv = [&](const SqlBatch& b) { return localPrefix + EncodeBody(b); };
    const auto remoteEnv = [&](const SqlBatch& b) {
        return remotePrefix + ScrambleToHex(EncodeBody(b), TestDatabase::table());
    };
    const auto insert = [](int n) {
        return SqlStatement(QStringLiteral("INSERT INTO Transactions (NoOrganisme, "
                                           "Transaction_Number, Status, Trx_Amount, ContactName) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {QStringLiteral("BENCH"),
                             QStringLiteral("F%1").arg(n, 10, 10, QChar('0')),
                             QStringLiteral("À Recevoir"), FieldValue(n * 1.25),
                             QStringLiteral("Client numéro %1").arg(n)});
    };
    {
        SqlBatch fill;
        for (int n = 1; n <= kBigRows; ++n)
            fill.append(insert(n));
        int e = 0;
        QString debug = QStringLiteral("Fill");
        local->ExecuteSQL(localEnv(fill), e, QString(), debug);
        check(debug);
    }
    const SqlBatch small{SqlStatement(
        QStringLiteral("SELECT ID, Transaction_Number, ContactName FROM Transactions WHERE ID = ?"),
        {FieldValue(42)})};
    const SqlBatch big = bigRead();
    int batchNo = 100000;
    const auto batch = [&]() {
        SqlBatch b;
        for (int i = 0; i < 100; ++i)
            b.append(insert(++batchNo));
        return b;
    };
    const auto exec = [](DataServer& s, const QString& env) {
        int e = 0;
        QString debug = QStringLiteral("Bench");
        s.ExecuteSQL(env, e, QString(), debug);
        check(debug);
    };

    std::printf("engine: %s\n", quorvane::testing::EngineName());
    struct Row {
        const char* name;
        double local;
        double remote;
    };
    std::vector<Row> rows;
    rows.push_back({"small ReturnRs", MedianMs(500, [&] { readRows(*local, localEnv(small), 1); }),
                    MedianMs(500, [&] { readRows(remote, remoteEnv(small), 1); })});
    // The 10,000-row read, a process at a time on each side, in turn.
    std::vector<double> localMedians;
    std::vector<double> remoteMedians;
    for (int i = 0; i < kProcesses; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(kInProcessChild)});
        child.write(
            (db.connectionString() + QLatin1Char('\n') + db.folder() + QLatin1Char('\n')).toUtf8());
        child.closeWriteChannel();
        if (!child.waitForFinished(120000) || child.exitCode() != 0)
            qFatal("the in-process reader failed: %s", child.readAllStandardError().constData());
        localMedians.push_back(child.readAllStandardOutput().trimmed().toDouble());

        DataServiceProcess reader(db.serviceSection());
        reader.start();
        RemoteDataServer::Options ro;
        ro.baseUrl = reader.url();
        RemoteDataServer client(ro);
        const QString env = db.remotePrefix(reader.credential()) +
                            ScrambleToHex(EncodeBody(big), TestDatabase::table());
        remoteMedians.push_back(MedianMs(kBigRuns, [&] { readRows(client, env, kBigRows); }));
    }
    rows.push_back({"10,000-row ReturnRs", Median(localMedians), Median(remoteMedians)});
    // The same read call by call, the in-process one and the remote one in turns, with this
    // program and every thread of the service on the processor this program runs on: a
    // virtual machine's processors change speed within seconds, and the two roads then meet
    // the same one. The remote road's client and service take turns on it too, which costs
    // the remote side what a second processor would have overlapped.
    double turnsLocal = 0;
    double turnsRemote = 0;
    {
        const int cpu = sched_getcpu();
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        cpu_set_t before;
        sched_getaffinity(0, sizeof before, &before);
        sched_setaffinity(0, sizeof one, &one);
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(service.pid()));
        const auto pinService = [&](const cpu_set_t& set) {
            for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                sched_setaffinity(pid_t(tid.toInt()), sizeof set, &set);
        };
        pinService(one);
        const QString lenv = localEnv(big);
        const QString renv = remoteEnv(big);
        const auto inProcess = [&] { readRows(*local, lenv, kBigRows); };
        const auto remoteRead = [&] { readRows(remote, renv, kBigRows); };
        // A tenth of the pairs warm both roads up untimed.
        for (int i = 0; i < kTurns / 10; ++i) {
            inProcess();
            remoteRead();
        }
        const Interleaved turns =
            Interleave(kTurns - kTurns / 10, inProcess, remoteRead, {}, false);
        turnsLocal = turns.road.median;
        turnsRemote = turns.reference.median;
        pinService(before);
        sched_setaffinity(0, sizeof before, &before);
    }
    // Where a large answer's time goes besides the read: the service's encoding and the
    // client's decoding of the same answer, measured apart from the transfer (after the
    // timed reads, before the batches add rows).
    double wireKB = 0;
    double encodeMs = 0;
    double decodeMs = 0;
    {
        int e = 0;
        QString debug = QStringLiteral("Bench");
        RemoteResponse answer;
        answer.operation = RemoteOperation::ReturnRs;
        answer.debugInfo = QStringLiteral("OK");
        answer.rs1 = local->ReturnRs(localEnv(big), e, QString(), debug);
        check(debug);
        QByteArray wire;
        encodeMs = MedianMs(15, [&] { wire = EncodeRemoteResponse(answer); });
        decodeMs = MedianMs(15, [&] {
            if (DecodeRemoteResponse(wire).rs1->rowCount() != kBigRows)
                qFatal("wrong row count");
        });
        wireKB = double(wire.size()) / 1024;
    }

    rows.push_back({"100-statement ExecuteSQL",
                    MedianMs(30, [&] { exec(*local, localEnv(batch())); }),
                    MedianMs(30, [&] { exec(remote, remoteEnv(batch())); })});
    for (const Row& r : rows)
        std::printf(
            "%-26s in-process %8.3f ms   remote %8.3f ms   overhead %7.3f ms   ratio %.2f\n",
            r.name, r.local, r.remote, r.remote - r.local, r.remote / r.local);
    const auto spread = [](const std::vector<double>& v) {
        return QStringLiteral("%1-%2 ms")
            .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 3)
            .arg(*std::max_element(v.begin(), v.end()), 0, 'f', 3);
    };
    std::printf("10,000-row ReturnRs: medians of %d processes a side; in-process %s, remote %s\n",
                kProcesses, qPrintable(spread(localMedians)), qPrintable(spread(remoteMedians)));
    std::printf(
        "10,000-row ReturnRs in turns on one processor: in-process %.3f ms, remote %.3f ms, "
        "overhead %.3f ms, ratio %.2f\n",
        turnsLocal, turnsRemote, turnsRemote - turnsLocal, turnsRemote / turnsLocal);
    std::printf("10,000-row answer: %.0f KB on the wire, encoded in %.3f ms, decoded in %.3f ms\n",
                wireKB, encodeMs, decodeMs);

    constexpr int kClients = 50;
    constexpr int kSeconds = 3;
    std::atomic<long> calls{0};
    std::atomic<long> errors{0};
    const auto until = Clock::now() + std::chrono::seconds(kSeconds);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back([&] {
            RemoteDataServer c(o);
            const QString env = remoteEnv(small);
            while (Clock::now() < until) {
                int e = 0;
                QString debug = QStringLiteral("Bench");
                try {
                    const auto rs = c.ReturnRs(env, e, QString(), debug);
                    if (debug == QLatin1String("OK") && rs)
                        calls.fetch_add(1);
                    else
                        errors.fetch_add(1);
                } catch (const std::exception&) {
                    errors.fetch_add(1);
                }
            }
        });
    }
    for (auto& t : threads)
        t.join();
    std::printf("50 clients, small reads: %.0f calls/s, %ld errors\n",
                double(calls.load()) / kSeconds, errors.load());
    return 0;
}
