/*
 * Hands each job to a parked thread under one mutex: enqueue puts it in the slot of an idle
 * worker, or queues it when none is idle, and a worker empties that queue before it parks again.
 * The same mutex guards the idle list, the queue, the slots and the stop flag; the jobs themselves
 * run outside it.
 */
#include "dataserver/warm_thread_pool.h"

namespace quorvane::dataserver
{

WarmThreadPool::WarmThreadPool(size_t threads)
{
    if (threads == 0)
        threads = 1;
    threadCount_ = threads;
    workers_.reserve(threads);
    threads_.reserve(threads);
    for (size_t i = 0; i < threads; ++i) {
        workers_.push_back(std::make_unique<Worker>());
        Worker* w = workers_.back().get();
        threads_.emplace_back([this, w] { run(*w); });
    }
    // Ready when every thread waits for a job: a call that counts the idle threads right after
    // the start sees them all.
    std::unique_lock lock(mutex_);
    // The count is tested under the lock, so a notify sent before this wait begins is not missed.
    allIdle_.wait(lock, [&] { return idle_.size() == threads; });
}

WarmThreadPool::~WarmThreadPool()
{
    shutdown();
}

void WarmThreadPool::enqueue(std::function<void()> job)
{
    std::unique_lock lock(mutex_);
    if (idle_.empty()) {
        waiting_.push_back(std::move(job));
        return;
    }
    Worker* w = idle_.back();
    idle_.pop_back();
    // The worker has left the idle list before the lock is released, so no second call can
    // overwrite its slot.
    w->job = std::move(job);
    lock.unlock();
    w->wake.notify_one();
}

size_t WarmThreadPool::idleThreads()
{
    const std::lock_guard lock(mutex_);
    return idle_.size();
}

void WarmThreadPool::shutdown()
{
    {
        const std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        stopping_ = true;
    }
    for (const auto& w : workers_)
        w->wake.notify_one();
    for (std::thread& t : threads_)
        t.join();
}

void WarmThreadPool::run(Worker& worker)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        std::function<void()> job;
        // The queue is looked at before the stop flag, so a stop with 500 jobs waiting still runs
        // all 500.
        if (!waiting_.empty()) {
            job = std::move(waiting_.front());
            waiting_.pop_front();
        } else if (stopping_) {
            return;
        } else {
            idle_.push_back(&worker);
            if (idle_.size() == threadCount_)
                allIdle_.notify_all();
            worker.wake.wait(lock, [&] { return bool(worker.job) || stopping_; });
            if (!worker.job) {
                // Stopping, and nobody handed this worker a job.
                std::erase(idle_, &worker);
                continue;
            }
            job = std::move(worker.job);
            worker.job = nullptr;
        }
        lock.unlock();
        job();
        lock.lock();
    }
}

} // namespace quorvane::dataserver
