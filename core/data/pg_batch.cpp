// A batch of statements through PostgreSQL: sent in one exchange, within the transaction,
// with runs of one plain insert sent as one insert over arrays of their values.
#include "core/data/pg_connection.h"

#include "core/data/kept_plan.h"
#include "core/data/pg_values.h"
#include "core/data/pq_api.h"
#include "core/data/schema.h"
#include "core/data/sql_dialect.h"

#include <QRegularExpression>
#include <algorithm>
#include <atomic>

namespace quorvane::core
{

namespace
{
std::atomic<int>& answersToLose()
{
    static std::atomic<int> n{0};
    return n;
}
std::atomic<int>& answersToPass()
{
    static std::atomic<int> n{0};
    return n;
}
// The values a plain one-row insert binds ("INSERT INTO t (columns) VALUES (?, ..., ?)", with
// nothing but placeholders among its values), or 0 for any other statement.
int plainInsertValues(const QString& text)
{
    static const QRegularExpression plain(
        QStringLiteral(
            R"(^\s*INSERT\s+INTO\s+\w+\s*\([\w\s,]*\)\s*VALUES\s*\(\s*\?(\s*,\s*\?)*\s*\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return plain.match(text).hasMatch() ? int(text.count(QLatin1Char('?'))) : 0;
}

// Rows of one insert of many: a few sizes only, so that the texts kept prepared stay few.
constexpr int kRowsPerInsert[] = {256, 64, 16, 4, 1};
// Rows of one insert over arrays: a run of the same insert goes as one statement, which the
// server plans once and runs at the pace of an insert of rows it selects itself (a third
// faster than the same rows as inserts of many rows each); a longer run in pieces of this many,
// so that no statement's values grow without bound.
constexpr int kRowsPerArrayInsert = 10000;

// A plain one-row insert's rows taken from one array a column, each array of its column's
// declared type ("INSERT INTO t (a, b) SELECT * FROM unnest(CAST(? AS CITEXT[]), CAST(? AS
// DOUBLE PRECISION[]))"), so that the server reads each value as the insert itself would and
// makes the rows in the arrays' order; empty where the table or a column is not declared.
QString arrayInsertText(const QString& text)
{
    static const QRegularExpression head(
        QStringLiteral(R"(^\s*INSERT\s+INTO\s+(\w+)\s*\(([\w\s,]*)\))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(text);
    if (!m.hasMatch())
        return QString();
    const TableDecl* table = Schema::instance().table(m.captured(1));
    if (!table)
        return QString();
    QStringList arrays;
    for (const QString& name : m.captured(2).split(QLatin1Char(','))) {
        const ColumnDecl* c = table->column(name.trimmed());
        if (!c)
            return QString();
        const QString type = c->type == ColumnType::Identity
                                 ? QStringLiteral("INTEGER")
                                 : sql_dialect::columnType(Engine::Postgres, *c);
        arrays.append(QStringLiteral("CAST(? AS %1[])").arg(type));
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT * FROM unnest(%3)")
        .arg(m.captured(1), m.captured(2).simplified(), arrays.join(QStringLiteral(", ")));
}
} // namespace

bool PgConnection::arrayOutgoing(const SqlBatch& batch, int first, int rows, const QString& text,
                                 Outgoing& o)
{
    if (!outgoing(SqlStatement(text), o))
        return false;
    const int columns = int(batch[first].params.size());
    o.values.assign(size_t(columns), std::string());
    o.isNull.assign(size_t(columns), 0);
    for (int c = 0; c < columns; ++c) {
        std::string& a = o.values[size_t(c)];
        a.reserve(size_t(rows) * 12);
        a += '{';
        for (int r = 0; r < rows; ++r) {
            if (r > 0)
                a += ',';
            if (!pg_values::appendArrayElement(batch[first + r].params[c], a)) {
                failNul();
                return false;
            }
        }
        a += '}';
    }
    return true;
}

// Takes in the answer to a setting sent within a batch; a failure other than the batch's own
// abort is the failure of the statement at.
bool PgConnection::readSetting(int& failedAt, int at)
{
    pg_result* r = next();
    if (!r) {
        failedAt = failedAt == -1 ? at : failedAt;
        return false;
    }
    const ExecStatusType st = pq().PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_PIPELINE_ABORTED && failedAt == -1) {
        failFrom(r);
        failedAt = at;
    }
    pq().PQclear(r);
    next();
    return true;
}

// A batch that failed may have taken the plan modes it set back with its transaction.
bool PgConnection::execBatch(const SqlBatch& batch, int& lastRows, int& failedAt)
{
    const bool ok = pipeline(batch, lastRows, failedAt, false);
    if (!ok)
        planMode_ = PlanMode::Unknown;
    return ok;
}

bool PgConnection::execBatchThenCommit(const SqlBatch& batch, int& lastRows, int& failedAt)
{
    const bool ok = pipeline(batch, lastRows, failedAt, true);
    if (!ok)
        planMode_ = PlanMode::Unknown;
    return ok;
}

// The statements of a batch, the transaction's BEGIN when it is still to be sent, and its
// COMMIT when asked, in one exchange: the server stops at the first failure and answers the
// rest as aborted, so a COMMIT after a failed statement does not commit anything.
bool PgConnection::pipeline(const SqlBatch& batch, int& lastRows, int& failedAt, bool commit)
{
    lastRows = 0;
    const int notBegun = pendingBegin_ ? kTransactionNotBegun : 0;
    settleReset();
    if (!conn_) {
        failLost(QStringLiteral("The connection to the database server is closed."));
        failedAt = notBegun;
        return false;
    }
    closeForgotten();
    if (!conn_) {
        failedAt = notBegun;
        return false;
    }
    startExchange();
    // A run of the same plain one-row insert goes as inserts of many rows each, which the server
    // runs as one statement apiece rather than one a row. firstOf holds the batch position of
    // each outgoing statement's first row, rowsOf how many statements of the batch it stands for.
    // plainOf tells the outgoing statements that are plain inserts, of one row or of many.
    std::vector<Outgoing> out;
    std::vector<int> firstOf;
    std::vector<int> rowsOf;
    std::vector<char> plainOf;
    out.reserve(size_t(batch.size()));
    for (int i = 0; i < batch.size();) {
        const int values = plainInsertValues(batch[i].text);
        int run = 1;
        if (values > 0) {
            while (i + run < batch.size() && batch[i + run].text == batch[i].text &&
                   batch[i + run].params.size() == values)
                ++run;
            if (batch[i].params.size() != values)
                run = 1;
        }
        const QString arrays = run > 1 ? arrayInsertText(batch[i].text) : QString();
        int rows = 1;
        if (!arrays.isEmpty()) {
            rows = std::min(run, kRowsPerArrayInsert);
        } else {
            for (const int n : kRowsPerInsert) {
                if (n <= run && n * values <= 65535) {
                    rows = n;
                    break;
                }
            }
        }
        SqlStatement many;
        const SqlStatement* one = &batch[i];
        if (rows > 1 && !arrays.isEmpty()) {
            out.emplace_back();
            if (!arrayOutgoing(batch, i, rows, arrays, out.back())) {
                failedAt = i;
                return false;
            }
            firstOf.push_back(i);
            rowsOf.push_back(rows);
            plainOf.push_back(1);
            i += rows;
            continue;
        }
        if (rows > 1) {
            const QString& text = batch[i].text;
            const qsizetype tuple = text.lastIndexOf(QLatin1Char('('));
            many.text = text;
            many.params = batch[i].params;
            for (int r = 1; r < rows; ++r) {
                many.text += QStringLiteral(", ");
                many.text += QStringView(text).mid(tuple);
                many.params += batch[i + r].params;
            }
            one = &many;
        }
        out.emplace_back();
        // Every value is checked before anything is sent.
        if (!outgoing(*one, out.back())) {
            failedAt = i;
            return false;
        }
        firstOf.push_back(i);
        rowsOf.push_back(rows);
        plainOf.push_back(values > 0 && batch[i].params.size() == values ? 1 : 0);
        i += rows;
    }
    bool ownModeSent = false;
    if (!sendOwnPlanMode(ownModeSent) || !sendPendingBegin()) {
        failedAt = notBegun;
        return false;
    }
    // A text that comes twice in one batch is prepared once. Plain inserts and statements
    // marked so run with the plan made once without their values (an insert of values has no
    // plan to choose), an insert of many rows made of them too; the session's own mode comes
    // back before the batch ends.
    std::unordered_map<QString, std::string> preparedHere;
    std::vector<char> setBefore(out.size(), 0);
    for (size_t k = 0; k < out.size(); ++k) {
        Outgoing& o = out[k];
        if (const char* mode = planModeFor(IsKeptPlan(o.text) || plainOf[k])) {
            if (!sendText(mode)) {
                failedAt = notBegun;
                return false;
            }
            setBefore[k] = 1;
        }
        if (o.prepare) {
            auto here = preparedHere.find(o.text);
            if (here != preparedHere.end()) {
                o.name = here->second;
                o.prepare = false;
            } else {
                preparedHere.emplace(o.text, o.name);
            }
        }
        if (!send(o)) {
            failedAt = notBegun;
            return false;
        }
    }
    const char* modeAfter = planModeFor(false);
    const bool setAfter = modeAfter != nullptr;
    if ((setAfter && !sendText(modeAfter)) || (commit && !sendText("COMMIT")) || !sync()) {
        failedAt = notBegun;
        return false;
    }
    failedAt = -1;
    if (ownModeSent)
        drainToSync();
    if (!readBegin()) {
        failedAt = kTransactionNotBegun;
        if (!conn_)
            return false;
    }
    for (int k = 0; k < int(out.size()); ++k) {
        const Outgoing& o = out[size_t(k)];
        // A failure of an insert of many rows is told at its first row's statement.
        const int i = firstOf[size_t(k)];
        if (setBefore[size_t(k)] && !readSetting(failedAt, i))
            return false;
        if (o.prepare) {
            pg_result* r = next();
            if (!r) {
                failedAt = failedAt == -1 ? i : failedAt;
                return false;
            }
            const ExecStatusType st = pq().PQresultStatus(r);
            if (st == PGRES_COMMAND_OK) {
                remember(o);
            } else if (failedAt == -1) {
                failFrom(r);
                failedAt = i;
            }
            pq().PQclear(r);
            next(); // the end of the prepare's results
        }
        pg_result* r = next();
        if (!r) {
            failedAt = failedAt == -1 ? i : failedAt;
            return false;
        }
        const ExecStatusType st = pq().PQresultStatus(r);
        if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
            // Each row of an insert of many is its own statement's one row.
            const int rows = std::atoi(pq().PQcmdTuples(r));
            lastRows = rowsOf[size_t(k)] > 1 && rows == rowsOf[size_t(k)] ? 1 : rows;
        } else if (st != PGRES_PIPELINE_ABORTED && failedAt == -1) {
            failFrom(r);
            failedAt = i;
            forget(o.text);
        } else if (st == PGRES_FATAL_ERROR) {
            forget(o.text);
        }
        pq().PQclear(r);
        next();
    }
    if (setAfter && !readSetting(failedAt, int(batch.size()) - 1))
        return false;
    bool committed = false;
    if (commit) {
        pg_result* r = next();
        if (!r)
            return false;
        const ExecStatusType st = pq().PQresultStatus(r);
        if (st == PGRES_COMMAND_OK)
            committed = true;
        else if (st != PGRES_PIPELINE_ABORTED && failedAt == -1)
            failFrom(r);
        pq().PQclear(r);
        next();
    }
    drainToSync();
    if (failedAt != -1)
        return false;
    if (!conn_) {
        failedAt = commit ? -1 : int(batch.size()) - 1;
        return false;
    }
    if (commit && !committed)
        return false;
    if (committed && answersToLose().load() > 0 && answersToPass().load() > 0 &&
        answersToPass().fetch_sub(1) > 0) {
        // Answered: an earlier commit than the one whose answer is to be lost.
    } else if (committed && answersToLose().load() > 0 && answersToLose().fetch_sub(1) > 0) {
        pq().PQfinish(conn_);
        conn_ = nullptr;
        failLost(QStringLiteral("The connection to the database server was lost after COMMIT."));
        failedAt = -1;
        return false;
    }
    if (committed)
        closeForgotten();
    return true;
}

void PgConnection::loseAnswersAfterCommit(int n, int passFirst)
{
    answersToPass().store(passFirst);
    answersToLose().store(n);
}

bool PgConnection::exec(const SqlStatement& statement, int* rows)
{
    int lastRows = 0;
    int failedAt = 0;
    const bool ok = execBatch(SqlBatch{statement}, lastRows, failedAt);
    if (ok && rows)
        *rows = lastRows;
    return ok;
}

} // namespace quorvane::core
