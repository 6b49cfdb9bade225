/*
 * Opens an IPv4 connection from a chosen loopback address and exchanges raw bytes over it. The
 * constructor does not throw on failure but leaves connected false, so a test looks at that before
 * it calls send() or answer().
 */
#include "core/testing/raw_socket.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quorvane::testing
{

RawSocket::RawSocket(int port, int from)
{
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // With from = 5 this is 0x7F000005, that is 127.0.0.5. The local port stays 0, so the system
    // picks one.
    local.sin_addr.s_addr = htonl((127u << 24) | std::uint32_t(from));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(std::uint16_t(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected = ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
}

RawSocket::~RawSocket()
{
    ::close(fd);
}

bool RawSocket::send(const std::string& bytes)
{
    // MSG_NOSIGNAL turns a write to a closed connection into false instead of a SIGPIPE that would
    // end the test.
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

std::string RawSocket::answer(int ms, const char* marker)
{
    std::string got;
    QElapsedTimer t;
    t.start();
    char buf[4096];
    // The marker is sought in everything received so far, so it is found even when split over two
    // reads.
    while (t.elapsed() < ms && (!marker || got.find(marker) == std::string::npos)) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(ms - t.elapsed())) <= 0)
            break;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        got.append(buf, size_t(n));
    }
    return got;
}

} // namespace quorvane::testing
