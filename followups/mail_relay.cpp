/*
 * Sends mail by calling a relay page over HTTP, with the whole message in the query string.
 * NoticeAddresses splits the recipients, RequestUrl builds one address per mail, and Send performs
 * a blocking request. SendInBackground runs a list of such requests on its own thread and reports
 * the number of failures to the application's thread. The time limits are shared by all threads
 * and guarded by a mutex.
 */
#include "followups/mail_relay.h"

#include "core/values/curl_api.h"
#include "core/values/shell_services.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <mutex>

namespace quorvane::followups
{

namespace
{
// A static inside a function is built on first use, and C++ makes that first use thread-safe.
std::mutex& limitsMutex()
{
    static std::mutex m;
    return m;
}
MailRelay::Limits& limitsValue()
{
    static MailRelay::Limits l;
    return l;
}
// Reporting all bytes as handled lets the transfer go on; a smaller count makes libcurl stop with
// a write error. Without a callback the answer's body would go to standard output.
size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}
} // namespace

void MailRelay::SetLimits(const Limits& limits)
{
    std::lock_guard lock(limitsMutex());
    limitsValue() = limits;
}

MailRelay::Limits MailRelay::CurrentLimits()
{
    std::lock_guard lock(limitsMutex());
    // Returns a copy made under the lock, so a request keeps the same limits even if SetLimits
    // runs meanwhile.
    return limitsValue();
}

QString MailRelay::Encode(const QString& value)
{
    QString out = core::UrlEncode(value);
    // A bare "#" would start the URL's fragment, and the rest of the query would not reach the
    // server.
    out.replace(QLatin1Char('#'), QStringLiteral("%23"));
    return out;
}

QString MailRelay::RequestUrl(const QString& pageUrl, const RelayMail& m)
{
    return pageUrl + QStringLiteral("?EmailTo=") + Encode(m.to) + QStringLiteral("&EmailSubject=") +
           Encode(m.subject) + QStringLiteral("&EmailBody=") + Encode(m.body) +
           QStringLiteral("&EmailFrom=") + Encode(m.from) + QStringLiteral("&EmailToURL=") +
           Encode(m.toUrl) + QStringLiteral("&EmailFromURL=") + Encode(m.fromUrl);
}

QStringList MailRelay::NoticeAddresses(const QString& entry)
{
    QStringList out;
    QString rest = entry;
    // Each round takes the text before the first ";" and keeps at most 999 characters after it.
    while (true) {
        const int semi = rest.indexOf(QLatin1Char(';'));
        const QString piece = (semi < 0 ? rest : rest.left(semi)).trimmed();
        if (!piece.isEmpty())
            out << piece;
        if (semi < 0)
            break;
        // Each round drops at least one ";", so the loop ends. "a; b;;" gives "a" and "b", as
        // empty pieces are skipped.
        rest = rest.mid(semi + 1).trimmed().left(999);
    }
    return out;
}

bool MailRelay::Send(const QString& url, QString* error)
{
    QString why;
    const core::CurlApi* lib = core::Curl(&why);
    // A null handle has two causes, told apart below by lib: the library did not load, or it gave
    // no handle.
    CURL* curl = lib ? lib->easy_init() : nullptr;
    if (!curl) {
        if (error)
            *error = lib ? QStringLiteral("no HTTP client") : why;
        return false;
    }
    const Limits limits = CurrentLimits();
    const QByteArray address = url.toUtf8();
    lib->easy_setopt(curl, CURLOPT_URL, address.constData());
    lib->easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which is needed because Send runs on
    // worker threads.
    lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The option function is variadic and reads a long here, so the casts are required.
    lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectMs));
    lib->easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(limits.totalMs));
    lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    const CURLcode rc = lib->easy_perform(curl);
    long status = 0;
    // The status must be read before the cleanup frees the handle.
    lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    lib->easy_cleanup(curl);
    if (rc != CURLE_OK) {
        if (error)
            *error = QString::fromUtf8(lib->easy_strerror(rc));
        return false;
    }
    // Only a success answer took the mail: a redirection (not followed) or any other status
    // leaves it undelivered.
    if (status < 200 || status > 299) {
        if (error)
            *error = QStringLiteral("HTTP %1").arg(status);
        return false;
    }
    return true;
}

void MailRelay::SendInBackground(const QStringList& urls, QObject* receiver,
                                 std::function<void(int failed)> done)
{
    QPointer<QObject> target(receiver);
    QThread* worker = QThread::create([urls, target, done] {
        int failed = 0;
        for (const QString& url : urls) {
            // Requests go one after another, and a failure is counted without stopping the rest.
            // Its error text is not kept.
            if (!Send(url))
                ++failed;
        }
        if (done)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [target, done, failed] {
                    // Tested when the queued call runs, not when the work ends: if the receiver
                    // was deleted in between, or was null from the start, the report is dropped.
                    if (target)
                        done(failed);
                },
                Qt::QueuedConnection);
    });
    // The thread object has no other owner, so it deletes itself once finished; connecting before
    // the start ensures the signal is not missed.
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

} // namespace quorvane::followups
