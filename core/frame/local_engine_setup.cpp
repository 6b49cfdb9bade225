#include "core/frame/local_engine_setup.h"

#include "core/data/data_server.h"
#include "core/data/engine_availability.h"
#include "core/data/request_envelope.h"
#include "core/frame/login_texts.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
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

DataFileChooser& chooser()
{
    static DataFileChooser c;
    return c;
}

QString askForDataFile(const QString& title, const QString& filter)
{
    if (chooser())
        return chooser()(title, filter);
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// Beside the data folder: the mark that this installation laid its data file out once, so that
// a file gone since is not replaced by an empty one without a word.
QString laidOutMark(const QString& databaseName)
{
    return ProgramPath(QStringLiteral("MSDE2000/%1_Data.laidout").arg(databaseName));
}

void markLaidOut(const QString& databaseName)
{
    QFile mark(laidOutMark(databaseName));
    if (!mark.exists() && mark.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                                    QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        mark.close();
}

// Copies the chosen file into the data file's place, readable by its owner only from its first
// byte. The data access opens files of the data folder only.
bool copyIntoPlace(const QString& from, const QString& to)
{
    QFile source(from);
    if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !source.open(QIODevice::ReadOnly))
        return false;
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
            target.close();
            target.remove();
            return false;
        }
    }
    if (!target.flush()) {
        target.remove();
        return false;
    }
    return true;
}

} // namespace

void SetDataFileChooser(DataFileChooser c)
{
    chooser() = std::move(c);
}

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

    const QString dataFile = LocalDataFile(session.DatabaseName);
    bool newInstallation = !QFileInfo::exists(dataFile);
    bool copied = false;
    if (newInstallation)
        status(LoginText::StatusAttaching);
    if (newInstallation && QFileInfo::exists(laidOutMark(session.DatabaseName))) {
        // The file this installation laid out is gone (moved or deleted): the person finds it,
        // or agrees to a new empty one.
        const QString fileName = QFileInfo(dataFile).fileName();
        const QString chosen =
            askForDataFile(LoginTextFor(session, LoginText::FindDataFileTitle).arg(fileName),
                           LoginTextFor(session, LoginText::DataFileFilter).arg(fileName) +
                               QStringLiteral(" (") + fileName + QLatin1Char(')'));
        if (!chosen.isEmpty()) {
            if (!copyIntoPlace(chosen, dataFile)) {
                ShowMessage(LoginTextFor(session, LoginText::DataFileNotCopied).arg(dataFile) +
                                LoginTextFor(session, LoginText::DatabaseNotFound),
                            MsgIcon::Critical);
                return LocalSetupResult::Failed;
            }
            newInstallation = false;
            copied = true;
        } else if (ShowMessage(LoginTextFor(session, LoginText::OfferNewDataFile).arg(fileName),
                               MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
            ShowMessage(LoginTextFor(session, LoginText::DatabaseNotFound), MsgIcon::Critical);
            return LocalSetupResult::Failed;
        }
    }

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
        // A chosen file that is no database of this program does not stay in the data file's
        // place.
        if (copied)
            QFile::remove(dataFile);
        if (!copied && (newInstallation || !QFileInfo::exists(dataFile)))
            ShowMessage(LoginTextFor(session, LoginText::DatabaseNotFound), MsgIcon::Critical);
        else
            ShowMessage(describeError(debug) +
                            LoginTextFor(session, LoginText::DatabaseNotAttached),
                        MsgIcon::Critical);
        return LocalSetupResult::Failed;
    }
    markLaidOut(session.DatabaseName);
    if (newInstallation)
        status(LoginText::StatusSecurity);
    return LocalSetupResult::Ready;
}

} // namespace quorvane::core
