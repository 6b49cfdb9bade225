/*
 * Relays HTTP over the loopback address and throws away chosen answers once they have arrived
 * whole, so the caller sees a broken connection although the service has done the work. An
 * acceptor thread starts one thread per connection; these share the drop counters, and a mutex
 * guards the choice of writing calls. ServiceBehindProxy leads a session through such a proxy and
 * puts its former settings back when destroyed. LostAnswers picks between that and the loss built
 * into PgConnection, so a test can run the same way over both.
 */
#include "core/testing/answer_dropping_proxy.h"

#include "core/data/pg_connection.h"
#include "core/data/remote_data_server.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <arpa/inet.h>
#include <cctype>
#include <deque>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace quorvane::testing
{

namespace
{

// The length of the first whole answer in buffer, or 0 while it is still arriving.
size_t wholeAnswer(const std::string& buffer)
{
    const size_t head = buffer.find("\r\n\r\n");
    if (head == std::string::npos)
        return 0;
    // Header names may come in any case, so a lowered copy of the head is searched; offsets into
    // buffer stay the same.
    std::string lower = buffer.substr(0, head);
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("transfer-encoding: chunked") != std::string::npos) {
        // Chunks, each a hexadecimal size line and its bytes, up to the empty last one.
        size_t at = head + 4;
        // Example, counted from the body's start: for "5\r\nhello\r\n0\r\n\r\n" the first size
        // line ends at 1 and next is 1+2+5+2 = 10; the zero chunk's line ends at 11 and the answer
        // at 15.
        for (;;) {
            const size_t line = buffer.find("\r\n", at);
            if (line == std::string::npos)
                return 0;
            const size_t size = std::stoul(buffer.substr(at, line - at), nullptr, 16);
            const size_t next = line + 2 + size + 2;
            if (buffer.size() < next)
                return 0;
            if (size == 0)
                return next;
            at = next;
        }
    }
    // Without a length header the message ends with its head. 15 is the length of
    // "content-length:", and stoul skips the blank after it.
    const size_t at = lower.find("content-length:");
    const size_t body = at == std::string::npos ? 0 : std::stoul(lower.substr(at + 15));
    return buffer.size() >= head + 4 + body ? head + 4 + body : 0;
}

// The path of the first whole request in buffer, which is taken out of it; empty while it is
// still arriving.
std::string takeRequest(std::string& buffer)
{
    // Requests are framed like answers, so the same measure serves both. Only the first request is
    // erased; the start of a following one stays in buffer.
    const size_t whole = wholeAnswer(buffer);
    if (whole == 0)
        return {};
    const size_t space = buffer.find(' ');
    const size_t end = buffer.find(' ', space + 1);
    std::string path = buffer.substr(space + 1, end - space - 1);
    buffer.erase(0, whole);
    return path;
}

} // namespace

bool AnswerDroppingProxy::drops(const std::string& path)
{
    const std::lock_guard lock(mutex_);
    if (!writesOnly_)
        return true;
    const bool writes = path.find("/ExecuteSQL") != std::string::npos ||
                        path.find("/ExecSQLReturnRs") != std::string::npos ||
                        path.find("/GetNextTransactionNumber") != std::string::npos;
    if (!writes)
        return false;
    // Asking uses up a pass, so this must be called once per answer. With writesToPass_ at 1 the
    // first writing call is let through and the second dropped; reads do not count.
    if (writesToPass_ > 0) {
        --writesToPass_;
        return false;
    }
    return true;
}

AnswerDroppingProxy::AnswerDroppingProxy(int servicePort) : servicePort_(servicePort)
{
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    // The port is left at 0, so the system picks a free one, which getsockname then reads back for
    // url().
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 16);
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // Started in the body, when the socket listens and every member, links_ included, has been
    // constructed.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

AnswerDroppingProxy::~AnswerDroppingProxy()
{
    stop_ = true;
    // The acceptor is joined first because it alone appends to links_; after that the vector can
    // be walked without a lock.
    acceptor_.join();
    for (std::thread& t : links_)
        t.join();
    ::close(listen_);
}

QString AnswerDroppingProxy::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

void AnswerDroppingProxy::acceptLoop()
{
    while (!stop_) {
        pollfd p{listen_, POLLIN, 0};
        // Wakes every 50 ms to look at stop_, which bounds how long the destructor waits for this
        // thread.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int client = ::accept(listen_, nullptr, nullptr);
        if (client >= 0)
            links_.emplace_back([this, client] { pass(client); });
    }
}

