#include "engine/services/ImageCodec.h"

#include <cstring>

#include "engine/services/FileUtils.h"
#include "engine/services/ImageDecoders.h"

namespace engine {

ImageFormat detectImageFormat(const unsigned char* data, std::size_t size) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!data) return ImageFormat::Unknown;
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return ImageFormat::Png;
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return ImageFormat::Jpeg;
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

bool writePng(const Image& image, const std::string& path, bool withAlpha) {
    const auto bytes = encodePng(image, withAlpha);
    return bytes && FileUtils::writeFileAtomically(path, *bytes);
}

}  // namespace engine
