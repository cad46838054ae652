// Decoding PNG, JPEG and TIFF pictures, into straight RGBA8 or straight into the
// premultiplied words pictures are drawn from (engine/base/PixelFormat.h), and writing PNG
// files. Every function here is safe on any thread.
//
// The format is told by the first bytes, never by a file name. Decoding is meant for
// untrusted bytes (downloaded icons): a picture over kMaxImageSide pixels on either side
// or over kMaxDecodedBytes once decoded is refused before any large allocation, the
// libraries' own limits are set, and garbage or truncated input gives nullopt, never a
// crash. JPEG warnings (corrupt data the library would paper over) count as errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

constexpr int kMaxImageSide = 8192;
constexpr std::size_t kMaxDecodedBytes = 64u * 1024u * 1024u;

// Rows from top to bottom, 4 bytes a pixel (R, G, B, A), alpha not premultiplied.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    // A width x height picture filled with one colour.
    static Image filled(int width, int height, unsigned char r, unsigned char g, unsigned char b, unsigned char a);
};

// A picture in the form it is drawn: premultiplied 0xAARRGGBB words, rows from the top.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool opaque = false;  // no texel lets anything show through
};

enum class ImageFormat { Unknown, Png, Jpeg, Tiff };

ImageFormat detectImageFormat(const unsigned char* data, std::size_t size);
// True when a width x height RGBA picture is within the decoding limits.
bool imageSizeAllowed(long long width, long long height);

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
