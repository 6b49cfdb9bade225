#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

class QSettings;

namespace quorvane::core
{

struct SessionState;

// The server list: one small file, Setup/LastServerIP.txt below an FTP account's home folder,
// that publishes the hosted server's name and address and an optional notice to old builds:
//   <server name>;<address>;;<minimum build, 5 characters><message>
// It is read once at start-up, before any login.
//
// The two accounts are the deployment settings ServerListFtpPrimary and ServerListFtpFallback,
// each one FTP URL:
//   ftp://<user>:<password>@<host>[:<port>]
// with the port 21 when left out, no path (or "/"), no query. In the user and the password
// every character other than letters, digits and - . _ ~ is percent-encoded as UTF-8 bytes
// ("@" as %40, ":" as %3A, ";" as %3B, "," as %2C, "%" as %25): the settings file would take
// an unquoted ";" for the start of a comment. Without a user the account is anonymous. An
// empty setting means no such account. The password is used only for the FTP login: it is
// never logged or shown.

struct FtpAccount {
    QString host;
    int port = 21;
    QString user;
    QString password;

    // "ftp://user@host:port": safe to log, it never holds the password.
    QString displayName() const;
};

// The account of one setting, or nothing when the setting is empty or not such a URL.
std::optional<FtpAccount> ParseFtpAccount(const QString& setting);

// Bounds of one account's exchange; start-up waits for it, so neither may be open-ended.
struct FtpTimeouts {
    std::chrono::milliseconds connect{5000}; // TCP connection, greeting and login
    std::chrono::milliseconds total{15000};  // the whole exchange, transfer included
};

struct FtpDownload {
    bool ok = false;
    QByteArray bytes;
    QString error; // why it failed, for the log; never holds the password
};

// Downloads `path` (relative to the account's home folder) by passive FTP in binary mode,
// directly (no proxy). Files larger than maxBytes are refused.
FtpDownload DownloadFtpFile(const FtpAccount& account, const QString& path,
                            const FtpTimeouts& timeouts, qsizetype maxBytes = 64 * 1024);

// The server list's text, taken apart.
struct ServerListText {
    // False when the text is no server list: no ";;", or no name or address before it.
    bool wellFormed = false;
    // The name, ";", the address and ";" (the first ";" of the ";;").
    QString serverAddressInfo;
    // After the ";;": at most 9999 characters, blanks removed at both ends (line breaks kept).
    QString buildNotice;
};

// The file is single-byte Windows text.
ServerListText ParseServerListText(const QByteArray& file);

// The address to use when the server list cannot be had: the per-user setting LastServerIP
// (group "Login"), or the deployment setting HostedServerDefault when the key does not exist.
QString SavedServerAddressInfo(QSettings& userSettings);
// The same, from the program's per-user settings (organisation and application "Quorvane").
QString SavedServerAddressInfo();

enum class ServerListSource { Primary, Fallback, SavedAddress };

struct ServerListResult {
    ServerListSource source = ServerListSource::SavedAddress;
    // One line per account that failed (for the log; no password).
    QStringList failures;
};

struct ServerListOptions {
    FtpTimeouts timeouts;
    // Stands in for SavedServerAddressInfo() (tests).
    std::optional<QString> savedAddress;
};

// Start-up: reads the server list from the primary account, else from the fallback account,
// and sets ServerAddressInfo and BuildNotice. An account that cannot be reached, refuses the
// login, lacks the file, breaks off the transfer or serves a file that is no server list
// passes to the next one; when none gives a server list, ServerAddressInfo is the saved
// address and BuildNotice is empty. No message is shown; each failure is logged without the
// password. Blocks for at most the two accounts' bounds.
ServerListResult ReadLastServerIP(SessionState& s, const ServerListOptions& options);
// The same on the session, with the deployment's settings.
ServerListResult ReadLastServerIP();

// What the login window does with BuildNotice on its first activation.
enum class BuildNoticeAction {
    None,        // the build is not older than the notice's minimum, or there is no notice
    Warn,        // show the message as a warning
    WarnThenEnd, // show it, then end the program once the box is closed
};

struct BuildNoticeDecision {
    BuildNoticeAction action = BuildNoticeAction::None;
    QString message; // from the notice's sixth character, at most 999 characters
};

// A notice longer than five characters is for builds whose label's first five characters
// compare lower, as text, than the notice's first five; a notice that ends with "end." stops
// those builds.
BuildNoticeDecision DecideBuildNotice(const QString& buildNotice, const QString& buildLabel);

// Shows BuildNotice to an older build (warning icon, title AppTitle) and, for a notice that
// ends with "end.", ends the program through EndProgram once the box is closed. Returns what it
// did (None when nothing was shown).
BuildNoticeAction ShowBuildNotice(const SessionState& s, const QString& buildLabel);

} // namespace quorvane::core
