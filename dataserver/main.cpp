// quorvane-dataserver --config FILE: the data access of "NET" mode over HTTP(S). The
// configuration (service_config.h) names the databases served, the credential and the
// limits; the wire format is described in core/data/remote_wire.h. One line per call goes to
// the standard error (the journal under systemd): time, operation, database, duration and
// outcome, never a value. SIGTERM or SIGINT stops it after the calls in flight.
#include "app/program_tables.h"
#include "core/data/remote_wire.h"
#include "core/data/schema.h"
#include "core/values/local_zone.h"
#include "dataserver/data_service.h"
#include "dataserver/service_config.h"
#include "dataserver/warm_thread_pool.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <httplib.h>
#include <malloc.h>
#include <memory>
#include <mutex>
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

// httplib's queue of accepted connections, served by threads that stay warm.
class ServingThreads : public httplib::TaskQueue
{
public:
    explicit ServingThreads(size_t threads) : pool_(threads) {}
    void enqueue(std::function<void()> fn) override { pool_.enqueue(std::move(fn)); }
    void shutdown() override { pool_.shutdown(); }
    size_t idleThreads() { return pool_.idleThreads(); }

private:
    dataserver::WarmThreadPool pool_;
};

// A client's connection stays open for its next call (it saves a connect and a hand-over to a
// thread each call) only while enough threads stay free for other clients: a kept connection
// holds its thread until the client calls again or the keep-alive wait ends.
constexpr int kKeepAliveSeconds = 1;
size_t threadsKeptFree(int threads)
{
    return size_t(std::max(1, threads / 4));
}

// The socket's send room: a large answer is handed to the system in one go, and the serving
// thread is free again without waiting for the client to read it in pieces.
constexpr int kSendBufferBytes = 4 * 1024 * 1024;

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

    // Statement and lock limits of every PostgreSQL connection the service opens.
    {
        QByteArray options = qgetenv("PGOPTIONS");
        const QByteArray limit = QByteArray::number(config.callTimeLimitMs);
        options += " -c statement_timeout=" + limit + " -c lock_timeout=" + limit +
                   " -c idle_in_transaction_session_timeout=" + limit;
        qputenv("PGOPTIONS", options.trimmed());
    }

    std::unique_ptr<dataserver::DataService> service;
    try {
        service = std::make_unique<dataserver::DataService>(config);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvane-dataserver: %s\n", e.what());
        return 1;
    }

    std::unique_ptr<httplib::Server> server;
    if (!config.tlsCertificate.isEmpty()) {
        auto tls =
            std::make_unique<httplib::SSLServer>(config.tlsCertificate.toLocal8Bit().constData(),
                                                 config.tlsKey.toLocal8Bit().constData());
        if (!tls->is_valid()) {
            std::fprintf(stderr,
                         "quorvane-dataserver: the TLS certificate or key cannot be used\n");
            return 1;
        }
        server = std::move(tls);
    } else {
        server = std::make_unique<httplib::Server>();
    }

    const int threads = config.threads;
    std::atomic<ServingThreads*> servingThreads{nullptr};
    server->new_task_queue = [threads, &servingThreads] {
        auto* queue = new ServingThreads(size_t(threads));
        servingThreads = queue;
        return queue;
    };
    server->set_keep_alive_max_count(1000);
    server->set_keep_alive_timeout(kKeepAliveSeconds);
    server->set_socket_options([](socket_t sock) {
        // What httplib sets by default, and the send room, which accepted sockets inherit.
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::setsockopt(sock, SOL_SOCKET, SO_SNDBUF, &kSendBufferBytes, sizeof kSendBufferBytes);
    });
    // Answers go out in several writes (headers, then the body): without this the last part
    // waits for the client's delayed acknowledgement, some 40 ms a call.
    server->set_tcp_nodelay(true);
    server->set_payload_max_length(size_t(config.maxRequestBytes));
    const int io = config.ioTimeoutMs;
    server->set_read_timeout(io / 1000, (io % 1000) * 1000);
    server->set_write_timeout(io / 1000, (io % 1000) * 1000);
    server->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        // The calls that reached the service log themselves.
        if (res.status != 200)
            logLine(QStringLiteral("HTTP %1 %2 %3")
                        .arg(res.status)
                        .arg(QString::fromStdString(req.method),
                             QString::fromStdString(req.path).left(80)));
    });

    const std::string callPaths =
        "/quorvane/v" + std::to_string(core::kRemoteWireVersion) + R"(/(\w+))";
    const size_t keptFree = threadsKeptFree(threads);
    server->Post(callPaths, [&service, &servingThreads, keptFree](const httplib::Request& req,
                                                                  httplib::Response& res) {
        QElapsedTimer timer;
        timer.start();
        ServingThreads* queue = servingThreads.load();
        if (!queue || queue->idleThreads() < keptFree)
            res.set_header("Connection", "close");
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
        QString outcome;
        QString database;
        core::RemoteResponse response;
        try {
            response = service->serve(request, outcome, database);
        } catch (const std::exception&) {
            res.status = 500;
            res.set_content("the call could not be served", "text/plain");
            logLine(QStringLiteral("%1 - %2 ms error")
                        .arg(core::RemoteOperationPath(*op).section(QLatin1Char('/'), -1))
                        .arg(timer.elapsed()));
            return;
        }
        // Set whole (not streamed): an answer in flight still goes out after SIGTERM. The
        // body is written where the server sends it from, without another copy.
        res.body = core::EncodeRemoteResponseBytes(response);
        res.set_header("Content-Type", core::kRemoteContentType);
        logLine(QStringLiteral("%1 %2 %3 ms %4")
                    .arg(core::RemoteOperationPath(*op).section(QLatin1Char('/'), -1),
                         database.isEmpty() ? QStringLiteral("-") : database)
                    .arg(timer.elapsed())
                    .arg(outcome));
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

    int port = config.port;
    const std::string host = config.listen.toStdString();
    if (port == 0) {
        port = server->bind_to_any_port(host.c_str());
        if (port < 0) {
            std::fprintf(stderr, "quorvane-dataserver: cannot listen on %s\n", host.c_str());
            return 1;
        }
    } else if (!server->bind_to_port(host.c_str(), port)) {
        std::fprintf(stderr, "quorvane-dataserver: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }

    std::thread([&server, stopSignals]() {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        logLine(QStringLiteral("stopping on signal %1 after the calls in flight").arg(sig));
        server->stop();
    }).detach();

    std::printf("quorvane-dataserver listening on %s:%d (%s)\n", host.c_str(), port,
                config.tlsCertificate.isEmpty() ? "http" : "https");
    std::fflush(stdout);
    const bool ok = server->listen_after_bind();
    logLine(QStringLiteral("stopped"));
    return ok ? 0 : 1;
}
