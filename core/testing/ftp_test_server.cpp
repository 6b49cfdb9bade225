/*
 * Runs the FTP server as a child process and learns its port from the first line it prints.
 * start() makes the home folders, turns the options into arguments and waits for that line; stop()
 * ends the process. home() and folder() fall back on the first account's name, which start()
 * records.
 */
#include "core/testing/ftp_test_server.h"

#include <QDir>
#include <QElapsedTimer>

namespace quorvane::testing
{

bool FtpTestServer::start(const Options& options)
{
    // A QProcess cannot be started while it runs, so an earlier server is ended first.
    stop();
    process_.setProgram(QStringLiteral(QUORVANE_SOURCE_DIR "/tools/ftp-test-server"));
    QStringList arguments;
    firstUser_ = options.accounts.isEmpty() ? QString() : options.accounts.first().user;
    for (const Account& a : options.accounts) {
        QDir(home_.path()).mkpath(a.user);
        arguments << QStringLiteral("--account") << a.user << a.password << home(a.user);
    }
    if (options.writable)
        arguments << QStringLiteral("--writable");
    if (options.stallOnQuit)
        arguments << QStringLiteral("--stall-on-quit");
    // Only a negative value means no limit; 0 is passed on as a real one.
    if (options.diskFullAfter >= 0)
        arguments << QStringLiteral("--disk-full-after") << QString::number(options.diskFullAfter);
    if (options.cutAfter >= 0)
        arguments << QStringLiteral("--cut-after") << QString::number(options.cutAfter);
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(10000))
        return false;
    QElapsedTimer t;
    t.start();
    QByteArray line;
    // The line may arrive in pieces, so they are gathered up to the newline, for about ten seconds
    // at most. "PORT 2121" then gives 2121; text that is not a number gives 0 and start() fails.
    while (!line.contains('\n') && t.elapsed() < 10000) {
        process_.waitForReadyRead(500);
        line += process_.readAllStandardOutput();
    }
    if (!line.startsWith("PORT "))
        return false;
    port_ = line.mid(5).trimmed().toInt();
    return port_ > 0;
}

void FtpTestServer::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.closeWriteChannel(); // the server ends when its input closes
    // The second wait, after the kill, lets the process reach NotRunning, which the next start()
    // needs.
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString FtpTestServer::home(const QString& user) const
{
    return home_.path() + QLatin1Char('/') + (user.isEmpty() ? firstUser_ : user);
}

QString FtpTestServer::folder(const QString& relative) const
{
    QDir(home()).mkpath(relative);
    return home() + QLatin1Char('/') + relative;
}

} // namespace quorvane::testing
