// The service's serving threads: calls one after another stay on a warm thread, every call
// given runs, and a stop runs the calls still waiting before the threads end.
#include "dataserver/warm_thread_pool.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <set>

using quorvane::dataserver::WarmThreadPool;

TEST(WarmThreadPool, CallsOneAfterAnotherStayOnAWarmThread)
{
    WarmThreadPool pool(8);
    std::set<std::thread::id> used;
    for (int i = 0; i < 20; ++i) {
        std::atomic<bool> done{false};
        std::thread::id id;
        pool.enqueue([&] {
            id = std::this_thread::get_id();
            done = true;
        });
        while (!done)
            std::this_thread::yield();
        used.insert(id);
        // Time for the thread to be idle again, as between two calls of a person.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One thread, or two when the machine was slow to put the first back.
    EXPECT_LE(used.size(), 2u);
}

TEST(WarmThreadPool, RunsEveryCallAndTheWaitingOnesBeforeStopping)
{
    std::atomic<int> ran{0};
    WarmThreadPool pool(2);
    for (int i = 0; i < 2; ++i)
        pool.enqueue([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ran.fetch_add(1);
        });
    // Every thread is busy: these wait.
    for (int i = 0; i < 500; ++i)
        pool.enqueue([&] { ran.fetch_add(1); });
    pool.shutdown();
    EXPECT_EQ(ran.load(), 502);
}

// The service decides from the idle threads whether a client may keep its connection: a pool
// just made counts every thread, not only those that happened to start already.
TEST(WarmThreadPool, AFreshPoolCountsEveryThreadIdle)
{
    for (int i = 0; i < 20; ++i) {
        WarmThreadPool pool(16);
        ASSERT_EQ(pool.idleThreads(), 16u);
    }
}
