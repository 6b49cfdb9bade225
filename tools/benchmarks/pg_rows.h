#pragma once

#include "core/data/connection_string.h"
#include "core/data/pg_connection.h"

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <cstdlib>
#include <libpq-fe.h>
#include <string>

namespace quorvane::bench
{

// A libpq connection of its own to the database a connection string names, for the raw
// baselines the data road is measured against.
inline pg_conn* PgConnect(const QString& connectionString)
{
    const core::ConnectionString cs = core::ConnectionString::parse(connectionString);
    // Set up as the data road sets its connections up.
    const std::string info =
        QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5 options='%6'")
            .arg(cs.host)
            .arg(cs.port)
            .arg(cs.database.toLower(), cs.user, cs.password,
                 QLatin1String(core::PgConnection::kSessionSettings))
            .toStdString();
    pg_conn* c = PQconnectdb(info.c_str());
    if (PQstatus(c) != CONNECTION_OK)
        qFatal("cannot reach the bench database: %s", PQerrorMessage(c));
    return c;
}

// Brings the benchmark database's tables to the state a live database is kept in: statistics
// taken, and the pages of rows written in bulk marked visible to all, as autovacuum leaves them,
// so that an index that holds every column read is read alone. Run outside any transaction.
inline void PgVacuumAnalyze(const QString& connectionString)
{
    pg_conn* c = PgConnect(connectionString);
    pg_result* r = PQexec(c, "VACUUM ANALYZE");
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        qFatal("VACUUM ANALYZE failed: %s", PQerrorMessage(c));
    PQclear(r);
    PQfinish(c);
}

// Hands the values of one row of a result to sink, by the column's type as PostgreSQL names
// it and as the data road decodes it: sink.integer(long long), sink.real(double) (numeric
// included), sink.null() and sink.utf8(bytes, size) for every other type.
template <class Sink> void PgRow(const pg_result* r, int row, Sink& sink)
{
    const int n = PQnfields(r);
    for (int c = 0; c < n; ++c) {
        if (PQgetisnull(r, row, c)) {
            sink.null();
            continue;
        }
        const char* v = PQgetvalue(r, row, c);
        switch (PQftype(r, c)) {
        case 20: // int8
        case 21: // int2
        case 23: // int4
            sink.integer(std::strtoll(v, nullptr, 10));
            break;
        case 700:  // float4
        case 701:  // float8
        case 1700: // numeric
            sink.real(std::strtod(v, nullptr));
            break;
        default:
            sink.utf8(v, std::size_t(PQgetlength(r, row, c)));
        }
    }
}

} // namespace quorvane::bench
