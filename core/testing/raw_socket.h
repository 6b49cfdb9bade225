#pragma once

#include <string>

namespace quorvane::testing
{

// A plain TCP connection to a service on 127.0.0.1, for tests of clients that do not speak as
// a client should: from the loopback address 127.0.0.<from>, so that one machine stands for many
// clients.
class RawSocket
{
public:
    explicit RawSocket(int port, int from = 1);
    ~RawSocket();
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    bool send(const std::string& bytes);
    // What the service sends within ms: up to its close, or once what came holds marker.
    std::string answer(int ms, const char* marker = nullptr);

    int fd = -1;
    bool connected = false;
};

} // namespace quorvane::testing
