// A picture in the form the software renderer draws it: premultiplied 0xAARRGGBB words
// (engine/base/PixelFormat.h), rows from the top, with whether any texel lets something
// show through; and the shared future of one that a worker is still decoding (see
// engine/services/PictureDecoder.h). A plain value: copies copy the pixels; the future may
// be waited on from any thread.
#pragma once

#include <cstdint>
#include <future>
#include <optional>
#include <vector>

namespace engine {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool opaque = false;  // no texel lets anything show through
};

// nullopt when the bytes turned out not to be a picture that is decoded.
using PictureFuture = std::shared_future<std::optional<DecodedPicture>>;

}  // namespace engine
