// Fuzz target: untrusted picture bytes (PNG, JPEG, TIFF, told by their first bytes)
// through the image codec, as a downloaded icon arrives.
//
// Checked on every input: a decoded picture is within the size limits and carries
// exactly width x height RGBA pixels; a small one survives a PNG round trip unchanged.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "engine/services/ImageCodec.h"

namespace {
// Round trips cost an encode and a decode; small pictures are enough to find faults.
constexpr int kRoundTripPixels = 128 * 128;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const std::optional<engine::Image> picture = engine::decodeImage(data, size);
    if (!picture) return 0;
    FUZZ_CHECK(!picture->empty());
    FUZZ_CHECK(engine::imageSizeAllowed(picture->width, picture->height));
    FUZZ_CHECK(picture->pixels.size() == static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 4u);
    if (picture->width * picture->height > kRoundTripPixels) return 0;

    const auto png = engine::encodePng(*picture, true);
    FUZZ_CHECK(png.has_value());
    const std::optional<engine::Image> again = engine::decodeImage(*png);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->width == picture->width && again->height == picture->height);
    FUZZ_CHECK(again->pixels == picture->pixels);
    return 0;
}
