#pragma once

#include "core/values/scramble_table.h"

#include <QList>
#include <QString>
#include <stdexcept>

namespace quorvane::dataserver
{

// Raised for a configuration that cannot be served; the text names the line or the key.
class ConfigError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One database the service serves, under the name that the envelopes' "Database=" gives.
struct ServiceDatabase {
    QString name;
    // The in-process connection string: "Driver=QSQLITE;Database=<file>;Timeout=<ms>" or
    // "Driver=QPSQL;Host=…;Port=…;User ID=…;Password=…;Database=…".
    QString connectionString;
    // The credential envelopes for this database must carry ("Password=" of the connection
    // part); the service's own credential when the section names none.
    QString credential;
};

// The configuration file of quorvane-dataserver: "key = value" lines, "#" comments, and one
// "[database NAME]" section per database served. Service keys (before the first section):
//   listen            address to listen on (default 127.0.0.1)
//   port              TCP port (default 8080; 0 picks a free one and prints it)
//   credential        the deployment credential every envelope must carry (required)
//   scramble_table    the installation's ScrambleTable (512 hex digits), or
//   shared_values     a file exported by "quorvane-config export" to take ScrambleTable from
//   tls_certificate, tls_key   PEM files: HTTPS instead of HTTP (both or neither)
//   max_request_bytes largest request body accepted, chunked or not (default 16777216)
//   max_answer_bytes  largest answer a call may build (default 268435456); a larger one is
//                     refused with its own message
//   call_time_limit_ms longest statement or lock wait of a call (default 30000; on
//                     PostgreSQL a lock is waited on for three quarters of it); a stop
//                     waits at most this long for the calls in flight
//   io_timeout_ms     longest time a client takes to send a whole request, headers and
//                     body, or to read an answer (default 15000)
//   connections_per_address  connections one client address may hold open (default 256)
//   max_buffered_bytes  bytes of requests still arriving that all connections may hold
//                     together (default 268435456, at least twice max_request_bytes); past it
//                     the connection holding the most is refused
//   max_batch_statements  statements one call may send (default 20000); more are refused
//                     before they are taken apart
//   threads           calls served at once (default 32); a connection waits for its next
//                     request (up to a second) without holding a thread; as many database
//                     connections are kept open between calls (a PostgreSQL server must allow
//                     that many sessions of the role beside its others)
//   allow_privileged_role  yes: serve through a PostgreSQL role that is a superuser, may
//                     read the server's files or every database's tables, or end other
//                     sessions, with a warning; otherwise such a role is refused
// Database keys: engine (sqlite or postgresql); for sqlite: file; for postgresql: host,
// port, user, password, dbname; and optionally credential. No value may hold ";".
struct ServiceConfig {
    QString listen = QStringLiteral("127.0.0.1");
    int port = 8080;
    QString credential;
    core::ScrambleTable table;
    QString tlsCertificate;
    QString tlsKey;
    qint64 maxRequestBytes = 16 * 1024 * 1024;
    int callTimeLimitMs = 30000;
    qint64 maxAnswerBytes = qint64(256) * 1024 * 1024;
    int ioTimeoutMs = 15000;
    int connectionsPerAddress = 256;
    qint64 maxBufferedBytes = qint64(256) * 1024 * 1024;
    int maxBatchStatements = 20000;
    int threads = 32;
    bool allowPrivilegedRole = false;
    QList<ServiceDatabase> databases;

    // Parses a configuration; relative file names are taken from baseFolder.
    static ServiceConfig parse(const QString& text, const QString& baseFolder);
    static ServiceConfig load(const QString& path);
};

} // namespace quorvane::dataserver
