#include "core/frame/login_connection.h"

#include "core/data/remote_data_server.h"
#include "core/data/request_envelope.h"
#include "core/data/server_call.h"
#include "core/frame/data_server_factory.h"
#include "core/frame/login_texts.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/scramble_table.h"
#include "core/values/session_state.h"
#include "core/values/tick_counter.h"

#include <QDate>
#include <QStringList>

namespace quorvane::core
{

namespace
{
// The columns of a user's row that the login reads; the password form stays in the database.
QString userColumns()
{
    QStringList cols = {QStringLiteral("ID"),
                        QStringLiteral("UserID"),
                        QStringLiteral("Permissions"),
                        QStringLiteral("Succursale"),
                        QStringLiteral("ActivityCategories"),
                        QStringLiteral("eFirstName"),
                        QStringLiteral("eContactName"),
                        QStringLiteral("AccessToAll")};
    for (const char* group : {"MachineID", "AccessTo", "LoginDate", "WindowsID"}) {
        for (int n = 1; n <= 6; ++n)
            cols.append(QString::fromLatin1(group) + QString::number(n));
    }
    return cols.join(QStringLiteral(", "));
}

} // namespace

LoginConnection::LoginConnection(SessionState& session, DataServerFactory& factory)
    : session_(session), factory_(factory)
{
}

bool LoginConnection::prepare(LoginAttempt& a)
{
    if (const auto table = ScrambleTable::fromHex(
            DeploymentSettings::instance().value(QStringLiteral("ScrambleTable"))))
        session_.scrambleTable = *table;
    else if (!session_.scrambleTable.isValid())
        session_.scrambleTable = ScrambleTable::generate();

    // A server name is one name: ";" or "=" would add keys of its own to the connection.
    if (a.serverPart.contains(QLatin1Char(';')) || a.serverPart.contains(QLatin1Char('=')))
        return false;

    // The typed name in upper case against this computer's name.
    a.local = session_.ConnectionMode == QLatin1String("LAN") && !session_.ComputerName.isEmpty() &&
              a.serverName == session_.ComputerName.toUpper();
    QString connection;
    if (a.local) {
        // SQLite has no login: the data file is named by the database alone.
        connection =
            QStringLiteral("Server=%1;Database=%2").arg(a.serverPart, session_.DatabaseName);
    } else {
        QString middle;
        try {
            middle = UnscrambleHex(
                DeploymentSettings::instance().value(QStringLiteral("ConnectionStringMiddle")),
                session_.scrambleTable);
        } catch (const std::exception&) {
            // A middle part that does not decode names no database; the request fails.
            middle.clear();
        }
        connection = QStringLiteral("Server=") + a.serverPart + QLatin1Char(';') + middle +
                     session_.DatabaseName;
    }
    try {
        session_.RequestPrefix =
            ScrambleToHex(connection, session_.scrambleTable) + QStringLiteral(";;");
    } catch (const std::exception&) {
        return false;
    }

    // In "NET" mode the data access is the remote data service at the server's address; the
    // connection text then travels scrambled inside each envelope.
    const bool https = DeploymentSettings::instance().value(QStringLiteral("DataServiceHttps")) ==
                       QLatin1String("1");
    const QString target =
        session_.ConnectionMode == QLatin1String("NET")
            ? RemoteDataServiceUrl(
                  a.serverName.toLower(), session_.ServerAddressInfo,
                  DeploymentSettings::instance().list(QStringLiteral("HostedServers")), a.dropPort,
                  https)
            : connection;
    session_.dataServer = factory_.make(session_.ConnectionMode, target, session_);
    return true;
}

LoginResult LoginConnection::firstRequest(LoginAttempt& a)
{
    const SqlStatement teamQuery(
        QStringLiteral("SELECT * FROM QuorParameters WHERE NoOrganisme = ?"), {FieldValue(a.team)});
    const SqlStatement userQuery(
        QStringLiteral("SELECT %1, quor_server_name() AS DBServerName FROM Employes "
                       "WHERE Employes.eContactNumber = ? AND Employes.NoOrganisme = ? "
                       "AND Employes.Actif <> 0 AND Employes.ActiveUntilDate >= ? "
                       "AND Employes.EncryptedPCode = ?")
            .arg(userColumns()),
        {FieldValue(session_.UserContactNumber), FieldValue(a.team),
         FieldValue(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))),
         FieldValue(a.passwordForm)});

    ServerCallRetry call(session_, QStringLiteral("Select Employes, QuorParameters"));
    session_.ServerClockBase = call.ReturnTwoRs(userQuery, teamQuery, a.userRs, a.teamRs);
    session_.ServerClockTick = TickCount();
    session_.LoginDateTime = session_.ServerClockBase;
    if (!call.ok()) {
        // Without a data access the call has already said that the server does not answer.
        if (session_.dataServer)
            ShowMessage(LoginTextFor(session_, LoginText::ServerNotAnswering), MsgIcon::Critical);
        return {LoginOutcome::ServerNotAnswering, LoginField::Server};
    }
    return {LoginOutcome::LoggedIn, LoginField::None};
}

} // namespace quorvane::core
