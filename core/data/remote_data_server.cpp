/*
 * Sends each data operation as one HTTP POST through curl and turns the reply into a
 * RemoteResponse. The public methods put their SQL or parameters into a list of envelopes, and
 * call() does the rest: it encodes the request, runs the transfer and judges the outcome, and they
 * take the result fields they need from what it returns. While the transfer runs, curl hands the
 * body piece by piece to writeBody, which fills the Sink on call()'s stack. The curl handle in
 * Transport is made at the first call and used again by later ones, so calls on one object must
 * not overlap.
 */
#include "core/data/remote_data_server.h"

#include "core/data/data_server_identity.h"
#include "core/data/request_envelope.h"
#include "core/values/curl_api.h"

#include <algorithm>
#include <string>

namespace quorvane::core
{

namespace
{

// Reached only once a handle was made, which loaded the library.
const CurlApi& lib()
{
    return *Curl();
}

struct Sink {
    CURL* curl = nullptr;
    // An answer is read as it arrives, each section as soon as it is whole; any other body
    // (a refusal's words) is kept, its first bytes only.
    RemoteAnswerReader answer;
    std::string other;
    // -1 until the first piece of a body arrives; writeBody then asks curl for the code once.
    long status = -1;
    qint64 received = 0;
    qint64 limit = 0;
    bool overflow = false;
    // The words of the reader's exception, kept for call() to raise once curl has returned.
    std::string malformed;
};

constexpr size_t kKeptRefusalBytes = 4096;

// Takes one piece of the body from curl. Returning anything but the size of the piece makes curl
// stop with a general write error, so the true reason is left in the sink for call() to find.
size_t writeBody(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->status < 0)
        lib().easy_getinfo(sink->curl, CURLINFO_RESPONSE_CODE, &sink->status);
    sink->received += qint64(n);
    // With a limit of 100, pieces of 60 and 40 bytes pass, while 60 and 50 make 110 and end the
    // transfer before the second piece is parsed.
    if (sink->received > sink->limit) {
        sink->overflow = true;
        return 0; // ends the transfer
    }
    if (sink->status == 200) {
        try {
            sink->answer.feed(data, n);
        } catch (const MalformedWire& e) {
            // The exception must not travel through curl's C frames, so it ends here as text.
            sink->malformed = e.what();
            return 0;
        }
    } else if (sink->other.size() < kKeptRefusalBytes) {
        // With 4000 bytes kept and 500 arriving, 96 are added. The rest is dropped, yet n is still
        // returned so that the transfer runs to its end and the status can be judged.
        sink->other.append(data, std::min(n, kKeptRefusalBytes - sink->other.size()));
    }
    return n;
}

// The pieces a large answer arrives in: fewer, larger reads than curl's 16 KB.
constexpr long kReceiveBufferBytes = 512 * 1024;

} // namespace

// One curl handle per object: it keeps the resolved address and TLS session between calls.
struct RemoteDataServer::Transport {
    CURL* curl = nullptr;
    curl_slist* headers = nullptr;
    // Both checks matter: an object that never made a call may never have loaded the library, and
    // lib() must not be used then.
    ~Transport()
    {
        if (headers)
            lib().slist_free_all(headers);
        if (curl)
            lib().easy_cleanup(curl);
    }
};

// No curl work happens here, so a library that cannot be loaded shows at the first call.
RemoteDataServer::RemoteDataServer(Options options)
    : options_(std::move(options)), transport_(std::make_unique<Transport>())
{
    while (options_.baseUrl.endsWith(QLatin1Char('/')))
        options_.baseUrl.chop(1);
}

// Defined here because unique_ptr needs the complete Transport to delete it.
RemoteDataServer::~RemoteDataServer() = default;

