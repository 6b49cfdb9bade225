#pragma once

#include "core/data/data_server.h"
#include "core/data/database_probe.h"
#include "core/values/session_state.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace quorvane::testing
{
class DataServiceProcess;
}

namespace quorvane::testing
{

enum class TestEngine { Sqlite, Postgres };

// The engine this run of the test executable uses (QUORVANE_TEST_ENGINE: sqlite or postgres).
TestEngine CurrentEngine();
const char* EngineName();

// A fresh database for one test: an SQLite file in a temporary folder, or a new database on
// the PostgreSQL test server, dropped at the end. Its connection string is the one the
// in-process data access takes; prepareSession() fills a session for "LAN" mode on it.
// With QUORVANE_TEST_TRANSPORT=remote the data road goes through a quorvane-dataserver
// started for the database instead: the session is then in "NET" mode.
class TestDatabase
{
public:
    // On PostgreSQL, databaseSuffix ends the database's name ("QuorvaneDB" for a test that
    // logs in through the login window, which always names that database).
    explicit TestDatabase(const QString& databaseSuffix = QString());
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    TestEngine engine() const { return engine_; }
    const QString& connectionString() const { return connectionString_; }
    // The scramble table every test session shares.
    static const core::ScrambleTable& table();
    std::shared_ptr<core::DataServer> makeServer() const;
    // ConnectionMode "LAN", RequestPrefix and the scramble table, a fresh data server.
    void prepareSession(core::SessionState& session) const;
    // A connection of the test's own to the same database, for set-up and checks behind the
    // data road; opened on first use and closed before the database goes.
    core::DatabaseProbe& probe();
    // Leaves the database as an older program would have (`older` run on it: its indexes of
    // the time, the steps it had not run forgotten), then upgrades it as the next connection
    // does. Empty when all of it ran, else what failed.
    QString upgradeFrom(const QStringList& older);
    // The table's indexes, by their names in lower case, each with its definition.
    QMap<QString, QString> indexesOf(const QString& table);
    // PostgreSQL: the middle of a connection string that, followed by databaseSuffix, names
    // this database ("Host=127.0.0.1;Port=…;User ID=postgres;Password=…;Database=qt_…_").
    QString pgMiddle() const;
    QString pgDatabaseName() const { return pgDatabase_; }
    QString folder() const { return dir_.path(); }
    // The "[database NAME]" section that lets a data service serve this database.
    QString serviceSection(const QString& name = QStringLiteral("QuorvaneDB")) const;
    // The data service of the remote transport; null in-process.
    DataServiceProcess* service() const { return service_.get(); }
    // The "NET" envelope prefix for the service: its credential and the served name.
    QString remotePrefix(const QString& credential,
                         const QString& name = QStringLiteral("QuorvaneDB")) const;

    // PostgreSQL test server details (from the files the test command's server start wrote).
    static QString pgPassword();
    static int pgPort();

private:
    TestEngine engine_;
    QTemporaryDir dir_;
    QString pgDatabase_;
    QString pgPrefix_;
    QString connectionString_;
    std::unique_ptr<core::DatabaseProbe> probe_;
    std::unique_ptr<DataServiceProcess> service_;
};

} // namespace quorvane::testing
