#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace quorvane::testing
{

// A quorvane-dataserver run by a test on 127.0.0.1 (the program named by QUORVANE_DATASERVER,
// which the test command sets). It serves the databases of the given configuration sections
// with a fresh credential and the tests' scramble table, on a free port kept across restarts.
class DataServiceProcess
{
public:
    // databaseSections: "[database NAME]" sections; extraKeys: service keys (limits).
    explicit DataServiceProcess(const QString& databaseSections,
                                const QString& extraKeys = QString());
    ~DataServiceProcess();
    DataServiceProcess(const DataServiceProcess&) = delete;
    DataServiceProcess& operator=(const DataServiceProcess&) = delete;

    // Starts (or starts again, on the same port); throws when it does not come up.
    void start();
    // SIGKILL: the service ends at once, in the middle of whatever it was doing.
    void kill();
    // SIGTERM, then waits for the exit; the exit code.
    int terminate();
    bool running() const;

    QString url() const;
    int port() const { return port_; }
    // The running service's process id, 0 when it is not running.
    qint64 pid() const { return process_ ? process_->processId() : 0; }
    const QString& credential() const { return credential_; }
    // The log the service wrote to its standard error so far.
    QString log();
    QString configPath() const;

private:
    void writeConfig();

    QTemporaryDir dir_;
    QString sections_;
    QString extra_;
    QString credential_;
    int port_ = 0;
    std::unique_ptr<QProcess> process_;
};

// True when QUORVANE_TEST_TRANSPORT asks for the data road through the data service.
bool RemoteTransport();

} // namespace quorvane::testing
