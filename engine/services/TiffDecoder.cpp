// TIFF decoding with libtiff, from memory through client callbacks. libtiff 4.5 has no
// cumulative allocation cap, so the directory's size and samples are checked first and
// the picture is read with TIFFReadRGBAImageOriented into a buffer sized here.
#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "engine/services/ImageCodec.h"
#include "engine/services/ImageDecoders.h"

namespace engine {

namespace {

struct MemoryFile {
    const unsigned char* data;
    toff_t size;
    toff_t offset;
};

tmsize_t readProc(thandle_t handle, void* buffer, tmsize_t length) {
    auto* f = static_cast<MemoryFile*>(handle);
    if (length <= 0 || f->offset >= f->size) return 0;
    const toff_t n = std::min<toff_t>(static_cast<toff_t>(length), f->size - f->offset);
    std::memcpy(buffer, f->data + f->offset, static_cast<std::size_t>(n));
    f->offset += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t writeProc(thandle_t, void*, tmsize_t) { return 0; }

toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR) base = f->offset;
    else if (whence == SEEK_END) base = f->size;
    else if (whence != SEEK_SET) return static_cast<toff_t>(-1);
    // toff_t is unsigned: a negative relative offset wraps, which is what libtiff means.
    f->offset = base + offset;
    return f->offset;
}

int closeProc(thandle_t) { return 0; }
toff_t sizeProc(thandle_t handle) { return static_cast<MemoryFile*>(handle)->size; }
int mapProc(thandle_t, void**, toff_t*) { return 0; }
void unmapProc(thandle_t, void*, toff_t) {}

void silence() {
    // libtiff prints every warning and error to stderr by default; the result says enough.
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

unsigned char unpremultiply(unsigned value, unsigned alpha) {
    return static_cast<unsigned char>(std::min(255u, (value * 255u + alpha / 2) / alpha));
}

}  // namespace

namespace detail {

std::optional<Image> decodeTiff(const unsigned char* data, std::size_t size) {
    silence();
    MemoryFile file{data, static_cast<toff_t>(size), 0};
    // "m" keeps libtiff from mapping the file; our callbacks serve every read.
    TIFF* tif = TIFFClientOpen("memory", "rm", &file, readProc, writeProc, seekProc, closeProc, sizeProc,
                               mapProc, unmapProc);
    if (!tif) return std::nullopt;
    std::uint32_t width = 0, height = 0;
    std::uint16_t samples = 1, extraCount = 0;
    std::uint16_t* extraTypes = nullptr;
    std::optional<Image> result;
    if (TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) && TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height) &&
        TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples) && samples >= 1 && samples <= 8 &&
        imageSizeAllowed(width, height)) {
        const bool unassociated = TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes) &&
                                  extraCount > 0 && extraTypes && extraTypes[0] == EXTRASAMPLE_UNASSALPHA;
        std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * height);
        if (TIFFReadRGBAImageOriented(tif, width, height, raster.data(), ORIENTATION_TOPLEFT, 0) == 1) {
            Image image;
            image.width = static_cast<int>(width);
            image.height = static_cast<int>(height);
            image.pixels.resize(raster.size() * 4);
            for (std::size_t i = 0; i < raster.size(); ++i) {
                const std::uint32_t p = raster[i];
                unsigned r = TIFFGetR(p), g = TIFFGetG(p), b = TIFFGetB(p);
                const unsigned a = TIFFGetA(p);
                // The RGBA reader premultiplies unassociated alpha; our pictures are straight.
                if (unassociated && a > 0 && a < 255) {
                    r = unpremultiply(r, a);
                    g = unpremultiply(g, a);
                    b = unpremultiply(b, a);
                }
                image.pixels[i * 4] = static_cast<unsigned char>(r);
                image.pixels[i * 4 + 1] = static_cast<unsigned char>(g);
                image.pixels[i * 4 + 2] = static_cast<unsigned char>(b);
                image.pixels[i * 4 + 3] = static_cast<unsigned char>(a);
            }
            result = std::move(image);
        }
    }
    TIFFClose(tif);
    return result;
}

}  // namespace detail

}  // namespace engine
