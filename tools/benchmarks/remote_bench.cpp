// The remote data access over loopback against the in-process call on the same database:
// one small ReturnRs, a 10,000-row ReturnRs and a 100-statement ExecuteSQL batch (median
// times and their ratio), then the service's throughput with 50 clients doing small reads.
// The engine comes from QUORVANE_TEST_ENGINE; QUORVANE_DATASERVER names the service program.
#include "core/data/remote_data_server.h"
#include "core/data/request_envelope.h"
#include "core/testing/data_service_process.h"
#include "core/testing/test_database.h"
#include "tools/benchmarks/median_time.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

using namespace quorvane::core;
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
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
        for (int n = 1; n <= 10000; ++n)
            fill.append(insert(n));
        int e = 0;
        QString debug = QStringLiteral("Fill");
        local->ExecuteSQL(localEnv(fill), e, QString(), debug);
        check(debug);
    }
    const SqlBatch small{SqlStatement(
        QStringLiteral("SELECT ID, Transaction_Number, ContactName FROM Transactions WHERE ID = ?"),
        {FieldValue(42)})};
    const SqlBatch big{SqlStatement(QStringLiteral(
        "SELECT ID, NoOrganisme, Transaction_Number, Status, Trx_Amount, ContactName FROM "
        "Transactions ORDER BY ID"))};
    int batchNo = 100000;
    const auto batch = [&]() {
        SqlBatch b;
        for (int i = 0; i < 100; ++i)
            b.append(insert(++batchNo));
        return b;
    };
    const auto read = [](DataServer& s, const QString& env, int rows) {
        int e = 0;
        QString debug = QStringLiteral("Bench");
        const auto rs = s.ReturnRs(env, e, QString(), debug);
        check(debug);
        if (!rs || rs->rowCount() != rows)
            qFatal("wrong row count");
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
    rows.push_back({"small ReturnRs", MedianMs(500, [&] { read(*local, localEnv(small), 1); }),
                    MedianMs(500, [&] { read(remote, remoteEnv(small), 1); })});
    rows.push_back({"10,000-row ReturnRs",
                    MedianMs(15, [&] { read(*local, localEnv(big), 10000); }),
                    MedianMs(15, [&] { read(remote, remoteEnv(big), 10000); })});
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
            if (DecodeRemoteResponse(wire).rs1->rowCount() != 10000)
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
