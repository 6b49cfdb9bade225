#pragma once

#include "core/data/engine_connection.h"
#include "core/data/recordset.h"
#include "core/values/field_value.h"

#include <QList>
#include <QString>
#include <memory>

namespace quorvane::core
{

// A connection of its own to one database, for what a test sets up or checks behind the data
// road: statements run at once with their values bound, without retries, dialogs, timing or
// the error log. A failure is no exception: the call answers false, an empty recordset, a
// null value or -1, and lastError() says what went wrong.
class DatabaseProbe
{
public:
    // Opens the database a connection string names, as the in-process data access reads it
    // (an SQLite file by Driver=QSQLITE or File, else a PostgreSQL server).
    explicit DatabaseProbe(const QString& connectionString);
    ~DatabaseProbe();
    DatabaseProbe(const DatabaseProbe&) = delete;
    DatabaseProbe& operator=(const DatabaseProbe&) = delete;

    bool isOpen() const;
    bool isSqlite() const { return sqlite_; }
    // What the last call that failed said; empty after a call that worked.
    const QString& lastError() const { return lastError_; }

    // Runs one statement (several are not split); false when it fails.
    bool exec(const QString& sql, const QList<FieldValue>& values = {});
    // The rows of a query; an empty recordset without columns when it fails.
    Recordset rows(const QString& sql, const QList<FieldValue>& values = {});
    // The first column of the first row; Null when the query gives no row, Empty when it fails.
    FieldValue value(const QString& sql, const QList<FieldValue>& values = {});
    // COUNT(*) of a table, under an optional condition with its own placeholders; -1 on failure.
    qint64 count(const QString& table, const QString& where = QString(),
                 const QList<FieldValue>& values = {});

    // Creates the declared tables of a new database and upgrades an older one, as the data
    // road does before its first statement.
    bool ensureSchema();

    // The probe's own engine connection, for the data layer's tests of its engine classes; null
    // when the database could not be opened.
    EngineConnection* engineConnection() const { return conn_.get(); }

private:
    std::unique_ptr<EngineConnection> conn_;
    QString connectionString_;
    bool sqlite_ = false;
    QString lastError_;
};

} // namespace quorvane::core
