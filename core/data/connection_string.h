#pragma once

#include <QString>

namespace quorvane::core
{

// What a connection string names, parsed from "Key=Value;" pairs (keys in any case):
// Server, Database, Driver (QSQLITE or QPSQL), Host, Port, User ID (or UID, User),
// Password (or PWD), File, Timeout (milliseconds a call waits on a locked file or table) and
// Statement Timeout.
struct ConnectionString {
    QString server;
    QString database;
    QString driver;
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString file;
    int timeoutMs = 0;
    // PostgreSQL: the longest a statement may run (Statement Timeout, milliseconds).
    int statementTimeoutMs = 0;

    static ConnectionString parse(const QString& text);
};

} // namespace quorvane::core
