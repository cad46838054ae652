// Decoding PNG, JPEG and TIFF pictures, into straight RGBA8 or straight into the
// premultiplied words pictures are drawn from (engine/base/PixelFormat.h), and writing PNG
// files. Every function here is safe on any thread.
//
// The format is told by the first bytes, never by a file name. Decoding is meant for
// untrusted bytes (downloaded icons): a picture over the limits of Image (kMaxImageSide
// pixels on either side, kMaxDecodedBytes once decoded) is refused before any large
// allocation, the libraries' own limits are set, and garbage or truncated input gives
// nullopt, never a crash. JPEG warnings (corrupt data the library would paper over)
// count as errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/common/DecodedPicture.h"
#include "engine/common/Image.h"

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg, Tiff };

ImageFormat detectImageFormat(const unsigned char* data, std::size_t size);

std::optional<Image> decodeImage(const unsigned char* data, std::size_t size);
inline std::optional<Image> decodeImage(const std::vector<unsigned char>& bytes) {
    return decodeImage(bytes.data(), bytes.size());
}

// The picture decoded straight into its drawn form, in one pass and one allocation for a
// PNG (its rows read as words and premultiplied as they come); the same limits.
std::optional<DecodedPicture> decodePicture(const unsigned char* data, std::size_t size);
// The size a PNG's header announces, read without decoding; false for other formats and
// for a header that is broken or over the limits.
bool readPngSize(const unsigned char* data, std::size_t size, int& width, int& height);

// PNG bytes of `image`, RGBA or (withAlpha false) RGB with the alpha channel dropped.
std::optional<std::vector<unsigned char>> encodePng(const Image& image, bool withAlpha);
// encodePng, then an atomic file write (see FileUtils::writeFileAtomically).
bool writePng(const Image& image, const std::string& path, bool withAlpha);

}  // namespace engine
