#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace quorvane::followups
{

// The fields of one mail as the web mail relay takes them.
struct RelayMail {
    QString to;
    QString subject;
    QString body;
    QString from;
    QString toUrl;
    QString fromUrl;
};

// The web mail relay named by MailRelayPageUrl: one HTTP GET per mail, its fields in the query
// string; the answer's body is not read. Every exchange is bounded in time, and sending runs
// away from the window so that a relay that is slow or down never holds a save.
class MailRelay
{
public:
    struct Limits {
        int connectMs = 5000;
        int totalMs = 10000;
    };
    // Tests shorten the bounds.
    static void SetLimits(const Limits& limits);
    static Limits CurrentLimits();

    // A value as the relay expects it: line ends, blank, "%", "&", "+" and "@" escaped (and "#",
    // which would otherwise end the query string).
    static QString Encode(const QString& value);
    // The page's address, then "?EmailTo=" and the other five keys in their order.
    static QString RequestUrl(const QString& pageUrl, const RelayMail& mail);
    // The addresses of a member's notice entry: the pieces between ";", trimmed, blanks left out.
    static QStringList NoticeAddresses(const QString& entry);

    // Sends one request and waits for its answer within the bounds; true when the relay took
    // it (a success answer, 200 to 299; a redirection is not followed and fails). error receives
    // why not.
    static bool Send(const QString& url, QString* error = nullptr);
    // Sends the requests one after another on a worker thread, then calls done with the count of
    // those that failed, on the receiver's thread (not at all when the receiver is gone).
    static void SendInBackground(const QStringList& urls, QObject* receiver,
                                 std::function<void(int failed)> done);
};

} // namespace quorvane::followups