// Runs one exchange and returns only a complete answer to the same operation. The checks go from
// the most telling cause to the least: what writeBody noted, the certificate, other curl errors,
// the HTTP status, then the answer itself. debugInfo goes out with the request and is replaced
// only on success; after an exception elapsed stays -2.
RemoteResponse RemoteDataServer::call(RemoteOperation op, const QStringList& envelopes,
                                      const QString& contactNumber, QString& debugInfo,
                                      int& elapsed)
{
    elapsed = -2;
    RemoteRequest request;
    request.operation = op;
    request.envelopes = envelopes;
    request.contactNumber = contactNumber;
    request.debugInfo = debugInfo;
    // A writing call carries the identity its caller made for it, the same on every attempt.
    if (op == RemoteOperation::ExecuteSQL || op == RemoteOperation::ExecSQLReturnRs ||
        op == RemoteOperation::GetNextTransactionNumber) {
        request.identity = CurrentBatchIdentity().bytes();
        request.repeat = CurrentBatchIsRepeat();
    }
    // These three stay alive until the transfer is over; the body in particular must, since curl
    // keeps only a pointer to it.
    const QByteArray body = EncodeRemoteRequest(request);
    const QByteArray url = (options_.baseUrl + RemoteOperationPath(op)).toUtf8();
    const QByteArray caFile = options_.caFile.toLocal8Bit();

    Transport& t = *transport_;
    if (!t.curl) {
        QString why;
        // The library must be known to be loaded before the first use of lib(). A failure leaves
        // t.curl null, so the next call tries again.
        if (!Curl(&why))
            throw TransportError("the HTTP client cannot be loaded: " + why.toStdString());
        t.curl = lib().easy_init();
        if (!t.curl)
            throw TransportError("the HTTP client cannot be started");
        t.headers = lib().slist_append(
            nullptr, (QByteArray("Content-Type: ") + kRemoteContentType).constData());
        // A header name without a value removes curl's own "Expect: 100-continue", which would
        // make a larger body wait for the server's go-ahead.
        t.headers = lib().slist_append(t.headers, "Expect:");
    }
    CURL* c = t.curl;
    // Clears the options of the previous call but keeps open connections, the address cache and
    // TLS sessions. Every option must therefore be set again below.
    lib().easy_reset(c);
    Sink sink;
    sink.curl = c;
    sink.limit = options_.maxResponseBytes;
    lib().easy_setopt(c, CURLOPT_URL, url.constData());
    lib().easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its time limits, which does not suit a program with
    // several threads.
    lib().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // A redirect is not followed: a 302 ends below as "answered HTTP 302".
    lib().easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    lib().easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(options_.connectTimeoutMs));
    lib().easy_setopt(c, CURLOPT_TIMEOUT_MS, long(options_.transferTimeoutMs));
    lib().easy_setopt(c, CURLOPT_TCP_KEEPALIVE, 1L);
    lib().easy_setopt(c, CURLOPT_HTTPHEADER, t.headers);
    lib().easy_setopt(c, CURLOPT_POST, 1L);
    lib().easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
    // The body holds zero bytes, so its length must be given; curl would otherwise measure it as a
    // C string and cut it short.
    lib().easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    lib().easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
    lib().easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    lib().easy_setopt(c, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    if (!caFile.isEmpty())
        lib().easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    if (!options_.caPem.isEmpty()) {
        // NOCOPY leaves curl pointing at the bytes of options_.caPem, which live as long as this
        // object and must not change during a transfer.
        curl_blob blob{const_cast<char*>(options_.caPem.constData()), size_t(options_.caPem.size()),
                       CURL_BLOB_NOCOPY};
        lib().easy_setopt(c, CURLOPT_CAINFO_BLOB, &blob);
    }
    char why[CURL_ERROR_SIZE] = {};
    lib().easy_setopt(c, CURLOPT_ERRORBUFFER, why);

    const CURLcode rc = lib().easy_perform(c);
    // In these two cases writeBody stopped the transfer itself, and rc would speak only of a
    // failed write.
    if (sink.overflow)
        throw TransportError("the data service's reply is larger than the client accepts");
    if (!sink.malformed.empty())
        throw TransportError("the data service's reply is not an answer: " + sink.malformed);
    if (rc == CURLE_PEER_FAILED_VERIFICATION || rc == CURLE_SSL_CACERT_BADFILE) {
        // Another attempt meets the same certificate: the user is told what is wrong with it.
        const std::string detail = why[0] ? why : lib().easy_strerror(rc);
        const auto has = [&](const char* word) { return detail.find(word) != std::string::npos; };
        RequestRefused::Why cause = RequestRefused::Why::CertificateRefused;
        // The cause is read from the words of the error, and the order decides: a text with both
        // "expired" and "verify" gives CertificateExpired. A CA file that cannot be used keeps the
        // general CertificateRefused.
        if (rc == CURLE_PEER_FAILED_VERIFICATION) {
            if (has("host name") || has("subject name") || has("does not match"))
                cause = RequestRefused::Why::CertificateOtherHost;
            else if (has("expired"))
                cause = RequestRefused::Why::CertificateExpired;
            else if (has("self-signed") || has("self signed") || has("issuer") ||
                     has("unknown ca") || has("verify"))
                cause = RequestRefused::Why::CertificateUnknownAuthority;
        }
        throw RequestRefused(cause, "the data service's certificate is not trusted: " + detail);
    }
    if (rc != CURLE_OK)
        throw TransportError(std::string("the data service does not answer: ") +
                             lib().easy_strerror(rc));
    // Asked again rather than taken from the sink, whose status is still -1 when the reply had no
    // body.
    long status = 0;
    lib().easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status == 400 || status == 413) {
        // The same request would be refused the same way on every attempt.
        if (status == 413)
            throw RequestRefused(RequestRefused::Why::TooLarge,
                                 "the request is larger than the data service accepts");
        const std::string said = sink.other.substr(0, 200);
        // The service names a request of another wire version as such.
        const bool otherRelease = said.find("version") != std::string::npos;
        throw RequestRefused(otherRelease ? RequestRefused::Why::OtherRelease
                                          : RequestRefused::Why::Unreadable,
                             "the data service cannot read the request: " + said);
    }
    if (status == 404) {
        // A service of an older wire version has no such path; neither would it on the next try.
        throw RequestRefused(RequestRefused::Why::OtherRelease,
                             "the data service does not offer version " +
                                 std::to_string(kRemoteWireVersion) +
                                 " of the calls (it is older than this program, or not a Quorvane "
                                 "data service): the program and the service must be of the same "
                                 "release");
    }
    if (status != 200)
        throw TransportError("the data service answered HTTP " + std::to_string(status));
    // HTTP 200 alone is not enough: finish() throws when the body was empty or stopped before its
    // end section.
    RemoteResponse response;
    try {
        response = sink.answer.finish();
    } catch (const MalformedWire& e) {
        throw TransportError(std::string("the data service's reply is not an answer: ") + e.what());
    }
    if (response.operation != op)
        throw TransportError("the data service answered another operation");
    elapsed = response.elapsedMSec;
    debugInfo = response.debugInfo;
    return response;
}

