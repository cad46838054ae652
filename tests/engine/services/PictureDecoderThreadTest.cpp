// Pictures decoded on the decoder's workers while the main thread goes on: what comes out
// is exactly the straight decoding premultiplied, whatever the PNG's colour type or
// interlacing; garbage comes out as nothing; and a cached texture has its size at once,
// its pixels on first use, and a torn file is named once and shows transparent.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/PixelFormat.h"
#include "engine/common/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/ImageCodec.h"
#include "engine/services/PictureDecoder.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

struct PngShape {
    const char* what;
    int colorType;
    bool interlaced;
    int width, height;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// A PNG of the given kind whose samples vary from pixel to pixel (alpha included).
std::vector<unsigned char> makePng(const PngShape& shape) {
    const int channels = shape.colorType == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                         : shape.colorType == PNG_COLOR_TYPE_RGB        ? 3
                         : shape.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                        : 1;
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, png_uint_32(shape.width), png_uint_32(shape.height), 8, shape.colorType,
                 shape.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> rows(std::size_t(shape.width) * shape.height * channels);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<unsigned char>((i * 37 + i / 7) % 251);
    std::vector<png_bytep> pointers(std::size_t(shape.height));
    for (int y = 0; y < shape.height; ++y) pointers[std::size_t(y)] = &rows[std::size_t(y) * shape.width * channels];
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

const PngShape kKinds[] = {
    {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, false, 37, 23},
    {"rgb", PNG_COLOR_TYPE_RGB, false, 40, 9},
    {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, false, 13, 31},
    {"grey", PNG_COLOR_TYPE_GRAY, false, 8, 8},
    {"rgba, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, true, 33, 19},
    {"rgb, interlaced", PNG_COLOR_TYPE_RGB, true, 17, 40},
};

}  // namespace

TEST(PictureDecoder, WorkersGiveTheStraightDecodingPremultiplied) {
    // Many at once, so the workers decode side by side.
    std::vector<std::vector<unsigned char>> files;
    std::vector<PictureFuture> futures;
    for (int round = 0; round < 8; ++round) {
        for (const PngShape& kind : kKinds) {
            files.push_back(makePng(kind));
            futures.push_back(PictureDecoder::shared().decode(files.back()));
        }
    }
    const PictureFuture garbage = PictureDecoder::shared().decode({0x89, 'P', 'N', 'G', 'x', 'y'});
    for (std::size_t i = 0; i < files.size(); ++i) {
        const PngShape& kind = kKinds[i % std::size(kKinds)];
        SCOPED_TRACE(kind.what);
        const std::optional<Image> straight = decodeImage(files[i]);
        ASSERT_TRUE(straight);
        const std::optional<DecodedPicture>& picture = futures[i].get();
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->width, kind.width);
        ASSERT_EQ(picture->height, kind.height);
        std::vector<std::uint32_t> expected(std::size_t(kind.width) * kind.height);
        const bool opaque = premultiplyRgba(straight->pixels.data(), expected.data(), expected.size());
        EXPECT_EQ(picture->pixels, expected);
        EXPECT_EQ(picture->opaque, opaque);
        EXPECT_EQ(picture->opaque, kind.colorType == PNG_COLOR_TYPE_RGB || kind.colorType == PNG_COLOR_TYPE_GRAY);
    }
    EXPECT_FALSE(garbage.get());
}

// A flood of pictures, most of them dropped at once (their textures went with a scene):
// whatever the workers' pace, the queue never holds more than its bound, and every
// picture still wanted comes out whole, whether a worker or the caller decoded it.
TEST(PictureDecoder, AFloodKeepsTheQueueWithinItsBoundAndEveryWantedPictureComesOut) {
    const PngShape kind{"rgba", PNG_COLOR_TYPE_RGB_ALPHA, false, 160, 120};
    const std::vector<unsigned char> file = makePng(kind);
    std::vector<std::uint32_t> expected(std::size_t(kind.width) * kind.height);
    premultiplyRgba(decodeImage(file)->pixels.data(), expected.data(), expected.size());
    PictureDecoder& decoder = PictureDecoder::shared();
    std::vector<PictureFuture> wanted;
    std::size_t mostQueued = 0, mostBytes = 0;
    for (int n = 0; n < 3000; ++n) {
        PictureFuture future = decoder.decode(file);
        if (n % 10 == 0) wanted.push_back(std::move(future));
        const PictureDecoder::Counts counts = decoder.counts();
        mostQueued = std::max(mostQueued, counts.queued);
        mostBytes = std::max(mostBytes, counts.queuedBytes);
    }
    EXPECT_LE(mostQueued, PictureDecoder::kMaxQueuedJobs);
    EXPECT_LE(mostBytes, PictureDecoder::kMaxQueuedBytes);
    for (const PictureFuture& future : wanted) {
        const std::optional<DecodedPicture>& picture = future.get();
        ASSERT_TRUE(picture);
        EXPECT_TRUE(picture->pixels == expected);
    }
}

class CachedPictures : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FileUtils::shared().setResourceRoot(resources.path());
    }
    void TearDown() override {
        setLogSink(nullptr);
        TextureCache::shared().removeAll();
        EngineFixture::TearDown();
    }
    TempDir resources;
};

