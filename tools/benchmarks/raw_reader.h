// The engines' own C APIs, for the benchmarks that measure the data road against them: a
// statement of the road (text with "?" and its values) read straight into the same recordset the
// road fills, on the benchmark database.
#pragma once

#include "core/data/connection_string.h"
#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/data/sqlite_unicode.h"
#include "core/testing/test_database.h"
#include "tools/benchmarks/pg_rows.h"

#include <QFile>
#include <QStringList>
#include <cstdlib>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace quorvane::bench
{

// The rows of the raw PostgreSQL reader, kept in the same recordset the data road fills.
struct RecordsetSink {
    core::Recordset& rs;
    void integer(long long v) { rs.appendInteger(v); }
    void real(double v) { rs.appendReal(v); }
    void null() { rs.appendNull(); }
    void utf8(const char* p, size_t n) { rs.appendUtf8(p, n); }
};

// One connection of its own to the benchmark database; values bound as text, integers as
// integers on SQLite.
class RawReader
{
public:
    explicit RawReader(const testing::TestDatabase& db)
        : pg_(db.engine() == testing::TestEngine::Postgres)
    {
        const core::ConnectionString cs = core::ConnectionString::parse(db.connectionString());
        if (pg_) {
            conn_ = PgConnect(db.connectionString());
        } else if (sqlite3_open_v2(QFile::encodeName(cs.database).constData(), &lite_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                   nullptr) != SQLITE_OK ||
                   !core::sqlite_unicode::registerFunctions(lite_)) {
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

    core::Recordset read(const core::SqlStatement& s)
    {
        std::vector<std::string> values;
        for (const core::FieldValue& v : s.params)
            values.push_back(v.toText().toStdString());
        return pg_ ? readPg(s.text, values) : readSqlite(s.text, values, s.params);
    }

private:
    core::Recordset readSqlite(const QString& text, const std::vector<std::string>& values,
                               const QList<core::FieldValue>& params)
    {
        sqlite3_stmt* st = nullptr;
        const std::string sql = text.toStdString();
        if (sqlite3_prepare_v3(lite_, sql.c_str(), -1, 0, &st, nullptr) != SQLITE_OK)
            qFatal("raw prepare: %s", sqlite3_errmsg(lite_));
        // Numbers as numbers, as the data road binds them: a count compared with a text is
        // never equal on SQLite.
        for (size_t i = 0; i < values.size(); ++i) {
            if (params.at(int(i)).kind() == core::FieldValue::Kind::Integer)
                sqlite3_bind_int64(st, int(i + 1), params.at(int(i)).toInteger());
            else
                sqlite3_bind_text(st, int(i + 1), values[i].data(), int(values[i].size()),
                                  SQLITE_STATIC);
        }
        const int n = sqlite3_column_count(st);
        QStringList names;
        for (int c = 0; c < n; ++c)
            names << QString::fromUtf8(sqlite3_column_name(st, c));
        core::Recordset out(names);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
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
        sqlite3_finalize(st);
        return out;
    }

    core::Recordset readPg(const QString& text, const std::vector<std::string>& values)
    {
        std::string sql = text.toStdString();
        for (size_t i = 1, at = 0; (at = sql.find('?', at)) != std::string::npos; ++i)
            sql.replace(at, 1, "$" + std::to_string(i));
        std::vector<const char*> params;
        for (const std::string& v : values)
            params.push_back(v.c_str());
        pg_result* r = PQexecParams(conn_, sql.c_str(), int(params.size()), nullptr, params.data(),
                                    nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            qFatal("raw read: %s", PQerrorMessage(conn_));
        const int n = PQnfields(r);
        QStringList names;
        for (int c = 0; c < n; ++c)
            names << QString::fromUtf8(PQfname(r, c));
        core::Recordset out(names);
        RecordsetSink sink{out};
        for (int row = 0; row < PQntuples(r); ++row)
            PgRow(r, row, sink);
        PQclear(r);
        return out;
    }

    bool pg_;
    pg_conn* conn_ = nullptr;
    sqlite3* lite_ = nullptr;
};

} // namespace quorvane::bench
