#include "engine/services/PictureDecoder.h"

#include <algorithm>

namespace engine {

PictureDecoder& PictureDecoder::shared() {
    static PictureDecoder instance;
    return instance;
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        queuedBytes_ = 0;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

PictureFuture PictureDecoder::decode(std::vector<unsigned char> bytes) {
    auto wanted = std::make_shared<const char>(0);
    Job job{std::move(bytes), {}, wanted};
    PictureFuture future(job.result.get_future().share(), std::move(wanted));
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (workers_.empty()) {
            const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
            const unsigned count = std::min(4u, cores - 1);
            for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
        }
        dropUnwanted();
        // One picture always fits, however large: the bound is on what waits behind it.
        queued = jobs_.empty() || (jobs_.size() < kMaxQueuedJobs && queuedBytes_ + job.bytes.size() <= kMaxQueuedBytes);
        if (queued) {
            queuedBytes_ += job.bytes.size();
            jobs_.push_back(std::move(job));
        }
    }
    if (queued) {
        wake_.notify_one();
        return future;
    }
    job.result.set_value(decodePicture(job.bytes.data(), job.bytes.size()));
    std::lock_guard<std::mutex> lock(mutex_);
    ++decoded_;
    return future;
}

void PictureDecoder::dropUnwanted() {
    const auto unwanted = [](const Job& job) { return job.wanted.expired(); };
    for (const Job& job : jobs_)
        if (unwanted(job)) queuedBytes_ -= job.bytes.size();
    const auto kept = std::remove_if(jobs_.begin(), jobs_.end(), unwanted);
    givenUp_ += static_cast<std::size_t>(jobs_.end() - kept);
    jobs_.erase(kept, jobs_.end());
}

PictureDecoder::Counts PictureDecoder::counts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return Counts{jobs_.size(), queuedBytes_, decoded_, givenUp_};
}

void PictureDecoder::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            queuedBytes_ -= job.bytes.size();
            if (job.wanted.expired()) {
                ++givenUp_;
                continue;
            }
        }
        job.result.set_value(decodePicture(job.bytes.data(), job.bytes.size()));
        std::lock_guard<std::mutex> lock(mutex_);
        ++decoded_;
    }
}

}  // namespace engine
