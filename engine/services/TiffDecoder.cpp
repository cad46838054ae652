// TIFF decoding with libtiff, from memory through client callbacks. libtiff 4.5 has no
// cumulative allocation cap, so the directory's size and samples are checked first, each
// of libtiff's own allocations is capped, and the picture is read with
// TIFFReadRGBAImageOriented straight into the picture's own pixels (one buffer, sized
// here). Any error libtiff reports while reading (an unknown compression scheme, strip
// data its codec cannot make sense of) refuses the picture: libtiff would otherwise
// carry on and hand back whatever it had not filled, black.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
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

// A strip libtiff decodes into a buffer of its own; larger strips are refused, so that
// with the picture's pixels and the strip's compressed bytes a decode stays well under
// twice the largest picture's size.
constexpr tmsize_t kMaxLibraryAllocation = 16 * 1024 * 1024;

// Handled here, so libtiff prints nothing to stderr; the result says enough. The few
// messages libtiff sends past a handle's own handlers are silenced once for the process.
void silenceProcessHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}
int onError(TIFF*, void* user, const char*, const char*, va_list) {
    *static_cast<bool*>(user) = true;
    return 1;
}
int onWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Opens `file` with libtiff's errors noted in `failed` and its allocations capped.
TIFF* openMemoryFile(MemoryFile* file, bool* failed) {
    silenceProcessHandlers();
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxLibraryAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options, onError, failed);
    TIFFOpenOptionsSetWarningHandlerExtR(options, onWarning, nullptr);
    // "m" keeps libtiff from mapping the file; our callbacks serve every read.
    TIFF* tif = TIFFClientOpenExt("memory", "rm", file, readProc, writeProc, seekProc, closeProc, sizeProc, mapProc,
                                  unmapProc, options);
    TIFFOpenOptionsFree(options);
    return tif;
}

unsigned char unpremultiply(unsigned value, unsigned alpha) {
    return static_cast<unsigned char>(std::min(255u, (value * 255u + alpha / 2) / alpha));
}

}  // namespace

namespace detail {

std::optional<Image> decodeTiff(const unsigned char* data, std::size_t size) {
    MemoryFile file{data, static_cast<toff_t>(size), 0};
    bool failed = false;
    TIFF* tif = openMemoryFile(&file, &failed);
    if (!tif) return std::nullopt;
    std::uint32_t width = 0, height = 0;
    std::uint16_t samples = 1, extraCount = 0;
    std::uint16_t* extraTypes = nullptr;
    std::optional<Image> result;
    if (!failed && TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) && TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height) &&
        TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples) && samples >= 1 && samples <= 8 &&
        imageSizeAllowed(width, height)) {
        const bool unassociated = TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes) &&
                                  extraCount > 0 && extraTypes && extraTypes[0] == EXTRASAMPLE_UNASSALPHA;
        Image image;
        image.width = static_cast<int>(width);
        image.height = static_cast<int>(height);
        const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
        // The pixels' storage comes from operator new, aligned for the packed words the
        // reader writes; each word becomes its own four bytes in place.
        image.pixels.resize(pixelCount * 4);
        auto* raster = reinterpret_cast<std::uint32_t*>(image.pixels.data());
        if (TIFFReadRGBAImageOriented(tif, width, height, raster, ORIENTATION_TOPLEFT, 1) == 1 && !failed) {
            for (std::size_t i = 0; i < pixelCount; ++i) {
                unsigned char* out = image.pixels.data() + i * 4;
                std::uint32_t p = 0;
                std::memcpy(&p, out, sizeof p);
                unsigned r = TIFFGetR(p), g = TIFFGetG(p), b = TIFFGetB(p);
                const unsigned a = TIFFGetA(p);
                // The RGBA reader premultiplies unassociated alpha; our pictures are straight.
                if (unassociated && a > 0 && a < 255) {
                    r = unpremultiply(r, a);
                    g = unpremultiply(g, a);
                    b = unpremultiply(b, a);
                }
                out[0] = static_cast<unsigned char>(r);
                out[1] = static_cast<unsigned char>(g);
                out[2] = static_cast<unsigned char>(b);
                out[3] = static_cast<unsigned char>(a);
            }
            result = std::move(image);
        }
    }
    TIFFClose(tif);
    return result;
}

}  // namespace detail

}  // namespace engine
