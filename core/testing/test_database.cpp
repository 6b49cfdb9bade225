/*
 * Gives each test a database of its own, reached either through the session's data server or
 * through a direct probe for set-up and checks. The environment picks the engine, and the
 * constructor settles the connection string that the probe and the in-process session prefix
 * share. With the remote transport it also starts a service on the same database; from then on a
 * non-null service_ is what turns makeServer() and prepareSession() to the remote road. The
 * destructor lets go of service and connections before it drops a PostgreSQL database.
 */
#include "core/testing/test_database.h"

#include "core/data/remote_data_server.h"
#include "core/data/sql_data_server.h"
#include "core/testing/data_service_process.h"

#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>
#include <stdexcept>

namespace quorvane::testing
{

TestEngine CurrentEngine()
{
    // The match is exact: an unset variable, or "Postgres" with a capital, gives SQLite.
    return qEnvironmentVariable("QUORVANE_TEST_ENGINE") == QLatin1String("postgres")
               ? TestEngine::Postgres
               : TestEngine::Sqlite;
}

const char* EngineName()
{
    return CurrentEngine() == TestEngine::Postgres ? "postgres" : "sqlite";
}

QString TestDatabase::pgPassword()
{
    QFile f(qEnvironmentVariable("QUORVANE_PG_TEST_DIR") + QStringLiteral("/password"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("the PostgreSQL test server is not running (no password file)");
    // Trimmed because a line end in the file would otherwise become part of the password.
    return QString::fromLatin1(f.readAll()).trimmed();
}

int TestDatabase::pgPort()
{
    const int p = qEnvironmentVariableIntValue("QUORVANE_PG_TEST_PORT");
    // An unset variable or one that is not a number reads as 0, which takes the default port.
    return p > 0 ? p : 29329;
}

namespace
{
// Runs one statement on the test server's maintenance database.
void runOnServer(const QString& sql)
{
    // Connects to "postgres" because PostgreSQL refuses to drop the database that the connection
    // itself is on.
    core::DatabaseProbe admin(QStringLiteral("Server=LOCALHOST;Host=127.0.0.1;Port=%1;User "
                                             "ID=postgres;Password=%2;Database=postgres")
                                  .arg(TestDatabase::pgPort())
                                  .arg(TestDatabase::pgPassword()));
    if (!admin.isOpen())
        throw std::runtime_error(
            ("cannot reach the PostgreSQL test server: " + admin.lastError()).toStdString());
    if (!admin.exec(sql))
        throw std::runtime_error(admin.lastError().toStdString());
}
} // namespace

QString TestDatabase::pgMiddle() const
{
    // Password and prefix go in through one arg() call, so a "%3" inside the password is not taken
    // for the next place to fill.
    return QStringLiteral("Host=127.0.0.1;Port=%1;User ID=postgres;Password=%2;Database=%3")
        .arg(pgPort())
        .arg(pgPassword(), pgPrefix_);
}

const core::ScrambleTable& TestDatabase::table()
{
    // Generated once per process, on first use: a prefix scrambled by one object can be read by a
    // server made by another.
    static const core::ScrambleTable t = core::ScrambleTable::generate();
    return t;
}

TestDatabase::TestDatabase(const QString& databaseSuffix) : engine_(CurrentEngine())
{
    const QString id = QUuid::createUuid().toString(QUuid::Id128).left(16);
    if (engine_ == TestEngine::Sqlite) {
        connectionString_ =
            QStringLiteral("Server=TESTHOST;Driver=QSQLITE;Database=%1/QuorvaneDB_Data.sqlite")
                .arg(dir_.path());
    } else {
        pgPrefix_ = QStringLiteral("qt_%1_").arg(id);
        // An unquoted name in CREATE DATABASE is folded to lower case, while the connection string
        // carries it as written. Lowering it here keeps the two equal: suffix "QuorvaneDB" gives
        // "qt_<16 digits>_quorvanedb".
        pgDatabase_ =
            (pgPrefix_ + (databaseSuffix.isEmpty() ? QStringLiteral("db") : databaseSuffix))
                .toLower();
        // The name is made here of hexadecimal digits: no value of a test reaches it.
        runOnServer(QStringLiteral("CREATE DATABASE %1").arg(pgDatabase_));
        connectionString_ =
            QStringLiteral(
                "Server=LOCALHOST;Host=127.0.0.1;Port=%1;User ID=postgres;Password=%2;Database=%3")
                .arg(pgPort())
                .arg(pgPassword(), pgDatabase_);
    }
    // Comes last, as serviceSection() reads the database name set above.
    if (RemoteTransport()) {
        service_ = std::make_unique<DataServiceProcess>(serviceSection());
        service_->start();
    }
}

QString TestDatabase::serviceSection(const QString& name) const
{
    if (engine_ == TestEngine::Sqlite)
        return QStringLiteral("[database %1]\nengine = sqlite\nfile = %2/QuorvaneDB_Data.sqlite\n")
            .arg(name, dir_.path());
    return QStringLiteral("[database %1]\nengine = postgresql\nhost = 127.0.0.1\nport = %2\n"
                          "user = postgres\npassword = %3\ndbname = %4\n")
        .arg(name)
        .arg(pgPort())
        .arg(pgPassword(), pgDatabase_);
}

QString TestDatabase::remotePrefix(const QString& credential, const QString& name) const
{
    // The name must be one that a serviceSection() declared; both default to "QuorvaneDB",
    // whatever the real database is called.
    return core::ScrambleToHex(
               QStringLiteral("Server=(local);Password=%1;Database=%2").arg(credential, name),
               table()) +
           QStringLiteral(";;");
}

TestDatabase::~TestDatabase()
{
    // The service holds the database open; it goes first.
    service_.reset();
    core::SqlDataServer::closeThreadConnections();
    probe_.reset();
    if (engine_ == TestEngine::Postgres) {
        // runOnServer() throws on failure, and an exception leaving a destructor would end the
        // whole test program.
        try {
            // FORCE ends sessions still connected, which would otherwise make the server refuse
            // the drop.
            runOnServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabase_));
        } catch (...) {
            // A database left behind goes with the test server's folder.
        }
    }
}

std::shared_ptr<core::DataServer> TestDatabase::makeServer() const
{
    if (service_)
        return core::MakeRemoteDataServer(service_->url());
    core::SqlDataServer::Options o;
    o.table = table();
    o.sqliteFolders = {dir_.path()};
    return std::make_shared<core::SqlDataServer>(o);
}

void TestDatabase::prepareSession(core::SessionState& session) const
{
    session.scrambleTable = table();
    session.ConnectionMode = QStringLiteral("LAN");
    session.RequestPrefix = core::ScrambleToHex(connectionString_, table()) + QStringLiteral(";;");
    session.dataServer = makeServer();
    // Overwrites the "LAN" values set above; the data server needs no change, since makeServer()
    // tested the same service_.
    if (service_) {
        session.ConnectionMode = QStringLiteral("NET");
        session.RequestPrefix = remotePrefix(service_->credential());
    }
}

core::DatabaseProbe& TestDatabase::probe()
{
    if (!probe_)
        probe_ = std::make_unique<core::DatabaseProbe>(connectionString_);
    return *probe_;
}

QString TestDatabase::upgradeFrom(const QStringList& older)
{
    core::DatabaseProbe& p = probe();
    // The first statement that fails ends the run with its text and error, and ensureSchema() is
    // then not tried. The fingerprint is overwritten after the caller's statements, just before
    // the upgrade.
    for (const QString& sql :
         older + QStringList{QStringLiteral("UPDATE SchemaVersion SET Fingerprint = 'older'")}) {
        if (!p.exec(sql))
            return sql + QStringLiteral(": ") + p.lastError();
    }
    return p.ensureSchema() ? QString() : p.lastError();
}

QMap<QString, QString> TestDatabase::indexesOf(const QString& table)
{
    const bool pg = engine_ == TestEngine::Postgres;
    // PostgreSQL's catalogue holds unquoted names in lower case, so the table name is lowered;
    // SQLite keeps the case of the declaration, hence NOCASE.
    const core::Recordset rs = probe().rows(
        pg ? QStringLiteral("SELECT indexname, indexdef FROM pg_indexes WHERE tablename = ?")
           : QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                            "tbl_name = ? COLLATE NOCASE"),
        {pg ? table.toLower() : table});
    QMap<QString, QString> out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out.insert(rs.value(r, 0).toText().toLower(), rs.value(r, 1).toText());
    return out;
}

} // namespace quorvane::testing
