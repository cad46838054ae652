// Decoding PNG, JPEG and TIFF from memory, refusing broken and oversized pictures, and
// writing PNG with and without alpha.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <tiffio.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/services/ImageCodec.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

using Bytes = std::vector<unsigned char>;

// Red follows x, green follows y, blue falls with x and alpha falls with both, so swapped
// channels, mirrored rows or a wrong row length change the pixels. At 5 x 3 the last pixel is 160,
// 140, 160, 75. Larger pictures wrap modulo 256: red at x = 7 is 280 - 256 = 24.
Image gradient(int w, int h) {
    Image image = Image::filled(w, h, 0, 0, 0, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Four bytes per pixel, rows from the top without padding: pixel (4, 2) of a 5-wide
            // image starts at (2 * 5 + 4) * 4 = 56.
            unsigned char* p = &image.pixels[(std::size_t(y) * w + x) * 4];
            p[0] = static_cast<unsigned char>(x * 40);
            p[1] = static_cast<unsigned char>(y * 70);
            p[2] = static_cast<unsigned char>(200 - x * 10);
            p[3] = static_cast<unsigned char>(255 - (x + y) * 30);
        }
    return image;
}

// Makes a JPEG of one flat colour, because lossy compression barely shifts a flat area and the
// tests can compare within a few steps. components is 3 for (value, 40, 200) or 1 for grey.
Bytes jpegOf(int w, int h, int components, unsigned char value) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    // The standard error handler ends the process on a libjpeg error, so a mistake in building the
    // sample cannot pass unnoticed.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the memory itself and grows it as needed, so it has to
    // be released with free below, after the copy.
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = w;
    c.image_height = h;
    c.input_components = components;
    // Must be set before jpeg_set_defaults, which chooses the file's colour space from it; the
    // quality in turn has to follow the defaults.
    c.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(std::size_t(w) * components);
    for (int x = 0; x < w * components; x += components) {
        row[x] = value;
        if (components == 3) {
            row[x + 1] = 40;
            row[x + 2] = 200;
        }
    }
    // The library advances next_scanline with each row written, so the same row is repeated h
    // times.
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    // out and size are final only after this call, so the copy must not be taken earlier.
    jpeg_finish_compress(&c);
    Bytes bytes(out, out + size);
    jpeg_destroy_compress(&c);
    std::free(out);
    return bytes;
}

// An uncompressed TIFF of `image`, RGB or RGBA with unassociated alpha.
Bytes tiffOf(const Image& image, bool alpha, const TempDir& dir) {
    const std::string path = dir.file("picture.tif");
    TIFF* t = TIFFOpen(path.c_str(), "w");
    // Also the number of bytes copied from each four-byte pixel below: with 3, the alpha byte is
    // left behind.
    const int samples = alpha ? 4 : 3;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, image.width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, image.height);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, image.height);
    if (alpha) {
        // Declares the fourth sample as alpha that is not multiplied into the colours, which is
        // how Image data is written here.
        uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    std::vector<unsigned char> row(std::size_t(image.width) * samples);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            std::memcpy(&row[std::size_t(x) * samples], &image.pixels[(std::size_t(y) * image.width + x) * 4], samples);
        TIFFWriteScanline(t, row.data(), y, 0);
    }
    // Closing writes the directory to the file, so the file is read back only afterwards.
    TIFFClose(t);
    const std::string text = TempDir::read(path);
    return Bytes(text.begin(), text.end());
}

void putBig32(Bytes& b, uint32_t v) {
    // Most significant byte first, as PNG wants it: 13 becomes 0, 0, 0, 13.
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
}

