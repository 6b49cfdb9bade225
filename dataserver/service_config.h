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
//   max_request_bytes largest request body accepted (default 16777216)
//   call_time_limit_ms longest statement or lock wait of a call (default 30000)
//   io_timeout_ms     longest wait for a client's bytes (default 15000)
//   threads           calls served at once (default 32); a client's connection is kept
//                     for its next call (up to a second) only while a quarter stay free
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
    int ioTimeoutMs = 15000;
    int threads = 32;
    QList<ServiceDatabase> databases;

    // Parses a configuration; relative file names are taken from baseFolder.
    static ServiceConfig parse(const QString& text, const QString& baseFolder);
    static ServiceConfig load(const QString& path);
};

} // namespace quorvane::dataserver
