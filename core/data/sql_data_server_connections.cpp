#include "core/data/sql_data_server_connections.h"

#include "core/data/pg_connection.h"
#include "core/data/sqlite_connection.h"
#include "core/values/deployment_settings.h"
#include "core/values/program_folder_layout.h"

#include <QFileInfo>

namespace quorvane::core
{

namespace
{

// As long as a PostgreSQL statement waits for a lock. SQLite keeps no queue of writers: a waiter
// polls while the writer that just committed takes the file again at once, so with many busy
// writers one of them may wait several times the length of a commit queue before its turn.
constexpr int kDefaultSqliteTimeoutMs = 10000;

} // namespace

KeptConnections& KeptEngineConnections()
{
    static KeptConnections kept;
    return kept;
}

std::unique_ptr<EngineConnection> OpenEngine(const SqlDataServer::Options& options,
                                             const ConnectionString& cs, EngineError& error)
{
    const bool sqlite = cs.driver == QLatin1String("QSQLITE") ||
                        (cs.driver.isEmpty() && !options.localServerName.isEmpty() &&
                         cs.server.compare(options.localServerName, Qt::CaseInsensitive) == 0);
    if (sqlite) {
        QString file = cs.file;
        if (file.isEmpty()) {
            if (QFileInfo(cs.database).isAbsolute())
                file = cs.database;
            else if (options.localDatabaseFile)
                file = options.localDatabaseFile(cs.database);
            else
                file = ProgramPath(QStringLiteral("MSDE2000/Data/%1_Data.MDF").arg(cs.database));
        }
        // A request names its file, so a hostile one could name any file this program can
        // write: only files inside the data folder are opened, by the path the check resolved.
        const QString resolved = ResolvedPath(file);
        const QStringList folders = options.sqliteFolders.isEmpty()
                                        ? QStringList{ProgramDataFolder()}
                                        : options.sqliteFolders;
        const bool inside = !resolved.isEmpty() &&
                            std::any_of(folders.begin(), folders.end(), [&](const QString& f) {
                                return LiesInsideFolder(resolved, f);
                            });
        if (!inside) {
            error.code = QString::number(14); // SQLITE_CANTOPEN
            error.message = QStringLiteral("The data file %1 is not inside the data folder %2; it "
                                           "is not opened.")
                                .arg(file, folders.join(QStringLiteral(", ")));
            return nullptr;
        }
        return SqliteConnection::open(
            resolved, cs.timeoutMs > 0 ? cs.timeoutMs : kDefaultSqliteTimeoutMs, error,
            cs.statementTimeoutMs > 0 ? cs.statementTimeoutMs
                                      : SqliteConnection::kStatementLimitMs);
    } else {
        PgConnection::Settings settings = PgConnection::Settings::from(cs);
        settings.refusePrivilegedRole = options.refusePrivilegedRoles;
        return PgConnection::open(settings, error);
    }
}

} // namespace quorvane::core
