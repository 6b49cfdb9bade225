#pragma once

#include <QString>
#include <chrono>
#include <functional>

class QIODevice;

namespace quorvane::core
{

// One FTP account of a transfer. The password travels only as a libcurl option, never in an
// address, and is never copied into an error text.
struct FtpEndpoint {
    QString host;
    int port = 21;
    QString user;
    QString password;
};

// Bounds of one exchange: the connection with its greeting and login, every wait for a
// server's answer (the closing QUIT included), and the slowest rate the transfer may fall to.
struct FtpLimits {
    std::chrono::milliseconds connect{15000};
    std::chrono::milliseconds response{30000};
    long lowSpeedBytesPerSecond = 1;
    std::chrono::seconds lowSpeedTime{30};
};

// Where an exchange stopped.
enum class FtpFailure {
    None,
    Connect,    // no connection, no greeting or login refused
    OpenRemote, // the server refused the file (no such folder or file, no right)
    Transfer,   // the data broke off, timed out or the server refused what it received
    LocalFile,  // the local side could not be read or written
    TooLarge,   // more bytes came than the caller allowed
};

struct FtpResult {
    FtpFailure failure = FtpFailure::None;
    qint64 bytes = 0;
    // Why it failed, for DebugInfo; never holds the password.
    QString error;
    bool ok() const { return failure == FtpFailure::None; }
};

// Called after each block with the bytes done so far.
using FtpProgress = std::function<void(qint64 done)>;

// The libcurl address of a remote path: a path that begins with "/" is taken from the server's
// top folder, any other from the login folder. Each component is sent as UTF-8, percent-encoded,
// so that blanks, "#", "?" or "%" in a name stay part of the name.
QByteArray FtpUrl(const FtpEndpoint& endpoint, const QString& remotePath);

// Passive, binary, no proxy, TLS when the server offers it; no folder is ever created. The file
// goes in blocks of `blockSize` bytes with one progress call per block, as many whole blocks at a
// time as libcurl's buffer holds.
FtpResult FtpUpload(const FtpEndpoint& endpoint, const QString& remotePath, QIODevice& source,
                    const FtpLimits& limits, const FtpProgress& progress, int blockSize = 1024);
// Writes what arrives into the sink as it arrives, with one progress call per block of at most
// `blockSize` bytes; more than maxBytes ends the transfer as TooLarge.
FtpResult FtpDownload(const FtpEndpoint& endpoint, const QString& remotePath, QIODevice& sink,
                      qint64 maxBytes, const FtpLimits& limits, const FtpProgress& progress,
                      int blockSize = 1024);

// Asks whether the remote file exists: ok when it does, OpenRemote when the server has no such
// file, any other failure when the server could not be asked.
FtpResult FtpFileExists(const FtpEndpoint& endpoint, const QString& remotePath,
                        const FtpLimits& limits);

} // namespace quorvane::core
