/*
 * Turns file bytes into a future picture, through a bounded queue or, when that refuses, on the
 * calling thread. A queued job passes take() and then run(), and take() drops it if no future is
 * left. The counters are shared by callers and workers and are touched under the queue's mutex.
 */
#include "engine/services/PictureDecoder.h"

#include <algorithm>
#include <thread>

namespace engine {

PictureDecoder& PictureDecoder::shared() {
    static PictureDecoder instance;
    return instance;
}

PictureDecoder::~PictureDecoder() {
    queue_.stop();
    queue_.locked([this](const std::deque<Job>&) { queuedBytes_ = 0; });
}

// hardware_concurrency() may answer 0, which still gives one worker; 4 cores give three, 8 give
// four.
unsigned PictureDecoder::workerCount() {
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    return std::min(4u, cores - 1);
}

PictureFuture PictureDecoder::decode(std::vector<unsigned char> bytes) {
    // The job keeps only a weak reference to this token and the future takes the strong one, so an
    // expired token means nobody can ask for the result.
    auto wanted = std::make_shared<const char>(0);
    Job job{std::move(bytes), {}, wanted};
    PictureFuture future(job.result.get_future().share(), std::move(wanted));
    const bool queued = queue_.submit([this, &job](std::deque<Job>& jobs) {
        dropUnwanted(jobs);
        // One picture always fits, however large: the bound is on what waits behind it.
        const bool fits =
            jobs.empty() || (jobs.size() < kMaxQueuedJobs && queuedBytes_ + job.bytes.size() <= kMaxQueuedBytes);
        if (fits) {
            // Counted before the move, which takes the bytes out of the job. A job that does not
            // fit is not moved, so it can still be decoded below.
            queuedBytes_ += job.bytes.size();
            jobs.push_back(std::move(job));
        }
        return fits;
    });
    if (queued) return future;
    job.result.set_value(decodePicture(job.bytes.data(), job.bytes.size()));
    queue_.locked([this](const std::deque<Job>&) { ++decoded_; });
    return future;
}

void PictureDecoder::dropUnwanted(std::deque<Job>& jobs) {
    const auto unwanted = [](const Job& job) { return job.wanted.expired(); };
    for (const Job& job : jobs)
        if (unwanted(job)) queuedBytes_ -= job.bytes.size();
    const auto kept = std::remove_if(jobs.begin(), jobs.end(), unwanted);
    givenUp_ += static_cast<std::size_t>(jobs.end() - kept);
    jobs.erase(kept, jobs.end());
}

PictureDecoder::Counts PictureDecoder::counts() const {
    return queue_.locked([this](const std::deque<Job>& jobs) {
        return Counts{jobs.size(), queuedBytes_, decoded_, givenUp_};
    });
}

// The bytes stop counting as queued either way, since the job has left the queue whether or not it
// gets decoded.
bool PictureDecoder::take(Job& job) {
    queuedBytes_ -= job.bytes.size();
    if (!job.wanted.expired()) return true;
    ++givenUp_;
    return false;
}

void PictureDecoder::run(Job& job) {
    // The future is ready before the count rises, so counts() read straight after a wait may not
    // include this picture yet.
    job.result.set_value(decodePicture(job.bytes.data(), job.bytes.size()));
    queue_.locked([this](const std::deque<Job>&) { ++decoded_; });
}

}  // namespace engine