// A PNG signature and an IHDR chunk (with a correct CRC) claiming the given size.
Bytes pngHeaderClaiming(uint32_t w, uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length counts only the chunk's data, 4 + 4 + 5 bytes, and not its four-letter type.
    putBig32(b, 13);
    // Built apart from b because the CRC covers the type and the data but neither the signature
    // nor the length.
    Bytes chunk = {'I', 'H', 'D', 'R'};
    putBig32(chunk, w);
    putBig32(chunk, h);
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
    b.insert(b.end(), chunk.begin(), chunk.end());
    putBig32(b, static_cast<uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
    return b;
}

// Appends the lowest `bytes` bytes of v, least significant first: 259 in two bytes becomes 3, 1.
// At most 4 makes sense for a 32-bit value.
void putLittle(Bytes& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A little-endian TIFF directory claiming w x h RGB pixels, with one strip of nothing.
Bytes tiffHeaderClaiming(uint32_t w, uint32_t h) {
    Bytes b = {'I', 'I', 42, 0};
    putLittle(b, 8, 4);
    // Each row is a tag, a field type (3 for 16 bits, 4 for 32 bits) and a value. The values given
    // for 256, 257 and 278 are placeholders, replaced below by w, h and h. TIFF wants the tags in
    // ascending order.
    const uint16_t tags[][3] = {{256, 4, 0},   {257, 4, 1}, {258, 3, 8}, {259, 3, 1}, {262, 3, 2},
                                {273, 4, 200}, {277, 3, 3}, {278, 4, 0}, {279, 4, 16}};
    // The entry count has to match the number of rows in tags.
    putLittle(b, 9, 2);
    for (const auto& t : tags) {
        putLittle(b, t[0], 2);
        putLittle(b, t[1], 2);
        putLittle(b, 1, 4);
        const uint32_t value = t[0] == 256 ? w : t[0] == 257 || t[0] == 278 ? h : t[2];
        // A 16-bit value may be written as four bytes because in little-endian order its two bytes
        // come first in the field.
        putLittle(b, value, 4);
    }
    putLittle(b, 0, 4);
    // Header and directory end at 8 + 2 + 9 * 12 + 4 = 122. Padding to 216 makes room for the
    // strip declared at offset 200 with 16 bytes.
    b.resize(216, 0);
    return b;
}

Bytes truncated(const Bytes& b, std::size_t keep) { return Bytes(b.begin(), b.begin() + std::min(keep, b.size())); }

TEST(ImageCodec, PngRoundTripKeepsEveryPixelWithAlpha) {
    const Image original = gradient(5, 3);
    const auto png = encodePng(original, true);
    ASSERT_TRUE(png);
    EXPECT_EQ(detectImageFormat(png->data(), png->size()), ImageFormat::Png);
    const auto decoded = decodeImage(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->height, 3);
    EXPECT_EQ(decoded->pixels, original.pixels);
}

TEST(ImageCodec, PngWithoutAlphaKeepsColourAndReadsOpaque) {
    TempDir dir;
    const Image original = gradient(4, 4);
    ASSERT_TRUE(writePng(original, dir.file("icon.png"), false));
    const std::string text = TempDir::read(dir.file("icon.png"));
    // Colour type 2 (RGB) in the IHDR.
    ASSERT_GT(text.size(), 26u);
    // Offset 25 follows from 8 bytes of signature, 4 of length, 4 of type, 8 of size and 1 of bit
    // depth.
    EXPECT_EQ(text[25], 2);
    const auto decoded = decodeImage(Bytes(text.begin(), text.end()));
    ASSERT_TRUE(decoded);
    for (std::size_t i = 0; i < original.pixels.size(); i += 4) {
        // Dropping alpha must leave the colours as they were, not blend them, even for pixels
        // whose alpha was as low as 75.
        EXPECT_EQ(0, std::memcmp(&decoded->pixels[i], &original.pixels[i], 3));
        EXPECT_EQ(decoded->pixels[i + 3], 255);
    }
}

TEST(ImageCodec, DecodesJpegColourAndGrey) {
    const auto colour = decodeImage(jpegOf(16, 8, 3, 220));
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->width, 16);
    EXPECT_EQ(colour->height, 8);
    const unsigned char* p = &colour->pixels[(5 * 16 + 7) * 4];
    EXPECT_NEAR(p[0], 220, 4);
    EXPECT_NEAR(p[1], 40, 4);
    EXPECT_NEAR(p[2], 200, 4);
    EXPECT_EQ(p[3], 255);

    const auto grey = decodeImage(jpegOf(9, 7, 1, 100));
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->width, 9);
    EXPECT_NEAR(grey->pixels[0], 100, 3);
    EXPECT_EQ(grey->pixels[0], grey->pixels[2]);
}

TEST(ImageCodec, DecodesTiffTopRowFirstAndStraightAlpha) {
    TempDir dir;
    Image opaque = gradient(5, 3);
    // An RGB file stores no alpha and reads back as 255, so the source is made opaque first to
    // allow an exact comparison.
    for (std::size_t i = 3; i < opaque.pixels.size(); i += 4) opaque.pixels[i] = 255;
    const auto rgb = decodeImage(tiffOf(opaque, false, dir));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->width, 5);
    EXPECT_EQ(rgb->height, 3);
    EXPECT_EQ(rgb->pixels, opaque.pixels);

    // Had the decoder left the colours multiplied by alpha, red would read about 200 * 128 / 255 =
    // 100, far outside the tolerance.
    Image translucent = Image::filled(2, 2, 200, 100, 50, 128);
    const auto rgba = decodeImage(tiffOf(translucent, true, dir));
    ASSERT_TRUE(rgba);
    EXPECT_NEAR(rgba->pixels[0], 200, 2);
    EXPECT_NEAR(rgba->pixels[1], 100, 2);
    EXPECT_NEAR(rgba->pixels[2], 50, 2);
    EXPECT_EQ(rgba->pixels[3], 128);
}