void AnswerDroppingProxy::pass(int client)
{
    const int service = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(servicePort_));
    if (::connect(service, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(client);
        ::close(service);
        return;
    }
    std::string answer;
    // The requests passed on, and the paths of those not answered yet, in their order.
    std::string request;
    std::deque<std::string> paths;
    char buf[65536];
    bool open = true;
    while (open && !stop_) {
        pollfd p[2] = {{client, POLLIN, 0}, {service, POLLIN, 0}};
        if (::poll(p, 2, 50) <= 0)
            continue;
        if (p[0].revents) {
            const ssize_t n = ::read(client, buf, sizeof buf);
            // A read of 0 means the peer has closed; that, an error or a short write ends the
            // link.
            open = n > 0 && ::write(service, buf, size_t(n)) == n;
            if (open)
                request.append(buf, size_t(n));
            for (std::string path = takeRequest(request); !path.empty();
                 path = takeRequest(request))
                paths.push_back(std::move(path));
        }
        if (open && p[1].revents) {
            const ssize_t n = ::read(service, buf, sizeof buf);
            open = n > 0;
            if (open)
                answer.append(buf, size_t(n));
            while (open && wholeAnswer(answer) > 0) {
                const size_t whole = wholeAnswer(answer);
                std::string path;
                // HTTP/1.1 answers come in the order of the requests, so the oldest waiting path
                // belongs to this answer.
                if (!paths.empty()) {
                    path = std::move(paths.front());
                    paths.pop_front();
                }
                // drop_ is tested first, so that drops() does not use up a pass while nothing is
                // to be lost. No byte of the answer has gone to the client yet, and the count is
                // raised before the sockets close.
                if (drop_ > 0 && drops(path)) {
                    --drop_;
                    ++dropped_;
                    open = false;
                    break;
                }
                open = ::write(client, answer.data(), whole) == ssize_t(whole);
                answer.erase(0, whole);
            }
        }
    }
    ::close(client);
    ::close(service);
}

ServiceBehindProxy::ServiceBehindProxy(const TestDatabase& db, core::SessionState& session)
    : session_(session), service_(db.serviceSection()), asked_(std::make_shared<QStringList>()),
      mode_(session.ConnectionMode), prefix_(session.RequestPrefix), road_(session.dataServer)
{
    // The order matters: the service's port is known only after start(), and the proxy's url()
    // only once the proxy exists.
    service_.start();
    proxy_ = std::make_unique<AnswerDroppingProxy>(service_.port());
    session.ConnectionMode = QStringLiteral("NET");
    session.RequestPrefix = db.remotePrefix(service_.credential());
    core::RemoteDataServer::Options o;
    o.baseUrl = proxy_->url();
    o.connectTimeoutMs = 2000;
    session.dataServer = std::make_shared<core::RemoteDataServer>(o);
    // The handler holds its own share of the list, not a pointer to this object.
    core::SetMessageHandler([asked = asked_](const core::MessageRequest& r) {
        asked->append(r.text);
        // Yes, the Internet connection works; OK, try again.
        return r.text.contains(QLatin1String("still working")) ||
                       r.text.contains(QLatin1String("fonctionne encore"))
                   ? core::MsgAnswer::Yes
                   : core::MsgAnswer::Ok;
    });
}

ServiceBehindProxy::~ServiceBehindProxy()
{
    core::SetMessageHandler({});
    // The members are destroyed after this body in reverse order, so the proxy joins its threads
    // before the service process is ended.
    session_.dataServer = road_;
    session_.RequestPrefix = prefix_;
    session_.ConnectionMode = mode_;
}

std::string AnswerLossName(const ::testing::TestParamInfo<AnswerLoss>& info)
{
    return info.param == AnswerLoss::PostgresLink ? "ThePostgresLink" : "TheServicesAnswer";
}

LostAnswers::LostAnswers(AnswerLoss loss, const TestDatabase& db, core::SessionState& session)
{
    if (loss == AnswerLoss::ServiceAnswer)
        service_ = std::make_unique<ServiceBehindProxy>(db, session);
    else
        applies_ = db.engine() == TestEngine::Postgres;
}

LostAnswers::~LostAnswers()
{
    // The setting is static in PgConnection and would otherwise reach into the next test if this
    // one had not used it up.
    core::PgConnection::loseAnswersAfterCommit(0);
}

void LostAnswers::loseTheNext(int writesBefore)
{
    // The two calls take their arguments in opposite order: here the writes to pass come first,
    // below the number of answers to lose.
    if (service_)
        service_->proxy().dropWritesAfter(writesBefore, 1);
    else
        core::PgConnection::loseAnswersAfterCommit(1, writesBefore);
}

int LostAnswers::lost() const
{
    return service_ ? service_->proxy().dropped() : 0;
}

} // namespace quorvane::testing
