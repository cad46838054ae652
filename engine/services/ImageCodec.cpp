/*
 * Picks a decoder by a picture's first bytes and holds the steps the formats share. Decoding and
 * the PNG size reader both go through detectImageFormat(), so null or unrecognised data stops
 * there and reaches no decoder. A picture in drawn form comes either from the PNG decoder directly
 * or from a straight RGBA image that is premultiplied here in a second step.
 */
#include "engine/services/ImageCodec.h"

#include <cstring>

#include "engine/base/PixelFormat.h"
#include "engine/services/FileUtils.h"
#include "engine/services/ImageDecoders.h"

namespace engine {

ImageFormat detectImageFormat(const unsigned char* data, std::size_t size) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!data) return ImageFormat::Unknown;
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return ImageFormat::Png;
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return ImageFormat::Jpeg;
    // TIFF comes in both byte orders: after "II" the number 42 is stored low byte first, after
    // "MM" high byte first.
    if (size >= 4 && ((data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0) ||
                      (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42)))
        return ImageFormat::Tiff;
    return ImageFormat::Unknown;
}

std::optional<Image> decodeImage(const unsigned char* data, std::size_t size) {
    switch (detectImageFormat(data, size)) {
        case ImageFormat::Png: return detail::decodePng(data, size);
        case ImageFormat::Jpeg: return detail::decodeJpeg(data, size);
        case ImageFormat::Tiff: return detail::decodeTiff(data, size);
        case ImageFormat::Unknown: break;
    }
    return std::nullopt;
}

std::optional<DecodedPicture> decodePicture(const unsigned char* data, std::size_t size) {
    if (detectImageFormat(data, size) == ImageFormat::Png) return detail::decodePngPicture(data, size);
    std::optional<Image> image = decodeImage(data, size);
    if (!image) return std::nullopt;
    DecodedPicture picture;
    picture.width = image->width;
    picture.height = image->height;
    // One word per pixel, widened before multiplying: 100 by 50 gives 5000 words made from 20000
    // RGBA bytes.
    picture.pixels.resize(std::size_t(image->width) * std::size_t(image->height));
    picture.opaque = premultiplyRgba(image->pixels.data(), picture.pixels.data(), picture.pixels.size());
    return picture;
}

bool readPngSize(const unsigned char* data, std::size_t size, int& width, int& height) {
    // The signature, then the IHDR chunk: length 13, type, width and height big-endian.
    static const unsigned char kHeader[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // 24 bytes cover the signature (8), chunk length and type (8), width (4) and height (4), so
    // the reads below stay inside the data.
    if (detectImageFormat(data, size) != ImageFormat::Png || size < 24 || std::memcmp(data + 8, kHeader, 8) != 0)
        return false;
    // Bytes 0, 0, 1, 0 give 256. Each is widened to unsigned first, as a byte of 128 or more
    // shifted by 24 would overflow an int.
    auto big = [&](std::size_t at) {
        return (std::uint32_t(data[at]) << 24) | (std::uint32_t(data[at + 1]) << 16) |
               (std::uint32_t(data[at + 2]) << 8) | std::uint32_t(data[at + 3]);
    };
    const std::uint32_t w = big(16), h = big(20);
    if (!imageSizeAllowed(w, h)) return false;
    width = int(w);
    height = int(h);
    return true;
}

bool writePng(const Image& image, const std::string& path, bool withAlpha) {
    const auto bytes = encodePng(image, withAlpha);
    return bytes && FileUtils::writeFileAtomically(path, *bytes);
}

}  // namespace engine
