// A queue of jobs and the worker threads that run them: the one loop the services that
// work off the main thread share (the HTTP client's transfers, the picture decoder's
// pictures). A worker waits for a job, takes the oldest, runs it, and goes back for the
// next; what a job's result is and where it goes (a main-thread post, a promise) is the
// owner's, in its run function.
//
// The owner decides what may wait: submit() and locked() hand it the queue under the
// queue's mutex, which also guards whatever counts the owner keeps beside it (a bound on
// what waits, jobs given up). The take function, when given, sees each job as a worker
// takes it, still under the mutex, and may give it up (false: the job is not run).
//
// The workers start with the first submit() (count given at construction) and stop in
// stop() or the destructor: jobs still waiting are dropped unrun, a job being run is
// finished first (an owner whose jobs can be long gives them a way to end early). Stop
// the queue before anything its run function reaches is destroyed. submit() and
// locked() may be called from any thread; run and take are called on the workers.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

template <typename Job>
class WorkerQueue {
public:
    using Run = std::function<void(Job&)>;
    using Take = std::function<bool(Job&)>;

    WorkerQueue(unsigned workers, Run run, Take take = {})
        : workerCount_(workers ? workers : 1), run_(std::move(run)), take_(std::move(take)) {}
    ~WorkerQueue() { stop(); }
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    // Calls admit(jobs) with the mutex held; it appends what may wait and returns whether
    // it did, and then a worker is woken. The workers start on the first call.
    template <typename Admit>
    bool submit(Admit&& admit) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (workers_.empty() && !stopping_)
                for (unsigned i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { work(); });
            if (!admit(jobs_)) return false;
        }
        wake_.notify_one();
        return true;
    }

    // Calls read(jobs) with the mutex held and returns what it returns: for the owner's
    // counts, which the same mutex guards.
    template <typename Read>
    decltype(auto) locked(Read&& read) {
        std::lock_guard<std::mutex> lock(mutex_);
        return read(jobs_);
    }
    template <typename Read>
    decltype(auto) locked(Read&& read) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return read(static_cast<const std::deque<Job>&>(jobs_));
    }

    // Drops the jobs waiting, lets the ones running finish, and joins the workers.
    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        for (std::thread& worker : workers_)
            if (worker.joinable()) worker.join();
        workers_.clear();
    }

private:
    void work() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                if (take_ && !take_(job)) continue;
            }
            run_(job);
        }
    }

    const unsigned workerCount_;
    const Run run_;
    const Take take_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace engine
