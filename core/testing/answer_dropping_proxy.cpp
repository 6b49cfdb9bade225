#include "core/testing/answer_dropping_proxy.h"

#include "core/data/pg_connection.h"
#include "core/data/remote_data_server.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <arpa/inet.h>
#include <cctype>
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
    std::string lower = buffer.substr(0, head);
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const size_t at = lower.find("content-length:");
    const size_t body = at == std::string::npos ? 0 : std::stoul(lower.substr(at + 15));
    return buffer.size() >= head + 4 + body ? head + 4 + body : 0;
}

} // namespace

AnswerDroppingProxy::AnswerDroppingProxy(int servicePort) : servicePort_(servicePort)
{
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 16);
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

AnswerDroppingProxy::~AnswerDroppingProxy()
{
    stop_ = true;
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
    char buf[65536];
    bool open = true;
    while (open && !stop_) {
        pollfd p[2] = {{client, POLLIN, 0}, {service, POLLIN, 0}};
        if (::poll(p, 2, 50) <= 0)
            continue;
        if (p[0].revents) {
            const ssize_t n = ::read(client, buf, sizeof buf);
            open = n > 0 && ::write(service, buf, size_t(n)) == n;
        }
        if (open && p[1].revents) {
            const ssize_t n = ::read(service, buf, sizeof buf);
            open = n > 0;
            if (open)
                answer.append(buf, size_t(n));
            while (open && wholeAnswer(answer) > 0) {
                const size_t whole = wholeAnswer(answer);
                if (drop_ > 0) {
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
    service_.start();
    proxy_ = std::make_unique<AnswerDroppingProxy>(service_.port());
    session.ConnectionMode = QStringLiteral("NET");
    session.RequestPrefix = db.remotePrefix(service_.credential());
    core::RemoteDataServer::Options o;
    o.baseUrl = proxy_->url();
    o.connectTimeoutMs = 2000;
    session.dataServer = std::make_shared<core::RemoteDataServer>(o);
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
    core::PgConnection::loseAnswersAfterCommit(0);
}

void LostAnswers::loseTheNext()
{
    if (service_)
        service_->proxy().dropNext(1);
    else
        core::PgConnection::loseAnswersAfterCommit(1);
}

int LostAnswers::lost() const
{
    return service_ ? service_->proxy().dropped() : 0;
}

} // namespace quorvane::testing
