#pragma once

#include "core/data/remote_wire.h"
#include "core/data/sql_data_server.h"
#include "dataserver/service_config.h"

#include <QHash>

namespace quorvane::dataserver
{

// Serves one decoded call: checks the envelope against the configuration (the database it
// names must be one the service serves, and it must carry that database's credential), takes
// the scrambled body apart, and runs the operation through the in-process data access on the
// configured connection. Nothing a client sends picks the place the service connects to.
// Safe to call from many threads at once: each thread keeps its own connections.
class DataService
{
public:
    // Throws ConfigError for an SQLite file that is not a database, or that a link puts outside
    // the folder the configuration names.
    explicit DataService(const ServiceConfig& config);

    // The PostgreSQL databases whose role can do more than the program needs (a superuser, or
    // a member of the roles that read or write the server's files or run its programs).
    // Throws ConfigError when one cannot be reached.
    static QStringList privilegedRoles(const ServiceConfig& config);

    // outcome: a short word for the call's log line, never a value: "OK", "failed",
    // "refused-credential", "refused-database", "refused-malformed".
    // rows, when given, hears of a ReturnRs read's rows while they are read.
    core::RemoteResponse serve(const core::RemoteRequest& request, QString& outcome,
                               QString& database, core::RowSink* rows = nullptr) const;

private:
    struct Target {
        QByteArray credentialDigest;
        QString innerPrefix;
    };
    // The in-process envelope of one client envelope, or the refusal text and outcome.
    bool translate(const QString& envelope, const Target*& target, QString& inner, QString& refusal,
                   QString& outcome, QString& database) const;

    core::ScrambleTable clientTable_;
    core::ScrambleTable innerTable_;
    QHash<QString, Target> targets_; // by case-folded database name
    std::unique_ptr<core::SqlDataServer> server_;
};

} // namespace quorvane::dataserver