// This call has no place for the elapsed time or debug text, so both are dropped.
int RemoteDataServer::SumValues()
{
    int elapsed = -2;
    QString debug;
    return call(RemoteOperation::SumValues, {}, QString(), debug, elapsed).integerResult;
}

int RemoteDataServer::ExecuteSQL(const QString& strSQL, int& ElapsedMSec,
                                 const QString& ContactNumber, QString& DebugInfo)
{
    return call(RemoteOperation::ExecuteSQL, {strSQL}, ContactNumber, DebugInfo, ElapsedMSec)
        .integerResult;
}

QString RemoteDataServer::GetNextTransactionNumber(const QString& strParms, int& ElapsedMSec,
                                                   const QString& ContactNumber, QString& DebugInfo)
{
    return call(RemoteOperation::GetNextTransactionNumber, {strParms}, ContactNumber, DebugInfo,
                ElapsedMSec)
        .textResult;
}

// The result is empty when the answer names no first recordset.
std::optional<Recordset> RemoteDataServer::ReturnRs(const QString& strSQL, int& ElapsedMSec,
                                                    const QString& ContactNumber,
                                                    QString& DebugInfo)
{
    return call(RemoteOperation::ReturnRs, {strSQL}, ContactNumber, DebugInfo, ElapsedMSec).rs1;
}

std::optional<Recordset> RemoteDataServer::ExecSQLReturnRs(const QString& execSQL,
                                                           const QString& rsetSQL, int& ElapsedMSec,
                                                           const QString& ContactNumber,
                                                           QString& DebugInfo)
{
    // The order of the envelopes tells the two apart: the statement to execute first, then the
    // query whose rows come back in slot 1.
    return call(RemoteOperation::ExecSQLReturnRs, {execSQL, rsetSQL}, ContactNumber, DebugInfo,
                ElapsedMSec)
        .rs1;
}

QDateTime RemoteDataServer::ReturnTwoRs(const QString& strSQL1, const QString& strSQL2,
                                        std::optional<Recordset>& RSet1,
                                        std::optional<Recordset>& RSet2, int& ElapsedMSec,
                                        const QString& ContactNumber, QString& DebugInfo)
{
    RemoteResponse r = call(RemoteOperation::ReturnTwoRs, {strSQL1, strSQL2}, ContactNumber,
                            DebugInfo, ElapsedMSec);
    // Both or neither, as the in-process call: after a failure the caller's values stay.
    if (r.rs1 && r.rs2) {
        RSet1 = std::move(r.rs1);
        RSet2 = std::move(r.rs2);
    }
    // An answer without a valid date-time is given to the caller as ZeroDateTime().
    return r.dateTimeResult.isValid() ? r.dateTimeResult : ZeroDateTime();
}

std::shared_ptr<DataServer> MakeRemoteDataServer(const QString& baseUrl)
{
    RemoteDataServer::Options o;
    o.baseUrl = baseUrl;
    return std::make_shared<RemoteDataServer>(o);
}

QString RemoteDataServiceUrl(const QString& serverName, const QString& serverAddressInfo,
                             const QStringList& hostedServers, bool dropPort, bool https)
{
    QString address = serverName;
    const qsizetype semi = serverAddressInfo.indexOf(QLatin1Char(';'));
    // For a hosted name, "x;srv:81;;" gives "srv:81", and "srv" when the port is dropped. Without
    // a ";" or for another name, the typed name is used as it is.
    if (semi >= 0 && hostedServers.contains(serverName, Qt::CaseInsensitive)) {
        address = serverAddressInfo.mid(semi + 1, 999);
        for (int i = 0; i < 2 && address.endsWith(QLatin1Char(';')); ++i)
            address.chop(1);
    }
    if (dropPort && address.contains(QLatin1Char(':')))
        address = address.left(address.indexOf(QLatin1Char(':')));
    return (https ? QStringLiteral("https://") : QStringLiteral("http://")) + address;
}

} // namespace quorvane::core
