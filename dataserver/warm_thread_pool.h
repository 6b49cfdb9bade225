#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvane::dataserver
{

// The threads that serve the calls. A call goes to the thread that became idle last, not to
// the one idle longest: under a light load a few threads serve every call and keep their
// memory, caches and allocator warm, instead of each call meeting a thread whose pages have to
// be faulted in again. When every thread is busy the calls wait in order of arrival.
class WarmThreadPool
{
public:
    explicit WarmThreadPool(size_t threads);
    ~WarmThreadPool();
    WarmThreadPool(const WarmThreadPool&) = delete;
    WarmThreadPool& operator=(const WarmThreadPool&) = delete;

    void enqueue(std::function<void()> job);
    // Threads waiting for a job, none while jobs wait for a thread.
    size_t idleThreads();
    // Runs the jobs given so far, those waiting included, then ends the threads.
    void shutdown();

private:
    struct Worker {
        std::condition_variable wake;
        std::function<void()> job;
    };
    void run(Worker& worker);

    std::mutex mutex_;
    size_t threadCount_ = 0;
    std::condition_variable allIdle_;
    // Idle workers, the last one to become idle at the back.
    std::vector<Worker*> idle_;
    std::deque<std::function<void()>> waiting_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::vector<std::thread> threads_;
};

} // namespace quorvane::dataserver
