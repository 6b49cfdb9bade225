// quorvane-dataserver --config FILE: the data access of "NET" mode over HTTP(S). The
// configuration (service_config.h) names the databases served, the credential and the
// limits; the wire format is described in core/data/remote_wire.h. One line per call goes to
// the standard error (the journal under systemd): time, operation, database, duration and
// outcome, never a value; one line per connection refused before its request was read.
// SIGTERM or SIGINT stops it after the calls in flight, waiting at most one call limit.
#include "app/program_tables.h"
#include "core/data/remote_wire.h"
#include "core/data/schema.h"
#include "core/data/sql_data_server.h"
#include "core/values/local_zone.h"
#include "dataserver/data_service.h"
#include "dataserver/refusal_budget.h"
#include "dataserver/refusal_log.h"
#include "dataserver/request_gate.h"
#include "dataserver/service_config.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <openssl/ssl.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <thread>

using namespace quorvane;

namespace
{

std::mutex logMutex;

void logLine(const QString& text)
{
    const QByteArray line =
        (QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + text)
            .toUtf8();
    std::lock_guard<std::mutex> lock(logMutex);
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}

// A client's connection stays open for its next call for a second: it waits in the gate, not
// on a serving thread.
constexpr int kKeepAliveMs = 1000;

// Every serving thread would otherwise take a malloc arena of its own (up to eight per core),
// each keeping the most its calls ever held. A few arenas shared by the threads reuse one
// another's free memory.
constexpr int kMallocArenas = 4;
// Seconds without a call after which the memory the calls freed is handed back.
constexpr int kIdleTrimSeconds = 3;

// Each SQLite connection (one per call in flight, and the idle ones kept) fills a page cache of
// its own as the file grows. Past this sum the caches recycle their pages instead of growing;
// reads mostly come through the file's memory map anyway.
constexpr sqlite3_int64 kSqliteHeapBytes = 24 * 1024 * 1024;

// Refusals are summed up in the log once per interval (the first of each reason written at
// once); an address has this many calls without a valid credential answered on a kept
// connection in it.
constexpr std::chrono::seconds kRefusalInterval{10};
constexpr int kRefusedCallsKept = 8;

int usage()
{
    std::fprintf(stderr, "usage: quorvane-dataserver --config FILE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Blocked before any thread starts, so that only the waiting thread below takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // A large answer is built and freed on every call. Left to the defaults, the allocator hands
    // those megabytes back to the system after each call and faults them in again on the next;
    // kept, they cost the service a bounded, steady amount of memory instead.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_ARENA_MAX, kMallocArenas);
    sqlite3_soft_heap_limit64(kSqliteHeapBytes);

    quorvane::core::CacheLocalZone();
    QCoreApplication app(argc, argv);
    // The service lays out and upgrades the same tables as the program: every module's.
    quorvane::app::DeclareProgramTables(quorvane::core::Schema::instance());
    const QStringList args = app.arguments();
    if (args.size() != 3 || args[1] != QLatin1String("--config"))
        return usage();

    dataserver::ServiceConfig config;
    try {
        config = dataserver::ServiceConfig::load(args[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvane-dataserver: %s\n", e.what());
        return 1;
    }
    if (QFileInfo(args[2]).permissions() &
        (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther))
        logLine(QStringLiteral("warning: the configuration file holds the credential and is "
                               "readable by others than its owner"));

    // A connection closed as the calls in flight fell and reopened as they rose left holes in
    // the heap that no later call filled: one idle connection is kept per serving thread.
    quorvane::core::SqlDataServer::setKeptConnectionLimit(size_t(config.threads));

    // The statement and lock limits travel in each database's connection string; a transaction
    // left idle is ended at the same limit.
    {
        QByteArray options = qgetenv("PGOPTIONS");
        options +=
            " -c idle_in_transaction_session_timeout=" + QByteArray::number(config.callTimeLimitMs);
        qputenv("PGOPTIONS", options.trimmed());
    }

    std::unique_ptr<dataserver::DataService> service;
    try {
        const QStringList privileged = dataserver::DataService::privilegedRoles(config);
        if (!privileged.isEmpty()) {
            const QString names = privileged.join(QStringLiteral(", "));
            if (!config.allowPrivilegedRole) {
                std::fprintf(stderr,
                             "quorvane-dataserver: the PostgreSQL role of %s can do more than the "
                             "program needs (a superuser, or one that can create roles, "
                             "replicate, pass row security, or read or write the server's "
                             "files): give it a plain role that owns only its database, or set "
                             "allow_privileged_role = yes\n",
                             names.toUtf8().constData());
                return 1;
            }
            logLine(QStringLiteral("WARNING: the PostgreSQL role of %1 is a superuser or can "
                                   "create roles, replicate, pass row security, or read or "
                                   "write the server's files; a stolen credential could reach "
                                   "far beyond the program's database")
                        .arg(names));
        }
        service = std::make_unique<dataserver::DataService>(config);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvane-dataserver: %s\n", e.what());
        return 1;
    }

    // TLS is spoken by the gate, on a context whose certificate and key were checked to match.
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> tls(nullptr, SSL_CTX_free);
    if (!config.tlsCertificate.isEmpty()) {
        tls.reset(SSL_CTX_new(TLS_server_method()));
        const QByteArray cert = QFile::encodeName(config.tlsCertificate);
        const QByteArray key = QFile::encodeName(config.tlsKey);
        if (!tls || SSL_CTX_set_min_proto_version(tls.get(), TLS1_2_VERSION) != 1 ||
            SSL_CTX_use_certificate_chain_file(tls.get(), cert.constData()) != 1 ||
            SSL_CTX_use_PrivateKey_file(tls.get(), key.constData(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_check_private_key(tls.get()) != 1) {
            std::fprintf(stderr, "quorvane-dataserver: the TLS certificate or key cannot be used "
                                 "(missing, unreadable, not PEM, or not a pair)\n");
            return 1;
        }
        SSL_CTX_set_mode(tls.get(), SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    }

    auto server = std::make_unique<dataserver::GatedHttpServer>();
    server->set_payload_max_length(size_t(config.maxRequestBytes));
    server->set_keep_alive_timeout(kKeepAliveMs / 1000);
    server->set_keep_alive_max_count(1000);
    // Shared with the detached thread below, which outlives main's scope at the exit.
    const auto refusals = std::make_shared<dataserver::RefusalLog>(logLine, kRefusalInterval);
    dataserver::RefusalBudget refusedCalls(kRefusedCallsKept, kRefusalInterval);
    // A refusal is logged for its address, and past the address's budget its connection is not
    // kept.
    const auto refuse = [refusals, &refusedCalls](const std::string& peer, const QString& why) {
        refusals->note(peer, why);
        if (!refusedCalls.spend(peer))
            dataserver::CloseAfterAnswer();
    };
    server->set_logger([refuse](const httplib::Request& req, const httplib::Response& res) {
        // The calls that reached the service log themselves; a request refused before it was
        // a call (not one of the service's, or not decoded) counts as a refusal of its address.
        if (res.status != 200)
            refuse(req.remote_addr, QStringLiteral("an HTTP %1 answer to %2")
                                        .arg(res.status)
                                        .arg(QString::fromStdString(req.method).left(16)));
    });

    const std::string callPaths =
        "/quorvane/v" + std::to_string(core::kRemoteWireVersion) + R"(/(\w+))";
    server->Post(
        callPaths, [&service, refuse](const httplib::Request& req, httplib::Response& res) {
            QElapsedTimer timer;
            timer.start();
            const auto op = core::RemoteOperationFromPath(QString::fromStdString(req.path));
            core::RemoteRequest request;
            try {
                if (!op)
                    throw core::MalformedWire("unknown operation");
                request = core::DecodeRemoteRequest(
                    QByteArray::fromRawData(req.body.data(), qsizetype(req.body.size())));
                if (request.operation != *op)
                    throw core::MalformedWire("the body names another operation than the address");
            } catch (const core::MalformedWire& e) {
                res.status = 400;
                res.set_content(std::string("malformed request: ") + e.what(), "text/plain");
                return;
            }
            const QString name = core::RemoteOperationPath(*op).section(QLatin1Char('/'), -1);
            // A call refused before its credential held is logged with the refusals.
            const auto logServed = [name, timer, peer = req.remote_addr,
                                    refuse](const QString& database, const QString& outcome) {
                if (outcome.startsWith(QLatin1String("refused"))) {
                    refuse(peer, QStringLiteral("a call %1 %2").arg(name, outcome));
                    return;
                }
                // The credential held (whatever the statements then did).
                if (outcome != QLatin1String("error"))
                    dataserver::KnownClient();
                logLine(QStringLiteral("%1 %2 %3 ms %4")
                            .arg(name, database.isEmpty() ? QStringLiteral("-") : database)
                            .arg(timer.elapsed())
                            .arg(outcome));
            };
            if (*op == core::RemoteOperation::ReturnRs) {
                // The rows go out in chunks while the engine reads the rest, so that the client
                // takes them in meanwhile. The status is sent before the read: a call that cannot
                // be served then ends without its last chunk, which the client takes for a failed
                // transfer.
                res.set_chunked_content_provider(
                    core::kRemoteContentType, [&service, request = std::move(request),
                                               logServed](size_t, httplib::DataSink& sink) {
                        core::RemoteAnswerWriter answer(request.operation,
                                                        dataserver::WriteAnswerChunk);
                        QString outcome;
                        QString database;
                        core::RemoteResponse response;
                        try {
                            response = service->serve(request, outcome, database, &answer);
                        } catch (const std::exception&) {
                            logServed(database, QStringLiteral("error"));
                            return false;
                        }
                        const bool sent = answer.finish(response);
                        logServed(database, sent ? outcome : QStringLiteral("unsent"));
                        if (sent)
                            sink.done();
                        return sent;
                    });
                return;
            }
            QString outcome;
            QString database;
            core::RemoteResponse response;
            try {
                response = service->serve(request, outcome, database);
            } catch (const std::exception&) {
                res.status = 500;
                res.set_content("the call could not be served", "text/plain");
                logServed(QString(), QStringLiteral("error"));
                return;
            }
            // The body is written where the server sends it from, without another copy.
            res.body = core::EncodeRemoteResponseBytes(response);
            res.set_header("Content-Type", core::kRemoteContentType);
            logServed(database, outcome);
        });

    // A program of another release calls other paths: it is told so rather than misread.
    server->Post(R"(/quorvane/v\d+/\w+)", [](const httplib::Request&, httplib::Response& res) {
        res.status = 400;
        res.set_content("this data service speaks version " +
                            std::to_string(core::kRemoteWireVersion) +
                            " of the calls, the program another: the program and the service "
                            "must be of the same release",
                        "text/plain");
    });

    dataserver::RequestGate::Limits limits;
    limits.frame.maxBodyBytes = size_t(config.maxRequestBytes);
    limits.requestTimeMs = config.ioTimeoutMs;
    limits.writeTimeMs = config.ioTimeoutMs;
    limits.idleMs = kKeepAliveMs;
    limits.connectionsPerAddress = config.connectionsPerAddress;
    limits.maxBufferedBytes = size_t(config.maxBufferedBytes);
    dataserver::RequestGate gate(*server, size_t(config.threads), limits, tls.get());
    gate.onRefusal = [refusals](const std::string& peer, const char* why) {
        refusals->note(peer, QString::fromUtf8(why));
    };
    const std::string host = config.listen.toStdString();
    const int port = gate.bind(host, config.port);
    if (port < 0) {
        std::fprintf(stderr, "quorvane-dataserver: cannot listen on %s:%d\n", host.c_str(),
                     config.port);
        return 1;
    }

    const int stopWaitMs = config.callTimeLimitMs;
    std::thread([&gate, stopSignals, stopWaitMs]() {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        logLine(QStringLiteral("stopping on signal %1 after the calls in flight").arg(sig));
        // Every statement ends within the call limit, but a call of many statements could take
        // several: past one limit the calls still in flight end with the process, and their
        // engines roll back what they had not committed.
        std::thread([stopWaitMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(stopWaitMs + 500));
            logLine(QStringLiteral("stopped: calls still in flight after %1 ms were ended")
                        .arg(stopWaitMs));
            std::_Exit(0);
        }).detach();
        gate.stop();
    }).detach();

    // The allocator keeps what the calls freed, for the next ones (see above); once the service
    // has served nothing for a while, what is free goes back to the system, so that a burst of
    // load does not leave its peak held while the service is idle.
    std::thread([refusals] {
        quint64 seen = core::SqlDataServer::CallsServed();
        int quietSeconds = 0;
        bool trimmed = true;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            refusals->flush();
            const quint64 now = core::SqlDataServer::CallsServed();
            quietSeconds = now == seen ? quietSeconds + 1 : 0;
            trimmed = trimmed && now == seen;
            seen = now;
            if (!trimmed && quietSeconds >= kIdleTrimSeconds) {
                malloc_trim(0);
                trimmed = true;
            }
        }
    }).detach();

    std::printf("quorvane-dataserver listening on %s:%d (%s)\n", host.c_str(), port,
                config.tlsCertificate.isEmpty() ? "http" : "https");
    std::fflush(stdout);
    gate.run();
    logLine(QStringLiteral("stopped"));
    return 0;
}
