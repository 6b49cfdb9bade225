#pragma once

#include "core/data/data_server.h"
#include "core/data/engine_connection.h"
#include "core/data/request_envelope.h"
#include "core/data/sql_statement.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace quorvane::core
{

// The in-process data access on the engines' own C APIs: SQLite for this computer's own data file,
// PostgreSQL for a server on the network. Connections are kept open per thread and
// connection string, so "a fresh connection per call" costs nothing; every call still
// starts clean (no transaction left open, a failed connection is dropped and reopened).
class SqlDataServer : public DataServer
{
public:
    struct Options {
        ScrambleTable table;
        // The connection string's server name that means this computer (its SQLite file).
        QString localServerName;
        // The SQLite file of a database on this computer; by default
        // <program folder>/MSDE2000/Data/<database>_Data.MDF.
        std::function<QString(const QString& database)> localDatabaseFile;
        // The folders an SQLite file may lie in, whatever a request's connection part names;
        // empty means the program folder's data folder.
        QStringList sqliteFolders;
        // Connections serve callers who do not trust each other (the data service): what a
        // call changed in its connection's session is undone before the connection is kept.
        bool resetSessions = false;
        // The largest result one query of a call may build.
        size_t maxAnswerBytes = size_t(-1);
        // The most statements one call may send (0: no bound); more are refused before they
        // are taken apart.
        int maxBatchStatements = 0;
        // A PostgreSQL login role that can make itself more than the owner of its database is
        // refused, at each new connection and as each call ends.
        bool refusePrivilegedRoles = false;
    };

    explicit SqlDataServer(Options options);

    int ExecuteSQL(const QString& strSQL, int& ElapsedMSec, const QString& ContactNumber,
                   QString& DebugInfo) override;
    // Runs the statements as they are, without writing and reading the envelope, when the
    // session's envelope would carry them unchanged ("LAN" mode, no date-time value, no
    // statement text holding the envelope's markers); otherwise as ExecuteSQL.
    int ExecuteBatch(const SessionState& session, const SqlBatch& batch, int& ElapsedMSec,
                     const QString& ContactNumber, QString& DebugInfo) override;
    QString GetNextTransactionNumber(const QString& strParms, int& ElapsedMSec,
                                     const QString& ContactNumber, QString& DebugInfo) override;
    std::optional<Recordset> ReturnRs(const QString& strSQL, int& ElapsedMSec,
                                      const QString& ContactNumber, QString& DebugInfo) override;
    // The same, with rows told of the rows while they are read.
    std::optional<Recordset> ReturnRs(const QString& strSQL, int& ElapsedMSec,
                                      const QString& ContactNumber, QString& DebugInfo,
                                      RowSink* rows);
    // Reads the query as it is, under the same conditions as ExecuteBatch; otherwise as ReturnRs.
    std::optional<Recordset> ReturnQuery(const SessionState& session, const SqlStatement& query,
                                         int& ElapsedMSec, const QString& ContactNumber,
                                         QString& DebugInfo) override;
    std::optional<Recordset> ExecSQLReturnRs(const QString& execSQL, const QString& rsetSQL,
                                             int& ElapsedMSec, const QString& ContactNumber,
                                             QString& DebugInfo) override;
    QDateTime ReturnTwoRs(const QString& strSQL1, const QString& strSQL2,
                          std::optional<Recordset>& RSet1, std::optional<Recordset>& RSet2,
                          int& ElapsedMSec, const QString& ContactNumber,
                          QString& DebugInfo) override;

    bool LastCommandCommitted() const override;

    // A connection of its own to the database a connection string names, as the calls open it
    // but without preparing its schema (tests and tools that look behind the data road).
    std::unique_ptr<EngineConnection> openConnection(const QString& connectionString,
                                                     EngineError& error) const;

    // Closes the kept connections that no call is using, once the clearing passes under way
    // have handed theirs back (tests that delete their database file).
    static void closeThreadConnections();
    // Idle connections kept open for the next calls, shared by every thread (bounded; the
    // least recently used is closed first).
    static size_t keptConnectionCount();
    // How many idle connections are kept (8 unless set). A service serving calls on many threads
    // keeps one per thread: closing and reopening connections as the calls in flight rise and
    // fall fragmented its heap without end.
    static void setKeptConnectionLimit(size_t limit);
    // Operations served in this process (the benchmarks count a login's calls with it).
    static quint64 CallsServed();

private:
    class Call;
    int execute(Call& call, const SqlBatch& batch);

    Options options_;
};

} // namespace quorvane::core
