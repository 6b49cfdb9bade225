// A statement's rows through PostgreSQL, read one at a time into the road's recordset.
#include "core/data/pg_connection.h"

#include "core/data/in_index_order.h"
#include "core/data/kept_plan.h"
#include "core/data/pg_values.h"
#include "core/data/pq_api.h"

#include <QDateTime>

namespace quorvane::core
{

using namespace pg_values;

bool PgConnection::openExchange()
{
    settleReset();
    if (!conn_) {
        failLost(QStringLiteral("The connection to the database server is closed."));
        return false;
    }
    closeForgotten();
    if (!conn_)
        return false;
    startExchange();
    return true;
}

const char* PgConnection::planModeFor(bool keep)
{
    if (!ownPlanMode_)
        return nullptr;
    const PlanMode wanted = keep ? PlanMode::Kept : PlanMode::EachRun;
    if (planMode_ == wanted)
        return nullptr;
    planMode_ = wanted;
    return keep ? kKeepPlans : kPlanEachRun;
}

// The session's own mode set again ahead of what follows, in an exchange of its own: a
// statement that cannot run within a transaction block (VACUUM, say) must stand alone in its
// exchange. `sent`: whether it went out, its answer then read first.
bool PgConnection::sendOwnPlanMode(bool& sent)
{
    sent = false;
    const char* mode = planModeFor(false);
    if (!mode)
        return true;
    if (!sendText(mode) || !sync())
        return false;
    sent = true;
    return true;
}

// A read marked to walk its index is planned with the page cost of a table in memory, whose
// session's own cost comes back in an exchange of its own, which runs even where the read
// failed (and inside a transaction that fails, its rollback takes the first one back). A read
// marked to keep its plan runs with the plan made without its values, any other with a plan
// for its values: the mode is set ahead of the read where the session is not in it already.
bool PgConnection::readOut(const SqlStatement& s, Read& read)
{
    read.before.clear();
    read.after.clear();
    if (IsInIndexOrder(s.text)) {
        read.before.push_back("SET random_page_cost = 1.1");
        read.after.push_back("RESET random_page_cost");
    }
    if (const char* mode = planModeFor(IsKeptPlan(s.text)))
        read.before.push_back(mode);
    return outgoing(s, read.o);
}

bool PgConnection::sendRead(const Read& read)
{
    if (!sendPendingBegin())
        return false;
    for (const char* set : read.before)
        if (!sendText(set))
            return false;
    if (!send(read.o) || !sync())
        return false;
    if (!read.after.empty()) {
        for (const char* set : read.after)
            if (!sendText(set))
                return false;
        if (!sync())
            return false;
    }
    return true;
}

bool PgConnection::query(const SqlStatement& s, Recordset& result)
{
    if (!openExchange())
        return false;
    Read read;
    // A failed read may have taken the mode set ahead of it back with its implicit transaction.
    if (!readOut(s, read) || !sendRead(read) || !takeRead(s, read, result)) {
        planMode_ = PlanMode::Unknown;
        return false;
    }
    return true;
}

// Both reads go out before either answer is waited for: one round trip. The first one's
// failure is the one told, as when they run one after the other.
bool PgConnection::queryTwo(const SqlStatement& first, const SqlStatement& second,
                            Recordset& firstOut, Recordset& secondOut, int& failedAt)
{
    // The same text twice would be prepared twice under one text.
    if (first.text == second.text)
        return EngineConnection::queryTwo(first, second, firstOut, secondOut, failedAt);
    failedAt = 0;
    if (!openExchange())
        return false;
    const bool ok = sendTwo(first, second, firstOut, secondOut, failedAt);
    if (!ok)
        planMode_ = PlanMode::Unknown;
    return ok;
}

bool PgConnection::sendTwo(const SqlStatement& first, const SqlStatement& second,
                           Recordset& firstOut, Recordset& secondOut, int& failedAt)
{
    Read one;
    Read two;
    if (!readOut(first, one))
        return false;
    if (!readOut(second, two)) {
        failedAt = 1;
        return false;
    }
    if (!sendRead(one) || !sendRead(two))
        return false;
    if (!takeRead(first, one, firstOut)) {
        if (conn_) {
            const EngineError told = error_;
            Recordset unused;
            takeRead(second, two, unused);
            error_ = told;
        }
        return false;
    }
    failedAt = 1;
    return takeRead(second, two, secondOut);
}

bool PgConnection::takeRead(const SqlStatement& s, const Read& read, Recordset& result)
{
    const Outgoing& o = read.o;
    bool failed = false;
    if (!readBegin()) {
        if (!conn_)
            return false;
        failed = true;
    }
    for (size_t k = 0; k < read.before.size(); ++k) {
        pg_result* r = next();
        if (!r)
            return false;
        if (pq().PQresultStatus(r) != PGRES_COMMAND_OK && !failed) {
            failFrom(r);
            failed = true;
        }
        pq().PQclear(r);
        next();
    }
    if (o.prepare && failed) {
        pg_result* r = next();
        if (!r)
            return false;
        pq().PQclear(r);
        next();
    } else if (o.prepare) {
        pg_result* r = next();
        if (!r)
            return false;
        if (pq().PQresultStatus(r) == PGRES_COMMAND_OK)
            remember(o);
        else {
            failFrom(r);
            failed = true;
        }
        pq().PQclear(r);
        next();
    }
    // Rows come one at a time, so that a large result is not held twice, and so that the rows
    // already come are taken in while the server still works out the next: a page of 201 rows
    // read whole waited for its last row before its first was decoded.
    if (!failed)
        pq().PQsetSingleRowMode(conn_);
    Recordset rs;
    std::vector<Decode> decode;
    bool described = false;
    // Looked up once for the read, not for each of its values.
    const PqApi& api = pq();
    startRows();
    for (;;) {
        pg_result* r = next();
        if (!r)
            break;
        const ExecStatusType st = pq().PQresultStatus(r);
        if (st == PGRES_SINGLE_TUPLE || st == PGRES_TUPLES_OK) {
            const int n = pq().PQnfields(r);
            if (!described) {
                QStringList columns;
                for (int c = 0; c < n; ++c) {
                    columns.append(QString::fromUtf8(pq().PQfname(r, c)));
                    decode.push_back(decodeOf(pq().PQftype(r, c)));
                }
                rs = Recordset(std::move(columns));
                if (auto kept = prepared_.find(s.text); kept != prepared_.end())
                    rs.reserve(kept->second.room);
                described = true;
            }
            if (!failed && answerTooLarge(rs)) {
                // The server stops sending; the rows already on their way are dropped.
                failAnswerTooLarge();
                failed = true;
                if (PGcancel* cancel = pq().PQgetCancel(conn_)) {
                    char why[256];
                    pq().PQcancel(cancel, why, sizeof why);
                    pq().PQfreeCancel(cancel);
                }
            }
            const int rowsHere = failed ? 0 : api.PQntuples(r);
            for (int row = 0; row < rowsHere; ++row) {
                for (int c = 0; c < n; ++c) {
                    // Only an empty value can be a null.
                    const int len = api.PQgetlength(r, row, c);
                    if (len == 0 && api.PQgetisnull(r, row, c)) {
                        rs.appendNull();
                        continue;
                    }
                    const char* v = api.PQgetvalue(r, row, c);
                    switch (decode[size_t(c)]) {
                    case Decode::Integer:
                        rs.appendInteger(integerOf(v, len));
                        break;
                    case Decode::Real:
                        rs.appendReal(realOf(v, len));
                        break;
                    case Decode::Numeric:
                        appendNumeric(rs, v, len);
                        break;
                    case Decode::Boolean:
                        rs.appendValue(FieldValue(v[0] == 't'));
                        break;
                    case Decode::Date: {
                        const QString t = QString::fromLatin1(v, len);
                        QDateTime d = QDateTime::fromString(t.left(19), Qt::ISODate);
                        if (!d.isValid())
                            d = QDate::fromString(t.left(10), Qt::ISODate).startOfDay();
                        rs.appendValue(d.isValid() ? FieldValue(d) : FieldValue(t));
                        break;
                    }
                    case Decode::Text:
                        rs.appendUtf8(v, size_t(len));
                        break;
                    }
                }
                rowRead(rs);
            }
        } else if (st == PGRES_COMMAND_OK) {
            // A statement without rows.
        } else if (st != PGRES_PIPELINE_ABORTED && !failed) {
            failFrom(r);
            failed = true;
            forget(o.text);
        }
        pq().PQclear(r);
    }
    drainToSync();
    if (!read.after.empty())
        drainToSync();
    if (failed || !conn_)
        return false;
    if (auto kept = prepared_.find(s.text); kept != prepared_.end()) {
        // A result much smaller than the room taken gives the rest back.
        if (rs.valueCount() * 2 < kept->second.room.values)
            rs.shrinkToFit();
        kept->second.room = rs.room();
    }
    result = std::move(rs);
    return true;
}

} // namespace quorvane::core
