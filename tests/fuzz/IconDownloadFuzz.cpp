// Fuzz target: a downloaded icon's bytes as the HTTP worker handles them: decoded (PNG,
// JPEG or TIFF, told by their first bytes), fitted to the largest place the screens show
// an icon, and encoded as the PNG without alpha that is saved.
//
// Checked on every input: the fitted picture fits the box with whole RGBA rows, a picture
// that already fit keeps its size, a bigger one keeps its proportions and fills the box
// on one side, and the saved PNG decodes back to the fitted size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzCheck.h"
#include "engine/services/ImageCodec.h"
#include "service/IconPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    std::optional<engine::Image> picture = engine::decodeImage(data, size);
    if (!picture) return 0;
    const long long width = picture->width;
    const long long height = picture->height;
    const engine::Image icon = IconPicture::fitted(std::move(*picture));

    FUZZ_CHECK(!icon.empty());
    FUZZ_CHECK(icon.width <= IconPicture::kMaxWidth && icon.height <= IconPicture::kMaxHeight);
    FUZZ_CHECK(icon.pixels.size() == static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height) * 4u);
    if (width <= IconPicture::kMaxWidth && height <= IconPicture::kMaxHeight) {
        FUZZ_CHECK(icon.width == width && icon.height == height);
    } else {
        FUZZ_CHECK(icon.width == IconPicture::kMaxWidth || icon.height == IconPicture::kMaxHeight);
        // Proportions within the rounding of one pixel on either side.
        FUZZ_CHECK(std::llabs(icon.width * height - icon.height * width) <= width + height);
    }

    const auto png = engine::encodePng(icon, false);
    FUZZ_CHECK(png.has_value());
    const std::optional<engine::Image> saved = engine::decodeImage(*png);
    FUZZ_CHECK(saved.has_value());
    FUZZ_CHECK(saved->width == icon.width && saved->height == icon.height);
    return 0;
}
