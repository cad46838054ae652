/*
 * Shrinks pictures to icon size by averaging blocks of pixels, and checks saved icon files before
 * use. A downloaded body is decoded and then goes through the scaler, which divides each axis into
 * spans and averages the source pixels where a column span and a row span meet. The file check
 * reads the size from the PNG header first and decodes only a file whose size fits. No state is
 * kept between calls.
 */
#include "service/IconPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/services/FileUtils.h"

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, chunk length, "IHDR", width and height.
constexpr std::size_t kPngSizeEnd = 24;

std::uint32_t bigEndian32(const unsigned char* p) {
    // Each byte is widened before its shift, because a plain int would overflow for a top byte of
    // 0x80 or more. The bytes 00 00 01 CD give 461.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

// Where each of `parts` equal spans of `length` source pixels starts; one entry more
// than parts, the last one `length`. With parts <= length every span holds a pixel.
std::vector<int> spans(int length, int parts) {
    // For 1024 pixels in 185 parts the starts run 0, 5, 11, so spans differ by at most one pixel.
    // They leave no gap or overlap, and the product is taken in 64 bits before the division.
    std::vector<int> starts(static_cast<std::size_t>(parts) + 1);
    for (int i = 0; i <= parts; ++i) {
        starts[static_cast<std::size_t>(i)] = static_cast<int>(static_cast<long long>(i) * length / parts);
    }
    return starts;
}

}  // namespace

engine::Image IconPicture::fitted(engine::Image picture) {
    // Returning an empty picture here also keeps a zero size out of the divisions below.
    if (picture.empty() || (picture.width <= kMaxWidth && picture.height <= kMaxHeight)) return picture;
    // The tighter axis decides: 1024 x 1024 gives min(0.450, 0.181), hence 185 x 185.
    const double scale = std::min(double(kMaxWidth) / picture.width, double(kMaxHeight) / picture.height);
    // The lower bound matters for very flat pictures: 8192 x 2 scales to a height of 0.11, which
    // rounds to 0 and is raised to 1.
    const int width = std::clamp(static_cast<int>(std::lround(picture.width * scale)), 1, kMaxWidth);
    const int height = std::clamp(static_cast<int>(std::lround(picture.height * scale)), 1, kMaxHeight);

    const std::vector<int> columns = spans(picture.width, width);
    const std::vector<int> rows = spans(picture.height, height);
    const std::size_t sourceStride = static_cast<std::size_t>(picture.width) * 4;
    engine::Image out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // One running total per output column and channel, reused for each output row, so it must be
    // cleared before the next row starts.
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        const int top = rows[static_cast<std::size_t>(y)];
        const int bottom = rows[static_cast<std::size_t>(y) + 1];
        for (int row = top; row < bottom; ++row) {
            const unsigned char* source = picture.pixels.data() + static_cast<std::size_t>(row) * sourceStride;
            for (int x = 0; x < width; ++x) {
                std::uint64_t* sum = &sums[static_cast<std::size_t>(x) * 4];
                for (int column = columns[static_cast<std::size_t>(x)];
                     column < columns[static_cast<std::size_t>(x) + 1]; ++column) {
                    const unsigned char* pixel = source + static_cast<std::size_t>(column) * 4;
                    sum[0] += pixel[0];
                    sum[1] += pixel[1];
                    sum[2] += pixel[2];
                    sum[3] += pixel[3];
                }
            }
        }
        unsigned char* target = out.pixels.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            // Never zero, since the scale is below 1 here and no axis gets more parts than it has
            // pixels.
            const std::uint64_t count = static_cast<std::uint64_t>(bottom - top) *
                                        static_cast<std::uint64_t>(columns[static_cast<std::size_t>(x) + 1] -
                                                                   columns[static_cast<std::size_t>(x)]);
            for (int channel = 0; channel < 4; ++channel) {
                // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives 2, not
                // 1.
                target[x * 4 + channel] =
                    static_cast<unsigned char>((sums[static_cast<std::size_t>(x) * 4 + channel] + count / 2) / count);
            }
        }
    }
    return out;
}

std::optional<engine::Image> IconPicture::fromDownload(const unsigned char* data, std::size_t size) {
    std::optional<engine::Image> picture = engine::decodeImage(data, size);
    if (!picture) return std::nullopt;
    return fitted(std::move(*picture));
}

bool IconPicture::isUsableFile(const std::string& path) {
    if (path.empty()) return false;
    const std::optional<std::vector<unsigned char>> bytes = engine::FileUtils::shared().getFileData(path);
    // The length check must come first, as the reads below reach up to byte 23.
    if (!bytes || bytes->size() < kPngSizeEnd) return false;
    const unsigned char* data = bytes->data();
    // IHDR sits at byte 12, after the 8-byte signature and the 4-byte chunk length.
    if (std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        return false;
    }
    const std::uint32_t width = bigEndian32(data + 16);
    const std::uint32_t height = bigEndian32(data + 20);
    if (width == 0 || height == 0 || width > std::uint32_t(kMaxWidth) || height > std::uint32_t(kMaxHeight)) {
        return false;
    }
    // A good header says nothing about the rest, so a file cut short is found only by decoding it.
    return engine::decodeImage(*bytes).has_value();
}