TEST_F(CachedPictures, SizeAtOnceAndThePixelsOnFirstUse) {
    const PngShape kind = kKinds[0];
    const std::vector<unsigned char> bytes = makePng(kind);
    resources.write("UI/picture.png", std::string(bytes.begin(), bytes.end()));
    Sprite* sprite = Sprite::create("UI/picture.png");
    ASSERT_NE(sprite, nullptr);
    Texture* texture = sprite->getTexture();
    EXPECT_EQ(texture->getPixelsWide(), kind.width);
    EXPECT_EQ(texture->getPixelsHigh(), kind.height);
    EXPECT_EQ(sprite->getContentSize(), Size(float(kind.width), float(kind.height)));
    const Image straight = *decodeImage(bytes);
    for (int y = 0; y < kind.height; y += 5)
        for (int x = 0; x < kind.width; x += 3) {
            const unsigned char* p = &straight.pixels[(std::size_t(y) * kind.width + x) * 4];
            const Color4B expected = straightColor(premultipliedPixel(Color4B(p[0], p[1], p[2], p[3])));
            EXPECT_EQ(texture->getPixel(x, y), expected) << x << "," << y;
        }
    EXPECT_TRUE(texture->isDecoded());
}

// Whoever uploads pictures ahead (the GL renderer) asks without waiting: a picture the
// workers finished counts as decoded before anything read it.
TEST_F(CachedPictures, DecodedOnceTheWorkersFinishedBeforeAnyRead) {
    const PngShape kind = kKinds[0];
    const std::vector<unsigned char> bytes = makePng(kind);
    resources.write("UI/picture.png", std::string(bytes.begin(), bytes.end()));
    Sprite* sprite = Sprite::create("UI/picture.png");
    ASSERT_NE(sprite, nullptr);
    const Texture* texture = sprite->getTexture();
    // Bounded only so that a broken decoder fails instead of hanging.
    for (int i = 0; i < 10000 && !texture->isDecoded(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(texture->isDecoded());
    const Image straight = *decodeImage(bytes);
    const unsigned char* p = &straight.pixels[0];
    EXPECT_EQ(texture->getPixel(0, 0), straightColor(premultipliedPixel(Color4B(p[0], p[1], p[2], p[3]))));
}

TEST_F(CachedPictures, TornPictureShowsTransparentAndIsNamedOnce) {
    // A good header, then the data cut short.
    std::vector<unsigned char> bytes = makePng({"rgb", PNG_COLOR_TYPE_RGB, false, 64, 48});
    bytes.resize(40);
    resources.write("UI/torn.png", std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> errors;
    setLogSink([&](LogStream stream, const std::string& line) {
        if (stream == LogStream::Error) errors.push_back(line);
    });
    Sprite* sprite = Sprite::create("UI/torn.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(64, 48));
    EXPECT_EQ(sprite->getTexture()->getPixel(10, 10).a, 0);
    EXPECT_FALSE(sprite->getTexture()->isOpaque());
    EXPECT_EQ(Sprite::create("UI/torn.png")->getTexture(), sprite->getTexture());
    EXPECT_EQ(errors, std::vector<std::string>{"engine: cannot decode picture UI/torn.png"});
}
