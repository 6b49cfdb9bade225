// The engines' own C APIs, for the benchmarks that measure the data road against them: a
// statement of the road (text with "?" and its values) read straight into the same recordset the
// road fills, on the benchmark database. The reference is set up as the road sets its engine up,
// so that a ratio measures the road and not a handicap of the reference: on SQLite the log
// journal, its sync level and the memory map, and statements prepared once and kept; on
// PostgreSQL statements prepared once by name, their text as a person writes it, and rows
// streamed one at a time.
#pragma once

#include "core/data/connection_string.h"
#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/data/sqlite_connection.h"
#include "core/data/sqlite_unicode.h"
#include "core/testing/test_database.h"
#include "tools/benchmarks/pg_rows.h"

#include <QFile>
#include <QStringList>
#include <cstdlib>
#include <libpq-fe.h>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace quorvane::bench
{

// Hands the values of the row a statement stands on to sink, by their stored types, as the data
// road decodes them (see PgRow).
template <class Sink> void SqliteRow(sqlite3_stmt* st, int columns, Sink& sink)
{
    for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
            sink.integer(sqlite3_column_int64(st, c));
            break;
        case SQLITE_FLOAT:
            sink.real(sqlite3_column_double(st, c));
            break;
        case SQLITE_NULL:
            sink.null();
            break;
        default:
            sink.utf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                      size_t(sqlite3_column_bytes(st, c)));
        }
    }
}

// The rows of the raw readers, kept in the same recordset the data road fills.
struct RecordsetSink {
    core::Recordset& rs;
    void integer(long long v) { rs.appendInteger(v); }
    void real(double v) { rs.appendReal(v); }
    void null() { rs.appendNull(); }
    void utf8(const char* p, size_t n) { rs.appendUtf8(p, n); }
};

// The text a person would send PostgreSQL: numbered placeholders and the plain ORDER BY, so
// that what the road's placing of nulls costs shows in the ratio.
inline std::string PgText(const QString& text)
{
    std::string sql = text.toStdString();
    for (size_t i = 1, at = 0; (at = sql.find('?', at)) != std::string::npos; ++i)
        sql.replace(at, 1, "$" + std::to_string(i));
    return sql;
}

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
        } else {
            core::SqliteConnection::setUp(lite_);
        }
    }
    ~RawReader()
    {
        for (auto& [text, st] : kept_)
            sqlite3_finalize(st);
        if (conn_)
            PQfinish(conn_);
        if (lite_)
            sqlite3_close(lite_);
    }
    RawReader(const RawReader&) = delete;
    RawReader& operator=(const RawReader&) = delete;

    core::Recordset read(const core::SqlStatement& s)
    {
        std::vector<std::string> values;
        for (const core::FieldValue& v : s.params)
            values.push_back(v.toText().toStdString());
        return pg_ ? readPg(s.text, values) : readSqlite(s.text, values, s.params);
    }

    // Statements in one transaction, each prepared once and kept; on PostgreSQL one pipeline,
    // one round trip. False when a statement failed (the transaction is then rolled back).
    bool execBatch(const core::SqlBatch& batch) { return pg_ ? execPg(batch) : execSqlite(batch); }

