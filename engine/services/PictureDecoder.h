// Decodes pictures on worker threads, so a scene that asks for many pictures at once does
// not stall its frame: the bytes go in, a shared future of the decoded picture comes out
// at once (nullopt when the bytes are not a picture we decode), and whoever needs the
// pixels first waits for what is left of the work.
//
// A few workers (one less than the cores, at most four) start with the first picture and
// stop when the process ends; pictures still queued then are abandoned (their futures
// report a broken promise). The workers touch nothing but the bytes they were given and
// the picture they make. decode() may be called from any thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/services/ImageCodec.h"

namespace engine {

class PictureDecoder {
public:
    static PictureDecoder& shared();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    PictureFuture decode(std::vector<unsigned char> bytes);

private:
    PictureDecoder() = default;
    void work();

    struct Job {
        std::vector<unsigned char> bytes;
        std::promise<std::optional<DecodedPicture>> result;
    };
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace engine
