#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace quorvane::testing
{

// A real FTP server on 127.0.0.1 (tools/ftp-test-server, pyftpdlib) with accounts whose home
// folders are temporary folders the test fills. Stopped by its destructor.
class FtpTestServer
{
public:
    static constexpr char kUser[] = "docs";
    static constexpr char kPassword[] = "s3cr#t p@ss";
    struct Account {
        QString user;
        QString password;
    };
    struct Options {
        // Each account's home folder is the temporary folder's subfolder named after it.
        QList<Account> accounts{{QString::fromLatin1(kUser), QString::fromLatin1(kPassword)}};
        bool writable = true;
        bool stallOnQuit = false;
        qint64 diskFullAfter = -1; // stored files fail with "no space left" past this many bytes
        qint64 cutAfter = -1;      // sent files break off past this many bytes
    };
    FtpTestServer() = default;
    ~FtpTestServer() { stop(); }
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    bool start(const Options& options);
    bool start() { return start(Options{}); }
    void stop();

    int port() const { return port_; }
    // An account's home folder (its login folder), without a closing "/"; the first account's
    // when none is named.
    QString home(const QString& user = QString()) const;
    // A folder below the home folder, made when missing.
    QString folder(const QString& relative) const;

private:
    QTemporaryDir home_;
    QProcess process_;
    int port_ = 0;
    QString firstUser_;
};

} // namespace quorvane::testing
