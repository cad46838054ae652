// Decodes pictures on worker threads, so a scene that asks for many pictures at once does
// not stall its frame: the bytes go in, a shared future of the decoded picture comes out
// at once (nullopt when the bytes are not a picture we decode), and whoever needs the
// pixels first waits for what is left of the work.
//
// A few workers (one less than the cores, at most four) start with the first picture and
// stop when the process ends; pictures still queued then are abandoned (their futures
// report a broken promise). The workers touch nothing but the bytes they were given and
// the picture they make. decode() may be called from any thread.
//
// The queue is bounded: a picture whose every future copy is gone (its texture went with
// the scene that asked for it) leaves the queue undecoded, and at most kMaxQueuedJobs
// pictures holding kMaxQueuedBytes of file bytes wait at once. A picture asked for while
// the queue is full is decoded by the caller there and then: a flood of scenes slows down
// its own frames instead of piling up memory and work nobody will look at.
#pragma once

#include <cstddef>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "engine/services/ImageCodec.h"
#include "engine/services/WorkerQueue.h"

namespace engine {

class PictureDecoder {
public:
    static constexpr std::size_t kMaxQueuedJobs = 64;
    static constexpr std::size_t kMaxQueuedBytes = 16u * 1024u * 1024u;

    static PictureDecoder& shared();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    PictureFuture decode(std::vector<unsigned char> bytes);

    struct Counts {
        std::size_t queued = 0;       // waiting now
        std::size_t queuedBytes = 0;  // their file bytes
        std::size_t decoded = 0;      // over the process, by workers or callers
        std::size_t givenUp = 0;      // left undecoded, nobody wanting them
    };
    Counts counts() const;

private:
    struct Job {
        std::vector<unsigned char> bytes;
        std::promise<PictureFuture::Pixels> result;
        std::weak_ptr<const void> wanted;
    };

    PictureDecoder() = default;
    static unsigned workerCount();
    // As a worker takes a job off the queue (queue mutex held): false when nobody wants it.
    bool take(Job& job);
    void run(Job& job);
    // Takes the pictures nobody wants any more off the queue (queue mutex held).
    void dropUnwanted(std::deque<Job>& jobs);

    // Guarded by the queue's mutex (queue_.locked()).
    std::size_t queuedBytes_ = 0;
    std::size_t decoded_ = 0;
    std::size_t givenUp_ = 0;
    // Last, so that its workers stop before the counts they update go.
    WorkerQueue<Job> queue_{workerCount(), [this](Job& job) { run(job); }, [this](Job& job) { return take(job); }};
};

}  // namespace engine
