#include "core/frame/local_engine_setup.h"

#include "core/data/data_server.h"
#include "core/data/engine_availability.h"
#include "core/data/request_envelope.h"
#include "core/frame/login_texts.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace quorvane::core
{

namespace
{

QString statusText(const SessionState& s, LoginText sentence)
{
    return QStringLiteral("\r\n") + LoginTextFor(s, sentence) + QStringLiteral("\r\n\r\n") +
           LoginTextFor(s, LoginText::OneMomentPlease);
}

// "ErrorNo = n, ErrorMsg = text" of the data access as "text(n)".
QString describeError(const QString& debugInfo)
{
    static const QRegularExpression re(QStringLiteral("^ErrorNo = (-?\\d+), ErrorMsg = (.*)$"),
                                       QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(debugInfo);
    if (!m.hasMatch())
        return debugInfo;
    return m.captured(2) + QLatin1Char('(') + m.captured(1) + QLatin1Char(')');
}

} // namespace

QString LocalDataFile(const QString& databaseName)
{
    return ProgramPath(QStringLiteral("MSDE2000/Data/%1_Data.MDF").arg(databaseName));
}

LocalSetupResult SetUpLocalEngine(SessionState& session,
                                  const std::function<void(const QString&)>& showStatus)
{
    const auto status = [&](LoginText sentence) {
        if (showStatus)
            showStatus(statusText(session, sentence));
    };
    if (!LocalEngineAvailable()) {
        ShowMessage(LoginTextFor(session, LoginText::LocalEngineMissing), MsgIcon::Critical);
        return LocalSetupResult::EngineMissing;
    }
    status(LoginText::StatusChecking);

    const bool newInstallation = !QFileInfo::exists(LocalDataFile(session.DatabaseName));
    if (newInstallation)
        status(LoginText::StatusAttaching);

    // Opening the file through the data access prepares it: a new one gets the schema, an
    // older one is brought up to the declarations.
    QString debug = session.CurrentWindowName + QStringLiteral(" Local database");
    int elapsed = -2;
    std::optional<Recordset> probe;
    if (session.dataServer) {
        try {
            probe = session.dataServer->ReturnRs(
                PackSQL(session, SqlStatement(QStringLiteral("SELECT 1"))), elapsed,
                session.UserContactNumber, debug);
        } catch (const std::exception& e) {
            debug = QStringLiteral("ErrorNo = -1, ErrorMsg = %1").arg(QString::fromUtf8(e.what()));
        }
    }
    if (!probe || debug != QLatin1String("OK")) {
        if (newInstallation || !QFileInfo::exists(LocalDataFile(session.DatabaseName))) {
            ShowMessage(LoginTextFor(session, LoginText::DatabaseNotFound), MsgIcon::Critical);
        } else {
            ShowMessage(describeError(debug) +
                            LoginTextFor(session, LoginText::DatabaseNotAttached),
                        MsgIcon::Critical);
        }
        return LocalSetupResult::Failed;
    }
    if (newInstallation)
        status(LoginText::StatusSecurity);
    return LocalSetupResult::Ready;
}

} // namespace quorvane::core
