#include "core/frame/server_list_notice.h"

#include "core/values/curl_api.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/network_api.h"
#include "core/values/session_state.h"

#include <QLoggingCategory>
#include <QSettings>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <sys/socket.h>

namespace quorvane::core
{

namespace
{

Q_LOGGING_CATEGORY(lcServerList, "quorvane.serverlist")

const QString kServerListPath = QStringLiteral("Setup/LastServerIP.txt");
constexpr qsizetype kNoticeMaxChars = 9999;
constexpr qsizetype kShownNoticeMaxChars = 999;
constexpr qsizetype kBuildLength = 5;

// Windows-1252 characters of the bytes 0x80 to 0x9F; the rest is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return text;
}

// Blanks only: a line break after the notice is kept, and keeps "end." from being its end.
QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// A host name: labels of letters, digits, "-" and "_" (a computer name may hold one), neither
// beginning nor ending with "-", joined by dots.
bool isHostName(const QString& text)
{
    if (text.isEmpty() || text.size() > 253)
        return false;
    const QStringList labels = text.split(QLatin1Char('.'));
    for (const QString& label : labels) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) ||
            label.endsWith(QLatin1Char('-')))
            return false;
        for (const QChar c : label) {
            const char16_t u = c.unicode();
            const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                               (u >= '0' && u <= '9') || u == '-' || u == '_';
            if (!plain)
                return false;
        }
    }
    return true;
}

bool isPort(const QString& text)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    const int port = text.toInt();
    return port >= 1 && port <= 65535;
}

// 4 or 6 for an IP address of that kind; 0 for anything else, and without the network plugin.
int addressProtocol(const QString& host)
{
    const NetworkApi* network = Network();
    return network ? network->addressProtocol(host) : 0;
}

// What the login may put after "http://": a host name, an IPv4 address or a bracketed IPv6
// address, optionally followed by ":" and a port. Nothing else (no user, path or query) can
// slip into the address that way.
bool isServerAddress(const QString& text)
{
    QString host = text;
    QString port;
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return false;
            port = rest.mid(1);
            if (!isPort(port))
                return false;
        }
        return addressProtocol(host) == 6;
    }
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        host = text.left(colon);
        if (!isPort(text.mid(colon + 1)))
            return false;
    }
    // Dotted digits are an IPv4 address (each part at most 255), anything else a host name.
    bool digitsAndDots = !host.isEmpty();
    for (const QChar c : host)
        digitsAndDots = digitsAndDots && (c.isDigit() || c == QLatin1Char('.'));
    if (digitsAndDots) {
        return host.count(QLatin1Char('.')) == 3 && addressProtocol(host) == 4;
    }
    return isHostName(host);
}

size_t collectBytes(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<std::pair<QByteArray*, qsizetype>*>(user);
    const size_t n = size * count;
    if (qsizetype(sink->first->size() + n) > sink->second)
        return 0; // larger than any server list: the transfer is aborted
    sink->first->append(data, qsizetype(n));
    return n;
}

} // namespace

QString FtpAccount::displayName() const
{
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setUserName(user);
    url.setHost(host);
    url.setPort(port);
    return url.toString();
}

std::optional<FtpAccount> ParseFtpAccount(const QString& setting)
{
    const QString text = setting.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("ftp") || url.host().isEmpty())
        return std::nullopt;
    if (!(url.path().isEmpty() || url.path() == QLatin1String("/")) || url.hasQuery() ||
        url.hasFragment())
        return std::nullopt;
    FtpAccount account;
    account.host = url.host();
    account.port = url.port(21);
    account.user = url.userName(QUrl::FullyDecoded);
    account.password = url.password(QUrl::FullyDecoded);
    if (account.port <= 0 || account.port > 65535)
        return std::nullopt;
    return account;
}

FtpDownload DownloadFtpFile(const FtpAccount& account, const QString& path,
                            const FtpTimeouts& timeouts, qsizetype maxBytes)
{
    FtpDownload result;
    const core::CurlApi* lib = core::Curl(&result.error);
    if (!lib)
        return result;
    std::unique_ptr<CURL, decltype(lib->easy_cleanup)> curl(lib->easy_init(), lib->easy_cleanup);
    if (!curl) {
        result.error = QStringLiteral("the FTP client could not be started");
        return result;
    }

    // The credentials go apart from the address, so that the address can be logged.
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(account.host);
    url.setPort(account.port);
    url.setPath(QLatin1Char('/') + path);
    const QByteArray address = url.toEncoded();
    const QByteArray user = account.user.toUtf8();
    const QByteArray password = account.password.toUtf8();

    std::pair<QByteArray*, qsizetype> sink{&result.bytes, maxBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    const long totalMs = long(timeouts.total.count());
    CURL* h = curl.get();
    lib->easy_setopt(h, CURLOPT_URL, address.constData());
    lib->easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    if (!user.isEmpty()) { // else libcurl logs in as "anonymous"
        lib->easy_setopt(h, CURLOPT_USERNAME, user.constData());
        lib->easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    lib->easy_setopt(h, CURLOPT_PROXY, ""); // direct access, whatever the environment says
    lib->easy_setopt(h, CURLOPT_FTPPORT, static_cast<char*>(nullptr)); // passive mode
    lib->easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);                     // binary
    lib->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(timeouts.connect.count()));
    lib->easy_setopt(h, CURLOPT_TIMEOUT_MS, totalMs);
    // Also bounds the QUIT exchange when the handle is closed.
    lib->easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, (totalMs + 999) / 1000));
    lib->easy_setopt(h, CURLOPT_WRITEFUNCTION, &collectBytes);
    lib->easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    lib->easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = lib->easy_perform(h);
    // Closing would send QUIT and wait for its answer, which a hostile server never gives:
    // the exchange is over, so the control connection is cut instead, and the bound holds to
    // the end.
    curl_socket_t control = CURL_SOCKET_BAD;
    if (lib->easy_getinfo(h, CURLINFO_ACTIVESOCKET, &control) == CURLE_OK &&
        control != CURL_SOCKET_BAD)
        ::shutdown(control, SHUT_RDWR);
    if (code == CURLE_OK) {
        result.ok = true;
        return result;
    }
    result.error = QString::fromLatin1(lib->easy_strerror(code));
    if (errorText[0] != '\0')
        result.error +=
            QStringLiteral(" (") + QString::fromLatin1(errorText).trimmed() + QLatin1Char(')');
    if (code == CURLE_WRITE_ERROR)
        result.error = QStringLiteral("the file is larger than %1 bytes").arg(maxBytes);
    // Part of a file is not the file.
    result.bytes.clear();
    return result;
}

