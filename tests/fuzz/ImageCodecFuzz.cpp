// Fuzz target: untrusted picture bytes (PNG, JPEG, TIFF, told by their first bytes)
// through the image codec, as a downloaded icon arrives.
//
// Checked on every input: a decoded picture is within the size limits and carries
// exactly width x height RGBA pixels; the decoding straight into drawn (premultiplied)
// words, which the texture cache uses, agrees with it pixel for pixel, and a PNG header's
// announced size is the decoded one; a small picture survives a PNG round trip unchanged.
#include <cstddef>
#include <cstdint>

#include <vector>
#include "FuzzCheck.h"

#include "engine/base/PixelFormat.h"
#include "engine/services/ImageCodec.h"

namespace {
// Round trips cost an encode and a decode; small pictures are enough to find faults.
constexpr int kRoundTripPixels = 128 * 128;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const std::optional<engine::Image> picture = engine::decodeImage(data, size);
    const std::optional<engine::DecodedPicture> drawn = engine::decodePicture(data, size);
    FUZZ_CHECK(picture.has_value() == drawn.has_value());
    if (!picture) return 0;
    FUZZ_CHECK(!picture->empty());
    FUZZ_CHECK(engine::imageSizeAllowed(picture->width, picture->height));
    FUZZ_CHECK(picture->pixels.size() == static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 4u);
    FUZZ_CHECK(drawn->width == picture->width && drawn->height == picture->height);
    std::vector<std::uint32_t> expected(drawn->pixels.size());
    const bool opaque = engine::premultiplyRgba(picture->pixels.data(), expected.data(), expected.size());
    FUZZ_CHECK(drawn->pixels == expected && drawn->opaque == opaque);
    int width = 0, height = 0;
    if (engine::readPngSize(data, size, width, height)) {
        FUZZ_CHECK(width == picture->width && height == picture->height);
    }
    if (picture->width * picture->height > kRoundTripPixels) return 0;

    const auto png = engine::encodePng(*picture, true);
    FUZZ_CHECK(png.has_value());
    const std::optional<engine::Image> again = engine::decodeImage(*png);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->width == picture->width && again->height == picture->height);
    FUZZ_CHECK(again->pixels == picture->pixels);
    return 0;
}