TEST(ImageCodec, RefusesGarbageAndTruncatedInputWithoutCrashing) {
    TempDir dir;
    const Bytes png = *encodePng(gradient(32, 32), true);
    const Bytes jpeg = jpegOf(64, 64, 3, 10);
    const Bytes tiff = tiffOf(gradient(8, 8), false, dir);
    Bytes noise(4000);
    // Fixed arithmetic instead of a random source, so every run decodes the same bytes.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<unsigned char>(i * 7919 + 13);
    // A genuine signature in front of the noise gets it past format detection and into the PNG
    // decoder itself.
    Bytes pngNoise = truncated(png, 8);
    pngNoise.insert(pngNoise.end(), noise.begin(), noise.end());
    Bytes jpegNoise = truncated(jpeg, 3);
    jpegNoise.insert(jpegNoise.end(), noise.begin(), noise.end());
    Bytes corruptPng = png;
    corruptPng[corruptPng.size() / 2] ^= 0xff;
    // The 12 bytes cut from "png without its end" are the whole IEND chunk, so a file with all its
    // pixel data but no end mark must be refused too.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"noise", noise},
        {"png signature only", truncated(png, 8)},
        {"png cut in half", truncated(png, png.size() / 2)},
        {"png without its end", truncated(png, png.size() - 12)},
        {"png with a flipped byte", corruptPng},
        {"png signature then noise", pngNoise},
        {"jpeg marker only", truncated(jpeg, 3)},
        {"jpeg cut in half", truncated(jpeg, jpeg.size() / 2)},
        {"jpeg marker then noise", jpegNoise},
        {"tiff header only", truncated(tiff, 8)},
        {"tiff cut in half", truncated(tiff, tiff.size() / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeImage(c.bytes));
    }
    EXPECT_FALSE(decodeImage(nullptr, 10));
}

TEST(ImageCodec, RefusesPicturesOverTheSizeLimitsFromTheHeader) {
    Bytes jpegWide = jpegOf(16, 16, 3, 10);
    // Rewrite the frame header's height and width (big-endian, after the SOF0 marker).
    for (std::size_t i = 0; i + 9 < jpegWide.size(); ++i)
        if (jpegWide[i] == 0xff && jpegWide[i + 1] == 0xc0) {
            // From the marker, two bytes of marker, two of length and one of precision put the
            // height at 5 and 6 and the width at 7 and 8. 9000 is stored as 35 and 40, since 35 *
            // 256 + 40 = 9000.
            jpegWide[i + 5] = 0;
            jpegWide[i + 6] = 10;
            jpegWide[i + 7] = 9000 >> 8;
            jpegWide[i + 8] = 9000 & 0xff;
            break;
        }
    // 4097 x 4097 keeps each side under 8192 but needs 67141636 bytes at four per pixel, just over
    // the 67108864 of 64 MiB. The 9000 x 10 rows are the reverse: little memory, but one side too
    // long.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"png 9000 x 10", pngHeaderClaiming(9000, 10)},
        {"png 20000 x 20000", pngHeaderClaiming(20000, 20000)},
        {"png 4097 x 4097 (over 64 MiB)", pngHeaderClaiming(4097, 4097)},
        {"jpeg 9000 x 10", jpegWide},
        {"tiff 9000 x 10", tiffHeaderClaiming(9000, 10)},
        {"tiff 20000 x 20000", tiffHeaderClaiming(20000, 20000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeImage(c.bytes));
    }
    // Both accepted sizes need exactly 64 MiB, so the limit is inclusive. 8193 x 1 fails on its
    // side, 4096 x 4097 on its memory, and a zero side is refused.
    EXPECT_TRUE(imageSizeAllowed(8192, 2048));
    EXPECT_TRUE(imageSizeAllowed(4096, 4096));
    EXPECT_FALSE(imageSizeAllowed(8193, 1));
    EXPECT_FALSE(imageSizeAllowed(4096, 4097));
    EXPECT_FALSE(imageSizeAllowed(0, 10));
}

TEST(ImageCodec, FormatIsToldByFirstBytesOnly) {
    const Bytes png = *encodePng(gradient(2, 2), true);
    const Bytes jpeg = jpegOf(8, 8, 3, 1);
    // Only the four-byte mark of a big-endian TIFF, with nothing behind it: detection does not
    // require a decodable file.
    const Bytes tiffBig = {'M', 'M', 0, 42};
    const Bytes text = {'<', 'h', 't', 'm', 'l', '>'};
    EXPECT_EQ(detectImageFormat(png.data(), png.size()), ImageFormat::Png);
    EXPECT_EQ(detectImageFormat(jpeg.data(), jpeg.size()), ImageFormat::Jpeg);
    EXPECT_EQ(detectImageFormat(tiffBig.data(), tiffBig.size()), ImageFormat::Tiff);
    EXPECT_EQ(detectImageFormat(text.data(), text.size()), ImageFormat::Unknown);
    EXPECT_EQ(detectImageFormat(png.data(), 4), ImageFormat::Unknown);
}

TEST(ImageCodec, EncodeRefusesAnImageWhosePixelsDoNotMatchItsSize) {
    Image broken;
    broken.width = 4;
    broken.height = 4;
    // A 4 x 4 image needs 64 bytes. An encoder that trusted width and height would read past these
    // 10.
    broken.pixels.resize(10);
    EXPECT_FALSE(encodePng(broken, true));
    EXPECT_FALSE(encodePng(Image(), false));
}

}  // namespace