ServerListText ParseServerListText(const QByteArray& file)
{
    ServerListText out;
    const QString text = fromWindows1252(file);
    const qsizetype separator = text.indexOf(QLatin1String(";;"));
    if (separator < 0)
        return out;
    const QString addressPart = text.left(separator);
    const qsizetype nameEnd = addressPart.indexOf(QLatin1Char(';'));
    if (nameEnd < 0)
        return out;
    const QString name = addressPart.left(nameEnd);
    const QString address = addressPart.mid(nameEnd + 1);
    // The login builds an HTTP address from this: only a server name and a host with its port
    // may reach it, never half a name, a path, a user or stray bytes.
    if (!isHostName(name) || !isServerAddress(address))
        return out;
    out.wellFormed = true;
    out.serverAddressInfo = text.left(separator + 1);
    out.buildNotice = trimBlanks(text.mid(separator + 2, kNoticeMaxChars));
    return out;
}

QString SavedServerAddressInfo(QSettings& userSettings)
{
    const QString key = QStringLiteral("Login/LastServerIP");
    if (userSettings.contains(key))
        return userSettings.value(key).toString();
    return DeploymentSettings::instance().value(QStringLiteral("HostedServerDefault"));
}

QString SavedServerAddressInfo()
{
    QSettings settings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
    return SavedServerAddressInfo(settings);
}

ServerListResult ReadLastServerIP(SessionState& s, const ServerListOptions& options)
{
    struct AccountSetting {
        const char* key;
        ServerListSource source;
    };
    const AccountSetting accounts[] = {
        {"ServerListFtpPrimary", ServerListSource::Primary},
        {"ServerListFtpFallback", ServerListSource::Fallback},
    };

    ServerListResult result;
    for (const AccountSetting& a : accounts) {
        const QString key = QString::fromLatin1(a.key);
        // The setting itself holds the password: only the parsed account's display name is
        // ever written out.
        const QString setting = DeploymentSettings::instance().value(key);
        if (setting.trimmed().isEmpty()) {
            result.failures << key + QStringLiteral(": not set");
            continue;
        }
        const std::optional<FtpAccount> account = ParseFtpAccount(setting);
        if (!account) {
            result.failures << key + QStringLiteral(": not an ftp://user:password@host[:port] "
                                                    "account");
            continue;
        }
        const QString where =
            key + QStringLiteral(" (") + account->displayName() + QStringLiteral(")");
        const FtpDownload file = DownloadFtpFile(*account, kServerListPath, options.timeouts);
        if (!file.ok) {
            result.failures << where + QStringLiteral(": ") + file.error;
            continue;
        }
        const ServerListText list = ParseServerListText(file.bytes);
        if (!list.wellFormed) {
            result.failures << where + QStringLiteral(": ") + kServerListPath +
                                   QStringLiteral(" is no server list");
            continue;
        }
        for (const QString& f : std::as_const(result.failures))
            qCInfo(lcServerList).noquote() << f;
        s.ServerAddressInfo = list.serverAddressInfo;
        s.BuildNotice = list.buildNotice;
        result.source = a.source;
        return result;
    }

    for (const QString& f : std::as_const(result.failures))
        qCWarning(lcServerList).noquote() << f;
    qCWarning(lcServerList) << "no server list could be read; the saved address is used";
    s.ServerAddressInfo = options.savedAddress ? *options.savedAddress : SavedServerAddressInfo();
    s.BuildNotice.clear();
    result.source = ServerListSource::SavedAddress;
    return result;
}

ServerListResult ReadLastServerIP()
{
    return ReadLastServerIP(Session(), ServerListOptions{});
}

BuildNoticeDecision DecideBuildNotice(const QString& buildNotice, const QString& buildLabel)
{
    BuildNoticeDecision d;
    if (buildNotice.size() <= kBuildLength)
        return d;
    // Compared as text, character by character: "60700" is newer than "60614".
    if (!(buildLabel.left(kBuildLength) < buildNotice.left(kBuildLength)))
        return d;
    d.message = buildNotice.mid(kBuildLength, kShownNoticeMaxChars);
    d.action = buildNotice.endsWith(QLatin1String("end.")) ? BuildNoticeAction::WarnThenEnd
                                                           : BuildNoticeAction::Warn;
    return d;
}

BuildNoticeAction ShowBuildNotice(const SessionState& s, const QString& buildLabel)
{
    const BuildNoticeDecision d = DecideBuildNotice(s.BuildNotice, buildLabel);
    if (d.action == BuildNoticeAction::None)
        return d.action;
    ShowMessage(d.message, MsgIcon::Warning, MsgButtons::Ok, QString(), s.AppTitle);
    if (d.action == BuildNoticeAction::WarnThenEnd)
        EndProgram();
    return d.action;
}

} // namespace quorvane::core
