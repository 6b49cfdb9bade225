/*
 * Uploads, downloads and looks up files over FTP with libcurl. Each public call builds one
 * Exchange, which checks the host, obtains the library and sets the shared options; the call then
 * adds its own options and runs it once. During the run libcurl calls back into readBlock or
 * writeBlocks, which move the bytes, count them and note local failures in a state struct on the
 * caller's stack. Those notes are consulted before libcurl's own code, which cannot tell such
 * causes apart.
 */
#include "core/net/ftp_transfer.h"

#include "core/values/curl_api.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <sys/socket.h>

namespace quorvane::core
{

namespace
{

// The host is put into the address unescaped, so signs with a meaning there, such as "/", "@" or
// ":", are refused. "a-b.c" and the single letter "a" pass; an empty name, "a." and "-a" do not.
// 253 characters is the longest DNS name in text form.
bool isHostName(const QString& host)
{
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    return host.size() <= 253 && name.match(host).hasMatch();
}

// The pointers are borrowed: source and progress must outlive the run.
struct UploadState {
    QIODevice* source = nullptr;
    const FtpProgress* progress = nullptr;
    qint64 blockSize = 1024;
    qint64 sent = 0;
    bool readFailed = false;
};

// Fills libcurl's buffer with as many whole blocks as it holds, read in one piece, and counts
// each block on its own; the network takes the whole buffer in one write.
size_t readBlock(char* buffer, size_t size, size_t count, void* user)
{
    auto* st = static_cast<UploadState*>(user);
    const qint64 room = qint64(size * count);
    // Rounds down to whole blocks, unless the buffer is smaller than one. With room for 65536
    // bytes, blocks of 10000 ask for 60000, and a block of 100000 asks for the full 65536.
    const qint64 want = room < st->blockSize ? room : room - room % st->blockSize;
    const qint64 n = st->source->read(buffer, want);
    // The abort code stops the transfer, and the flag lets FtpUpload report a local failure
    // instead of a network one. A read of 0 is no error: it tells libcurl that the data has ended.
    if (n < 0) {
        st->readFailed = true;
        return CURL_READFUNC_ABORT;
    }
    // The last block may be short: 2500 bytes in blocks of 1024 report 1024, 2048 and 2500.
    for (qint64 at = 0; at < n; at += st->blockSize) {
        st->sent += std::min(st->blockSize, n - at);
        if (*st->progress)
            (*st->progress)(st->sent);
    }
    return size_t(n);
}

struct DownloadState {
    QIODevice* sink = nullptr;
    const FtpProgress* progress = nullptr;
    qint64 blockSize = 1024;
    qint64 maxBytes = 0;
    qint64 received = 0;
    bool writeFailed = false;
    bool tooLarge = false;
};

size_t writeBlocks(char* data, size_t size, size_t count, void* user)
{
    auto* st = static_cast<DownloadState*>(user);
    const qint64 n = qint64(size * count);
    // Tested before writing, so the sink never gets a byte beyond the limit; a file of exactly
    // maxBytes still passes.
    if (st->received + n > st->maxBytes) {
        st->tooLarge = true;
        return 0;
    }
    // A partial write counts as a failure. Returning fewer bytes than were offered makes libcurl
    // end the transfer.
    if (st->sink->write(data, n) != n) {
        st->writeFailed = true;
        return 0;
    }
    // One progress step per block of what came.
    for (qint64 at = 0; at < n; at += st->blockSize) {
        st->received += std::min(st->blockSize, n - at);
        if (*st->progress)
            (*st->progress)(st->received);
    }
    return size_t(n);
}

// Claims every byte as taken, since a smaller count would make libcurl fail the exchange.
size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// The settings both directions share.
void configure(const CurlApi& lib, CURL* h, const QByteArray& url, const QByteArray& user,
               const QByteArray& password, const FtpLimits& limits, char* errorText)
{
    lib.easy_setopt(h, CURLOPT_URL, url.constData());
    lib.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    lib.easy_setopt(h, CURLOPT_USERNAME, user.constData());
    lib.easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    lib.easy_setopt(h, CURLOPT_PROXY, "");
    lib.easy_setopt(h, CURLOPT_FTPPORT, static_cast<char*>(nullptr)); // passive
    lib.easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);                     // binary
    lib.easy_setopt(h, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
    // The whole path on one command: no folder is entered or made on the way.
    lib.easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    lib.easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    lib.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    lib.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connect.count()));
    // This option takes whole seconds, so milliseconds are rounded up: 1500 becomes 2, and 0 is
    // raised to 1.
    lib.easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                    std::max(1L, long((limits.response.count() + 999) / 1000)));
    lib.easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    lib.easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(limits.lowSpeedTime.count()));
    lib.easy_setopt(h, CURLOPT_TCP_KEEPALIVE, 1L);
    // libcurl writes here during the run, so the buffer must live as long as the handle. It is a
    // member of Exchange, one reason why that class cannot be copied.
    lib.easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
}

