// The worker loop the services share: one worker runs the jobs in the order submitted;
// several run at once; a job the take function refuses is never run; and stopping drops
// what waits while the job being run finishes.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/WorkerQueue.h"

using namespace engine;

namespace {

// Jobs that record that they ran and, while held, wait to be let go.
class Gate {
public:
    void run(int job) {
        std::unique_lock<std::mutex> lock(mutex_);
        started_.push_back(job);
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        finished_.push_back(job);
        changed_.notify_all();
    }
    void waitForStarted(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return started_.size() >= count; });
    }
    void waitForFinished(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return finished_.size() >= count; });
    }
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    std::vector<int> finished() {
        std::lock_guard<std::mutex> lock(mutex_);
        return finished_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> started_;
    std::vector<int> finished_;
    bool open_ = false;
};

void submitAll(WorkerQueue<int>& queue, const std::vector<int>& jobs) {
    for (int job : jobs)
        queue.submit([job](std::deque<int>& waiting) {
            waiting.push_back(job);
            return true;
        });
}

TEST(WorkerQueue, OneWorkerRunsTheJobsInTheOrderSubmitted) {
    Gate gate;
    gate.open();
    WorkerQueue<int> queue(1, [&](int& job) { gate.run(job); });
    const std::vector<int> jobs = {5, 1, 4, 2, 3};
    submitAll(queue, jobs);
    gate.waitForFinished(jobs.size());
    EXPECT_EQ(gate.finished(), jobs);
}

TEST(WorkerQueue, SeveralWorkersRunJobsAtOnce) {
    Gate gate;
    WorkerQueue<int> queue(3, [&](int& job) { gate.run(job); });
    submitAll(queue, {1, 2, 3});
    gate.waitForStarted(3);  // all three held at once: only three workers can be
    gate.open();
    gate.waitForFinished(3);
}

TEST(WorkerQueue, AJobTheTakeRefusesIsNotRunAndARefusedAdmissionWakesNoOne) {
    Gate gate;
    gate.open();
    WorkerQueue<int> queue(
        1, [&](int& job) { gate.run(job); }, [](int& job) { return job % 2 == 0; });
    submitAll(queue, {1, 2, 3, 4});
    EXPECT_FALSE(queue.submit([](std::deque<int>&) { return false; }));
    submitAll(queue, {6});
    gate.waitForFinished(3);
    EXPECT_EQ(gate.finished(), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(queue.locked([](const std::deque<int>& waiting) { return waiting.size(); }), 0u);
}

TEST(WorkerQueue, StoppingDropsTheWaitingJobsAndFinishesTheOneRunning) {
    Gate gate;
    WorkerQueue<int> queue(1, [&](int& job) { gate.run(job); });
    submitAll(queue, {1, 2, 3});
    gate.waitForStarted(1);
    std::thread stopper([&] { queue.stop(); });
    // The stop has dropped the waiting jobs once nothing waits; then the running job goes on.
    while (queue.locked([](const std::deque<int>& waiting) { return waiting.size(); }) != 0) std::this_thread::yield();
    gate.open();
    stopper.join();
    EXPECT_EQ(gate.finished(), (std::vector<int>{1}));
}

}  // namespace
