#pragma once

#include "core/testing/data_service_process.h"
#include "core/values/session_state.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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
    void dropNext(int n)
    {
        {
            const std::lock_guard lock(mutex_);
            writesOnly_ = false;
        }
        drop_ = n;
    }
    // Passes the answers of the next `pass` writing calls (a batch, a command, a number
    // reservation), then drops the next `n` writing calls' answers; reads are passed on.
    void dropWritesAfter(int pass, int n)
    {
        {
            const std::lock_guard lock(mutex_);
            writesOnly_ = true;
            writesToPass_ = pass;
        }
        drop_ = n;
    }
    int dropped() const { return dropped_; }

private:
    void acceptLoop();
    void pass(int client);

    int servicePort_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    bool drops(const std::string& path);

    std::atomic<int> drop_{0};
    std::mutex mutex_;
    bool writesOnly_ = false;
    int writesToPass_ = 0;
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

// How a test loses the answer of a call whose commit was carried out: on the link to PostgreSQL
// right after its COMMIT ("LAN" mode), or as the data service's answer thrown away (either engine).
enum class AnswerLoss { PostgresLink, ServiceAnswer };
std::string AnswerLossName(const ::testing::TestParamInfo<AnswerLoss>& info);

// A test's way of losing answers, set up for the session: the link needs a PostgreSQL database
// (applies() is false elsewhere); the service's answer moves the session's road behind a proxy.
class LostAnswers
{
public:
    LostAnswers(AnswerLoss loss, const TestDatabase& db, core::SessionState& session);
    ~LostAnswers();
    LostAnswers(const LostAnswers&) = delete;
    LostAnswers& operator=(const LostAnswers&) = delete;

    bool applies() const { return applies_; }
    // The next writing call's commit after writesBefore others is carried out and its answer
    // lost (the others and every read are answered).
    void loseTheNext(int writesBefore = 0);
    // The answers the service's proxy threw away (those of the link are not counted).
    int lost() const;
    bool throughTheService() const { return service_ != nullptr; }

private:
    bool applies_ = true;
    std::unique_ptr<ServiceBehindProxy> service_;
};

// A fixture's tests run once for each way of losing an answer, on the global session; Fixture
// holds the test's database as `db`.
template <class Fixture>
class LostAnswerTest : public Fixture, public ::testing::WithParamInterface<AnswerLoss>
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        answers = std::make_unique<LostAnswers>(this->GetParam(), *this->db, core::Session());
        if (!answers->applies()) {
            GTEST_SKIP() << "the link to a PostgreSQL server";
        }
    }
    void TearDown() override
    {
        if (answers && answers->throughTheService()) {
            EXPECT_EQ(answers->lost(), 1);
        }
        answers.reset();
        Fixture::TearDown();
    }

    std::unique_ptr<LostAnswers> answers;
};

} // namespace quorvane::testing