// Ends the control connection without waiting for the answer to QUIT, which a hostile server
// may never give.
void cutControlConnection(const CurlApi& lib, CURL* h)
{
    // Only shuts the socket down; the descriptor still belongs to libcurl, which closes it in
    // easy_cleanup.
    curl_socket_t control = CURL_SOCKET_BAD;
    if (lib.easy_getinfo(h, CURLINFO_ACTIVESOCKET, &control) == CURLE_OK &&
        control != CURL_SOCKET_BAD)
        ::shutdown(control, SHUT_RDWR);
}

QString describe(const CurlApi& lib, CURLcode code, const char* errorText)
{
    QString text = QString::fromLatin1(lib.easy_strerror(code));
    if (errorText[0] != '\0')
        text += QStringLiteral(" (") + QString::fromLatin1(errorText).trimmed() + QLatin1Char(')');
    return text;
}

// Where libcurl's answer leaves the exchange; `moved` tells whether any file byte went.
FtpFailure classify(const CurlApi& lib, CURL* h, CURLcode code, bool moved)
{
    // The same code can mean different stages: access denied before any byte is a refused file,
    // but after some bytes it is a broken transfer.
    switch (code) {
    case CURLE_OK:
        return FtpFailure::None;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
        return FtpFailure::Connect;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
        return moved ? FtpFailure::Transfer : FtpFailure::OpenRemote;
    case CURLE_UPLOAD_FAILED:
        return moved ? FtpFailure::Transfer : FtpFailure::OpenRemote;
    default:
        break;
    }
    // For example, a timeout during login has a pretransfer time of 0 and gives Connect, while one
    // after 4096 bytes skips this test and gives Transfer.
    if (!moved) {
        // A wait that ended before the data connection opened belongs to the connection.
        curl_off_t pretransfer = 0;
        if (lib.easy_getinfo(h, CURLINFO_PRETRANSFER_TIME_T, &pretransfer) == CURLE_OK &&
            pretransfer == 0)
            return FtpFailure::Connect;
    }
    return FtpFailure::Transfer;
}

// One exchange on one libcurl handle: set up with the shared options, run once, and closed
// without waiting on the server; the password copy is wiped when it ends.
class Exchange
{
public:
    Exchange(const FtpEndpoint& endpoint, const QString& remotePath, const FtpLimits& limits)
    {
        // Every early return leaves curl_ null, which is what refused() tests. Callers must ask it
        // first, because api() and run() use the library and handle unchecked.
        if (!isHostName(endpoint.host)) {
            refused_ = QStringLiteral("\"%1\" is not a host name").arg(endpoint.host);
            return;
        }
        lib_ = Curl(&refused_);
        if (!lib_)
            return;
        curl_ = lib_->easy_init();
        if (!curl_) {
            refused_ = QStringLiteral("the FTP client could not be started");
            return;
        }
        url_ = FtpUrl(endpoint, remotePath);
        user_ = endpoint.user.toUtf8();
        password_ = endpoint.password.toUtf8();
        configure(*lib_, curl_, url_, user_, password_, limits, errorText_);
    }
    ~Exchange()
    {
        // Also covers an Exchange that was set up but never run.
        password_.fill('\0');
        if (curl_)
            lib_->easy_cleanup(curl_);
    }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    const CurlApi& api() const { return *lib_; }
    CURL* handle() const { return curl_; }
    // A refusal before anything was sent: no host name, no client.
    bool refused(FtpResult& result) const
    {
        if (curl_)
            return false;
        result.failure = FtpFailure::Connect;
        result.error = refused_.isEmpty() ? QStringLiteral("no FTP client") : refused_;
        return true;
    }
    CURLcode run()
    {
        const CURLcode code = lib_->easy_perform(curl_);
        // Must come after the transfer and before easy_cleanup, which would otherwise send QUIT
        // and wait for the reply. With the connection cut and the password wiped, an Exchange
        // serves for one run only.
        cutControlConnection(*lib_, curl_);
        password_.fill('\0');
        return code;
    }
    FtpFailure failure(CURLcode code, bool moved) const
    {
        return classify(*lib_, curl_, code, moved);
    }
    QString error(CURLcode code) const { return describe(*lib_, code, errorText_); }

private:
    const CurlApi* lib_ = nullptr;
    CURL* curl_ = nullptr;
    QByteArray url_;
    QByteArray user_;
    QByteArray password_;
    QString refused_;
    char errorText_[CURL_ERROR_SIZE] = {};
};

} // namespace

