/*
 * Runs a statement directly through libpq or the SQLite library and returns its rows as a
 * Recordset. The constructor opens one connection, which every read uses and the destructor
 * closes. A read turns the bound values into UTF-8 texts, then the reader for the engine runs the
 * statement and appends the cells row by row, in column order. A failed connection, a failed
 * SQLite prepare or a PostgreSQL result without rows to offer ends the program.
 */
#pragma once

// The engines' own C APIs as the reference a benchmark measures the data road against: the
// same statement, its "?" marks bound as texts, read into the same recordset.

#include "core/data/connection_string.h"
#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/data/sqlite_unicode.h"
#include "core/testing/test_database.h"

#include <QFile>
#include <QStringList>
#include <cstdlib>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace quorvane::bench
{

using core::ConnectionString;
using core::FieldValue;
using core::Recordset;
using core::SqlStatement;
using testing::TestDatabase;
using testing::TestEngine;

// Owns its connection handle, so keep one object and hand it on by reference, as the benchmarks'
// lambdas do.
class RawReader
{
public:
    explicit RawReader(const TestDatabase& db) : pg_(db.engine() == TestEngine::Postgres)
    {
        const ConnectionString cs = ConnectionString::parse(db.connectionString());
        if (pg_) {
            // PostgreSQL folds unquoted names to lower case when it creates a database but not in
            // a connection string, hence toLower.
            const std::string info = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                                         .arg(cs.host)
                                         .arg(cs.port)
                                         .arg(cs.database.toLower(), cs.user, cs.password)
                                         .toStdString();
            conn_ = PQconnectdb(info.c_str());
            // libpq returns a connection object even when the attempt fails, so the status has to
            // be asked for.
            if (PQstatus(conn_) != CONNECTION_OK)
                qFatal("cannot reach the bench database: %s", PQerrorMessage(conn_));
        } else if (sqlite3_open_v2(QFile::encodeName(cs.database).constData(), &lite_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                   nullptr) != SQLITE_OK ||
                   !core::sqlite_unicode::registerFunctions(lite_)) {
            // Without SQLITE_OPEN_CREATE a missing file ends up here instead of becoming a new,
            // empty database. SQLITE_OPEN_NOMUTEX limits the connection to one thread at a time.
            qFatal("cannot open the bench file");
        }
    }
    ~RawReader()
    {
        if (conn_)
            PQfinish(conn_);
        if (lite_)
            sqlite3_close(lite_);
    }

    Recordset read(const SqlStatement& s)
    {
        // These strings must outlive the statement's run: both readers pass pointers into them,
        // not copies.
        std::vector<std::string> values;
        for (const FieldValue& v : s.params)
            values.push_back(v.toText().toStdString());
        return pg_ ? readPg(s.text, values) : readSqlite(s.text, values);
    }

private:
    Recordset readSqlite(const QString& text, const std::vector<std::string>& values)
    {
        sqlite3_stmt* st = nullptr;
        const std::string sql = text.toStdString();
        // Prepared anew for each read, so the reference's time includes the parsing and planning.
        if (sqlite3_prepare_v3(lite_, sql.c_str(), -1, 0, &st, nullptr) != SQLITE_OK)
            qFatal("raw prepare: %s", sqlite3_errmsg(lite_));
        // SQLite counts its marks from 1. SQLITE_STATIC promises that the bytes stay in place
        // until the statement is finalized.
        for (size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(st, int(i + 1), values[i].data(), int(values[i].size()),
                              SQLITE_STATIC);
        const int n = sqlite3_column_count(st);
        QStringList names;
        for (int c = 0; c < n; ++c)
            names << QString::fromUtf8(sqlite3_column_name(st, c));
        // The names are set before the first row, so an empty result still has its columns.
        Recordset out(names);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                // SQLite types each cell, not the column, so the question is asked again for every
                // row.
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    out.appendInteger(sqlite3_column_int64(st, c));
                    break;
                case SQLITE_FLOAT:
                    out.appendReal(sqlite3_column_double(st, c));
                    break;
                case SQLITE_NULL:
                    out.appendNull();
                    break;
                default:
                    out.appendUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                   size_t(sqlite3_column_bytes(st, c)));
                }
            }
        }
        // An unfinalized statement would make sqlite3_close refuse to close the connection.
        sqlite3_finalize(st);
        return out;
    }

    Recordset readPg(const QString& text, const std::vector<std::string>& values)
    {
        std::string sql = text.toStdString();
        // Turns "a = ? AND b = ?" into "a = $1 AND b = $2". Every question mark is replaced, so
        // the text may hold none inside a literal.
        for (size_t i = 1, at = 0; (at = sql.find('?', at)) != std::string::npos; ++i)
            sql.replace(at, 1, "$" + std::to_string(i));
        std::vector<const char*> params;
        for (const std::string& v : values)
            params.push_back(v.c_str());
        // With no types given, the server infers them from the statement; the final 0 asks for
        // results as text.
        pg_result* r = PQexecParams(conn_, sql.c_str(), int(params.size()), nullptr, params.data(),
                                    nullptr, nullptr, 0);
        // A SELECT that finds nothing passes this test, but an INSERT without RETURNING does not.
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            qFatal("raw read: %s", PQerrorMessage(conn_));
        const int n = PQnfields(r);
        QStringList names;
        for (int c = 0; c < n; ++c)
            names << QString::fromUtf8(PQfname(r, c));
        Recordset out(names);
        for (int row = 0; row < PQntuples(r); ++row) {
            for (int c = 0; c < n; ++c) {
                if (PQgetisnull(r, row, c)) {
                    out.appendNull();
                    continue;
                }
                const char* v = PQgetvalue(r, row, c);
                // The numbers are type identifiers: int8, int2 and int4, then float4 and float8. A
                // numeric column falls to the default and stays text, which keeps its exact
                // digits.
                switch (PQftype(r, c)) {
                case 20:
                case 21:
                case 23:
                    out.appendInteger(std::strtoll(v, nullptr, 10));
                    break;
                case 700:
                case 701:
                    out.appendReal(std::strtod(v, nullptr));
                    break;
                default:
                    out.appendUtf8(v, size_t(PQgetlength(r, row, c)));
                }
            }
        }
        PQclear(r);
        return out;
    }

    // Decides which of the two handles below is set; the other stays null.
    bool pg_;
    pg_conn* conn_ = nullptr;
    sqlite3* lite_ = nullptr;
};

} // namespace quorvane::bench
