// A picture in the form the software renderer draws it: premultiplied 0xAARRGGBB words
// (engine/base/PixelFormat.h), rows from the top, with whether any texel lets something
// show through; and the shared future of one that a worker is still decoding (see
// engine/services/PictureDecoder.h). A plain value: copies copy the pixels; the future may
// be waited on from any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool opaque = false;  // no texel lets anything show through
};

// A picture a worker is decoding, shared by its copies. While no copy is left (whoever
// asked for it is gone), the decoder gives up the work if it has not begun yet.
class PictureFuture {
public:
    using Pixels = std::optional<DecodedPicture>;

    PictureFuture() = default;
    PictureFuture(std::shared_future<Pixels> pixels, std::shared_ptr<const void> wanted)
        : pixels_(std::move(pixels)), wanted_(std::move(wanted)) {}

    bool valid() const { return pixels_.valid(); }
    // The work is done: get() will not wait.
    bool ready() const { return pixels_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    // Waits for the work; nullopt when the bytes turned out not to be a picture that is
    // decoded. Throws std::future_error when the decoder abandoned it (at shutdown).
    const Pixels& get() const { return pixels_.get(); }

private:
    std::shared_future<Pixels> pixels_;
    std::shared_ptr<const void> wanted_;  // the decoder watches it expire
};

}  // namespace engine
