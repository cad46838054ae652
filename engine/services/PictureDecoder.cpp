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
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

PictureFuture PictureDecoder::decode(std::vector<unsigned char> bytes) {
    Job job{std::move(bytes), {}};
    PictureFuture future = job.result.get_future().share();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (workers_.empty()) {
            const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
            const unsigned count = std::min(4u, cores - 1);
            for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
        }
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return future;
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
        }
        job.result.set_value(decodePicture(job.bytes.data(), job.bytes.size()));
    }
}

}  // namespace engine