QByteArray FtpUrl(const FtpEndpoint& endpoint, const QString& remotePath)
{
    QByteArray url =
        "ftp://" + endpoint.host.toUtf8() + ':' + QByteArray::number(endpoint.port) + '/';
    QString path = remotePath;
    // A leading slash has to be encoded, because libcurl takes the first plain one as a separator
    // and would start from the login folder. "/pub/a b#1" becomes "%2Fpub/a%20b%231", while
    // "pub/a" stays as it is.
    if (path.startsWith(QLatin1Char('/'))) {
        url += "%2F";
        path.remove(0, 1);
    }
    // Split before encoding, or the slashes between folders would be encoded too.
    const QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            url += '/';
        url += QUrl::toPercentEncoding(parts.at(i));
    }
    return url;
}

FtpResult FtpUpload(const FtpEndpoint& endpoint, const QString& remotePath, QIODevice& source,
                    const FtpLimits& limits, const FtpProgress& progress, int blockSize)
{
    FtpResult result;
    Exchange x(endpoint, remotePath, limits);
    if (x.refused(result))
        return result;
    UploadState st;
    st.source = &source;
    st.progress = &progress;
    // A block size of 0 would divide by zero in readBlock and keep its counting loop from
    // advancing.
    st.blockSize = std::max(1, blockSize);
    CURL* h = x.handle();
    const CurlApi& lib = x.api();
    lib.easy_setopt(h, CURLOPT_UPLOAD, 1L);
    // Announces only what lies ahead of the read position: a 5000-byte source standing at 1000 is
    // sent as 4000 bytes.
    lib.easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(source.size() - source.pos()));
    lib.easy_setopt(h, CURLOPT_READFUNCTION, &readBlock);
    lib.easy_setopt(h, CURLOPT_READDATA, &st);
    const CURLcode code = x.run();
    result.bytes = st.sent;
    result.failure = st.readFailed ? FtpFailure::LocalFile : x.failure(code, st.sent > 0);
    if (!result.ok())
        result.error = x.error(code);
    return result;
}

FtpResult FtpDownload(const FtpEndpoint& endpoint, const QString& remotePath, QIODevice& sink,
                      qint64 maxBytes, const FtpLimits& limits, const FtpProgress& progress,
                      int blockSize)
{
    FtpResult result;
    Exchange x(endpoint, remotePath, limits);
    if (x.refused(result))
        return result;
    DownloadState st;
    st.sink = &sink;
    st.progress = &progress;
    st.blockSize = std::max(1, blockSize);
    st.maxBytes = maxBytes;
    CURL* h = x.handle();
    const CurlApi& lib = x.api();
    lib.easy_setopt(h, CURLOPT_WRITEFUNCTION, &writeBlocks);
    lib.easy_setopt(h, CURLOPT_WRITEDATA, &st);
    const CURLcode code = x.run();
    result.bytes = st.received;
    // Both flags end the run with the same libcurl write error, so they are read before the code
    // is classified.
    if (st.tooLarge)
        result.failure = FtpFailure::TooLarge;
    else if (st.writeFailed)
        result.failure = FtpFailure::LocalFile;
    else
        result.failure = x.failure(code, st.received > 0);
    if (!result.ok())
        result.error =
            st.tooLarge ? QStringLiteral("more than %1 bytes came").arg(maxBytes) : x.error(code);
    return result;
}

FtpResult FtpFileExists(const FtpEndpoint& endpoint, const QString& remotePath,
                        const FtpLimits& limits)
{
    FtpResult result;
    Exchange x(endpoint, remotePath, limits);
    if (x.refused(result))
        return result;
    CURL* h = x.handle();
    const CurlApi& lib = x.api();
    lib.easy_setopt(h, CURLOPT_NOBODY, 1L); // SIZE only, no data connection
    // What libcurl reports of the file as headers is not wanted.
    lib.easy_setopt(h, CURLOPT_WRITEFUNCTION, &discard);
    lib.easy_setopt(h, CURLOPT_HEADERFUNCTION, &discard);
    const CURLcode code = x.run();
    // No file data moves here, so a missing file is classified as OpenRemote and never as
    // Transfer.
    result.failure = x.failure(code, false);
    if (!result.ok())
        result.error = x.error(code);
    return result;
}

} // namespace quorvane::core