private:
    bool execSqlite(const core::SqlBatch& batch)
    {
        bool ok = sqlite3_exec(lite_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const core::SqlStatement& s : batch) {
            sqlite3_stmt*& st = kept_[s.text.toStdString()];
            if (!st && sqlite3_prepare_v3(lite_, s.text.toUtf8().constData(), -1,
                                          SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
                qFatal("raw prepare: %s", sqlite3_errmsg(lite_));
            std::vector<std::string> texts;
            texts.reserve(size_t(s.params.size()));
            for (int i = 0; i < s.params.size(); ++i) {
                const core::FieldValue& v = s.params[i];
                texts.push_back(v.toText().toStdString());
                if (v.isNull())
                    sqlite3_bind_null(st, i + 1);
                else if (v.kind() == core::FieldValue::Kind::Integer)
                    sqlite3_bind_int64(st, i + 1, v.toInteger());
                else if (v.kind() == core::FieldValue::Kind::Real)
                    sqlite3_bind_double(st, i + 1, v.real());
                else
                    sqlite3_bind_text(st, i + 1, texts.back().data(), int(texts.back().size()),
                                      SQLITE_TRANSIENT);
            }
            ok = ok && sqlite3_step(st) == SQLITE_DONE;
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
        const char* end = ok ? "COMMIT" : "ROLLBACK";
        return sqlite3_exec(lite_, end, nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }

    bool execPg(const core::SqlBatch& batch)
    {
        std::vector<std::vector<std::string>> values;
        std::vector<const std::string*> names;
        for (const core::SqlStatement& s : batch) {
            std::string& name = named_[s.text.toStdString()];
            if (name.empty()) {
                name = "raw" + std::to_string(named_.size());
                const std::string sql = PgText(s.text);
                pg_result* p = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
                if (PQresultStatus(p) != PGRES_COMMAND_OK)
                    qFatal("raw prepare: %s", PQerrorMessage(conn_));
                PQclear(p);
            }
            names.push_back(&name);
            std::vector<std::string> v;
            for (const core::FieldValue& f : s.params)
                v.push_back(f.kind() == core::FieldValue::Kind::Real
                                ? QString::number(f.real(), 'g', 17).toStdString()
                                : f.toText().toStdString());
            values.push_back(std::move(v));
        }
        PQenterPipelineMode(conn_);
        PQsendQueryParams(conn_, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
        for (size_t k = 0; k < values.size(); ++k) {
            std::vector<const char*> p;
            for (size_t i = 0; i < values[k].size(); ++i)
                p.push_back(batch[int(k)].params[int(i)].isNull() ? nullptr : values[k][i].c_str());
            PQsendQueryPrepared(conn_, names[k]->c_str(), int(p.size()), p.data(), nullptr, nullptr,
                                0);
        }
        PQsendQueryParams(conn_, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQpipelineSync(conn_);
        bool ok = true;
        for (size_t i = 0; i < values.size() + 2; ++i) {
            while (pg_result* r = PQgetResult(conn_)) {
                ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
                PQclear(r);
            }
        }
        pg_result* sync = PQgetResult(conn_);
        ok = ok && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
        PQclear(sync);
        PQexitPipelineMode(conn_);
        return ok;
    }

    core::Recordset readSqlite(const QString& text, const std::vector<std::string>& values,
                               const QList<core::FieldValue>& params)
    {
        sqlite3_stmt*& st = kept_[text.toStdString()];
        if (!st && sqlite3_prepare_v3(lite_, text.toUtf8().constData(), -1,
                                      SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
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
        RecordsetSink sink{out};
        while (sqlite3_step(st) == SQLITE_ROW)
            SqliteRow(st, n, sink);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return out;
    }

    core::Recordset readPg(const QString& text, const std::vector<std::string>& values)
    {
        std::string& name = named_[text.toStdString()];
        if (name.empty()) {
            name = "raw" + std::to_string(named_.size());
            const std::string sql = PgText(text);
            pg_result* p = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
            if (PQresultStatus(p) != PGRES_COMMAND_OK)
                qFatal("raw prepare: %s", PQerrorMessage(conn_));
            PQclear(p);
        }
        std::vector<const char*> params;
        for (const std::string& v : values)
            params.push_back(v.c_str());
        if (!PQsendQueryPrepared(conn_, name.c_str(), int(params.size()), params.data(), nullptr,
                                 nullptr, 0) ||
            !PQsetSingleRowMode(conn_))
            qFatal("raw read: %s", PQerrorMessage(conn_));
        core::Recordset out;
        RecordsetSink sink{out};
        bool described = false;
        while (pg_result* r = PQgetResult(conn_)) {
            const ExecStatusType st = PQresultStatus(r);
            if (st != PGRES_SINGLE_TUPLE && st != PGRES_TUPLES_OK)
                qFatal("raw read: %s", PQerrorMessage(conn_));
            if (!described) {
                QStringList names;
                for (int c = 0; c < PQnfields(r); ++c)
                    names << QString::fromUtf8(PQfname(r, c));
                out = core::Recordset(names);
                described = true;
            }
            for (int row = 0; row < PQntuples(r); ++row)
                PgRow(r, row, sink);
            PQclear(r);
        }
        return out;
    }

    bool pg_;
    pg_conn* conn_ = nullptr;
    sqlite3* lite_ = nullptr;
    std::map<std::string, sqlite3_stmt*> kept_;
    std::map<std::string, std::string> named_;
};

} // namespace quorvane::bench
