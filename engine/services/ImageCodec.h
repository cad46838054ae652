// Decoding PNG, JPEG and TIFF pictures into RGBA8 and writing PNG files.
//
// The format is told by the first bytes, never by a file name. Decoding is meant for
// untrusted bytes (downloaded icons): a picture over the limits of Image (kMaxImageSide
// pixels on either side, kMaxDecodedBytes once decoded) is refused before any large
// allocation, the libraries' own limits are set, and garbage or truncated input gives
// nullopt, never a crash. JPEG warnings (corrupt data the library would paper over)
// count as errors.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/common/Image.h"

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg, Tiff };

ImageFormat detectImageFormat(const unsigned char* data, std::size_t size);

std::optional<Image> decodeImage(const unsigned char* data, std::size_t size);
inline std::optional<Image> decodeImage(const std::vector<unsigned char>& bytes) {
    return decodeImage(bytes.data(), bytes.size());
}

// PNG bytes of `image`, RGBA or (withAlpha false) RGB with the alpha channel dropped.
std::optional<std::vector<unsigned char>> encodePng(const Image& image, bool withAlpha);
// encodePng, then an atomic file write (see FileUtils::writeFileAtomically).
bool writePng(const Image& image, const std::string& path, bool withAlpha);

}  // namespace engine
