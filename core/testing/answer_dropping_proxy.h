#pragma once

#include "core/testing/data_service_process.h"

#include <QString>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace quorvane::core
{
class DataServer;
struct SessionState;
} // namespace quorvane::core

namespace quorvane::testing
{
class TestDatabase;

// Stands between the program and the service on 127.0.0.1. Each answer is taken in whole
// (the service has committed by then); the next `drop` answers are thrown away with the
// program's connection, as when the service dies before its answer leaves, the rest are passed on.
class AnswerDroppingProxy
{
public:
    explicit AnswerDroppingProxy(int servicePort);
    ~AnswerDroppingProxy();
    AnswerDroppingProxy(const AnswerDroppingProxy&) = delete;
    AnswerDroppingProxy& operator=(const AnswerDroppingProxy&) = delete;

    QString url() const;
    void dropNext(int n) { drop_ = n; }
    int dropped() const { return dropped_; }

private:
    void acceptLoop();
    void pass(int client);

    int servicePort_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> drop_{0};
    std::atomic<int> dropped_{0};
    std::thread acceptor_;
    std::vector<std::thread> links_;
};

// A session's data road moved, for one test, into "NET" mode through a data service of its own
// on the test's database, behind an AnswerDroppingProxy; the road it had comes back at the end.
// The connection-lost questions are answered as a person who goes on would answer them.
class ServiceBehindProxy
{
public:
    ServiceBehindProxy(const TestDatabase& db, core::SessionState& session);
    ~ServiceBehindProxy();
    ServiceBehindProxy(const ServiceBehindProxy&) = delete;
    ServiceBehindProxy& operator=(const ServiceBehindProxy&) = delete;

    AnswerDroppingProxy& proxy() { return *proxy_; }
    // The connection-lost questions asked so far.
    const QStringList& asked() const { return *asked_; }

private:
    core::SessionState& session_;
    DataServiceProcess service_;
    std::unique_ptr<AnswerDroppingProxy> proxy_;
    std::shared_ptr<QStringList> asked_;
    QString mode_;
    QString prefix_;
    std::shared_ptr<core::DataServer> road_;
};

} // namespace quorvane::testing
