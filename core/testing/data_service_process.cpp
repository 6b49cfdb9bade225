/*
 * Runs the data service as a child process for a test, with a configuration and a log in a
 * directory of its own. start() writes the configuration, launches the program named by the
 * environment and reads the port from its output, so url() is of use only after that. kill() ends
 * the process at once, while terminate() asks it to stop and reports its exit code. Failures to
 * start are thrown as runtime_error.
 */
#include "core/testing/data_service_process.h"

#include "core/testing/test_database.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <stdexcept>

namespace quorvane::testing
{

bool RemoteTransport()
{
    return qEnvironmentVariable("QUORVANE_TEST_TRANSPORT") == QLatin1String("remote");
}

DataServiceProcess::DataServiceProcess(const QString& databaseSections, const QString& extraKeys)
    : sections_(databaseSections), extra_(extraKeys)
{
    // Six 32-bit values fill the 24 bytes exactly; in hexadecimal they make a credential of 48
    // characters, new for each object.
    QByteArray random(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()), 6);
    credential_ = QString::fromLatin1(random.toHex());
}

DataServiceProcess::~DataServiceProcess()
{
    if (running())
        kill();
}

QString DataServiceProcess::configPath() const
{
    return dir_.filePath(QStringLiteral("dataserver.conf"));
}

void DataServiceProcess::writeConfig()
{
    QFile f(configPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the data service's configuration");
    // Access is narrowed to the owner before the credential is written into the file.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // The test server's role is its superuser: allowed here, unless a test says otherwise.
    const QString allow = extra_.contains(QLatin1String("allow_privileged_role"))
                              ? QString()
                              : QStringLiteral("allow_privileged_role = yes\n");
    // port_ holds what the last start() read back, so a service started again after kill() asks
    // for the same port and its url() stays the same.
    const QString text =
        QStringLiteral("listen = 127.0.0.1\nport = %1\ncredential = %2\n"
                       "scramble_table = %3\n%4%5\n%6\n")
            .arg(port_)
            .arg(credential_, TestDatabase::table().toHex(), allow, extra_, sections_);
    f.write(text.toUtf8());
}

void DataServiceProcess::start()
{
    const QString program = qEnvironmentVariable("QUORVANE_DATASERVER");
    if (program.isEmpty())
        throw std::runtime_error("QUORVANE_DATASERVER does not name quorvane-dataserver");
    writeConfig();
    process_ = std::make_unique<QProcess>();
    // A file, not a pipe: nobody drains a pipe while a test runs, and a full one would stall
    // the service.
    process_->setStandardErrorFile(dir_.filePath(QStringLiteral("dataserver.log")),
                                   QIODevice::Append);
    process_->start(program, {QStringLiteral("--config"), configPath()});
    if (!process_->waitForStarted(10000))
        throw std::runtime_error("quorvane-dataserver does not start");
    static const QRegularExpression listening(QStringLiteral("listening on [^:]+:(\\d+)"));
    QByteArray out;
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        // At least 1 ms, as the remaining time may have reached 0 since the check. A false result
        // also comes when the process ends early, and then the log goes into the error.
        if (!process_->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        // Output is gathered over the reads, because the awaited line may arrive in pieces.
        out += process_->readAllStandardOutput();
        const auto m = listening.match(QString::fromUtf8(out));
        if (m.hasMatch()) {
            port_ = m.captured(1).toInt();
            return;
        }
    }
    throw std::runtime_error("quorvane-dataserver did not come up: " + log().toStdString());
}

void DataServiceProcess::kill()
{
    if (!process_)
        return;
    process_->kill();
    process_->waitForFinished(10000);
}

int DataServiceProcess::terminate()
{
    if (!process_)
        return -1;
    process_->terminate();
    // -1 stands for a service that was not started, did not stop within 30 seconds or crashed; any
    // other value is its own exit code.
    if (!process_->waitForFinished(30000))
        return -1;
    return process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
}

bool DataServiceProcess::running() const
{
    return process_ && process_->state() != QProcess::NotRunning;
}

QString DataServiceProcess::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

QString DataServiceProcess::log()
{
    QFile f(dir_.filePath(QStringLiteral("dataserver.log")));
    // A log that cannot be opened reads as empty text, so start() can still report its failure.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace quorvane::testing
