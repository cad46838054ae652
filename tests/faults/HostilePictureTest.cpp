// Pictures a hostile game service could send as icons, decoded as an icon download
// decodes them. Every one that cannot be shown is refused, and none takes the decode's
// memory beyond twice the decoded size of the largest picture allowed. Memory is measured
// in a process of its own (picture_peak), one process per picture, so the figure is that
// decode's alone; each figure is printed for the record.
//
// The files in pictures/ are made by pictures/make_pictures.py; the ones too large to
// keep in the repository are made here.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/ImageCodec.h"
#include "support/TempDir.h"

namespace {

const std::string kPictures = std::string(BRIMBLE_SOURCE_DIR) + "/tests/faults/pictures/";
constexpr long long kPeakBound = 2LL * static_cast<long long>(engine::kMaxDecodedBytes);

struct Decode {
    bool decoded = false;
    int width = 0;
    int height = 0;
    long long peak = -1;
};

Decode decodeApart(const std::string& path) {
    Decode result;
    const std::string command = std::string(BRIMBLE_PICTURE_PEAK) + " '" + path + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char line[256] = {0};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    ::pclose(pipe);
    if (!read) return result;
    std::istringstream words(line);
    std::string outcome, label;
    words >> outcome;
    result.decoded = outcome == "decoded";
    if (result.decoded) words >> result.width >> result.height;
    words >> label >> result.peak;
    return result;
}

std::vector<unsigned char> chunk(const char* kind, const std::string& data) {
    std::vector<unsigned char> out;
    auto put32 = [&out](unsigned long value) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
    };
    put32(data.size());
    out.insert(out.end(), kind, kind + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(kind), 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    put32(crc);
    return out;
}

// An RGBA PNG header for width x height over picture data for only its first `rows`
// rows, stored without compression: a whole, well-formed file whose data ends early.
std::vector<unsigned char> pngEndingEarly(int width, int height, int rows) {
    std::string header(13, '\0');
    for (int i = 0; i < 4; ++i) {
        header[static_cast<std::size_t>(i)] = static_cast<char>(static_cast<unsigned>(width) >> (24 - 8 * i));
        header[static_cast<std::size_t>(4 + i)] = static_cast<char>(static_cast<unsigned>(height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per sample
    header[9] = 6;  // RGBA
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(width) * 4;
    const std::string raw(rowBytes * static_cast<std::size_t>(rows), '\x40');
    std::string packed(compressBound(raw.size()), '\0');
    uLongf packedSize = packed.size();
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              raw.size(), 0);
    packed.resize(packedSize);
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (const auto& part : {chunk("IHDR", header), chunk("IDAT", packed), chunk("IEND", "")})
        png.insert(png.end(), part.begin(), part.end());
    return png;
}

// A good PNG with `extra` inserted right after its header chunk.
std::vector<unsigned char> withChunkAfterHeader(std::vector<unsigned char> png, const std::vector<unsigned char>& extra) {
    const std::size_t afterHeader = 8 + 4 + 4 + 13 + 4;
    png.insert(png.begin() + static_cast<long>(afterHeader), extra.begin(), extra.end());
    return png;
}

void printFigure(const std::string& what, const Decode& decode) {
    std::printf("peak of the decode, %s: %.2f MiB (%s)\n", what.c_str(), static_cast<double>(decode.peak) / (1 << 20),
                decode.decoded ? "decoded" : "refused");
}

class HostilePictures : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) {
        dir_.write(name, bytes);
        return dir_.file(name);
    }
    TempDir dir_;
};

TEST_F(HostilePictures, EveryUnshowablePictureIsRefusedWithinTwiceTheLargestPictureOfMemory) {
    const engine::Image small = engine::Image::filled(16, 16, 10, 20, 30, 255);
    const std::vector<unsigned char> smallPng = engine::encodePng(small, true).value();
    const std::vector<unsigned char> largest =
        engine::encodePng(engine::Image::filled(engine::kMaxImageSide, 2048, 90, 160, 220, 255), true).value();
    const std::vector<unsigned char> largestHalf(largest.begin(),
                                                 largest.begin() + static_cast<long>(largest.size() / 2));
    const std::string bigText = "Comment" + std::string(1, '\0') + std::string(9u << 20, 'B');

    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"a 1 KiB PNG whose text chunk claims 0x7FFFFFFF bytes", kPictures + "text-chunk-2gib.png"},
        {"an 8192 x 2048 header over 100 bytes of data", kPictures + "huge-header-tiny-data.png"},
        {"a whole picture with a real 9 MiB text chunk",
         write("big-text.png", withChunkAfterHeader(smallPng, chunk("tEXt", bigText)))},
        {"the largest allowed picture cut in half", write("largest-half.png", largestHalf)},
        {"an 8192 x 2048 picture whose data ends after 256 rows",
         write("ends-early.png", pngEndingEarly(engine::kMaxImageSide, 2048, 256))},
        {"a TIFF with an unknown compression scheme", kPictures + "unknown-compression.tif"},
        {"a TIFF of random LZW data", kPictures + "lzw-random.tif"},
        {"a TIFF of random deflate data", kPictures + "deflate-random.tif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Decode decode = decodeApart(c.path);
        printFigure(c.what, decode);
        EXPECT_FALSE(decode.decoded);
        ASSERT_GE(decode.peak, 0) << "picture_peak gave no figure";
        EXPECT_LE(decode.peak, kPeakBound);
    }

    // For scale: the largest picture that is allowed, decoded whole.
    const Decode reference = decodeApart(write("largest.png", largest));
    printFigure("the largest allowed picture (8192 x 2048)", reference);
    EXPECT_TRUE(reference.decoded);
    EXPECT_EQ(reference.width, engine::kMaxImageSide);
}

TEST_F(HostilePictures, TextAndOtherExtraChunksAreSkippedAndThePictureStillShows) {
    // A zTXt chunk that would inflate to 32 MiB, in front of a good 64 x 64 picture.
    const Decode apart = decodeApart(kPictures + "ztxt-bomb.png");
    printFigure("a 64 x 64 picture behind a 32 MiB compressed text", apart);
    EXPECT_TRUE(apart.decoded);
    EXPECT_LE(apart.peak, 4LL << 20);

    const std::string bomb = TempDir::read(kPictures + "ztxt-bomb.png");
    const auto picture = engine::decodeImage(reinterpret_cast<const unsigned char*>(bomb.data()), bomb.size());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 64);
    EXPECT_EQ(picture->height, 64);
    EXPECT_EQ(std::vector<unsigned char>(picture->pixels.begin(), picture->pixels.begin() + 4),
              (std::vector<unsigned char>{200, 40, 40, 255}));

    // Chunks of every kind the game has no use for, around a good picture: same pixels.
    const engine::Image image = engine::Image::filled(8, 8, 1, 2, 3, 255);
    std::vector<unsigned char> png = engine::encodePng(image, true).value();
    for (const char* kind : {"tEXt", "iTXt", "zTXt", "iCCP", "tIME", "pHYs", "gAMA", "sPLT", "vpAg"})
        png = withChunkAfterHeader(png, chunk(kind, std::string(300, 'x')));
    const auto decoded = engine::decodeImage(png);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->pixels, image.pixels);
}

}  // namespace
