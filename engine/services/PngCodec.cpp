// PNG reading and writing with libpng. libpng reports errors by longjmp, so every call
// that may fail runs inside a small function whose frame holds no C++ object; the state
// those calls fill lives in a context owned by the caller.
//
// Reading is meant for downloaded bytes. Before libpng sees them, the chunk layout is
// walked once: a chunk that runs past the end of the data or, other than picture data,
// is over kMaxChunkBytes refuses the picture (libpng itself only warns about such a
// chunk and then allocates what it claims). libpng then skips every chunk the game has
// no use for (text, profiles, times) without reading it into memory, and every
// allocation it makes during a decode comes out of a fixed budget.
#include <png.h>

#include <cstdlib>
#include <cstring>

#include "engine/services/ImageCodec.h"
#include "engine/services/ImageDecoders.h"

namespace engine {

namespace {

// Any chunk but picture data over this is refused.
constexpr std::size_t kMaxChunkBytes = 8u * 1024u * 1024u;
constexpr png_uint_32 kMaxAncillaryChunks = 256;
// What libpng may hold at once during one decode (row buffers, the inflate window, the
// palette); the decoded pixels are ours and bounded by kMaxDecodedBytes. Its real need
// for the largest allowed picture is well under 1 MiB.
constexpr std::size_t kLibraryBudgetBytes = 8u * 1024u * 1024u;
// Deflate turns one byte into at most about 1032.
constexpr unsigned long long kMaxInflateRatio = 1032;
constexpr unsigned long long kInflateSlackBytes = 64;

struct ChunkLayout {
    bool sound = false;
    unsigned long long pictureDataBytes = 0;
};

unsigned long bigEndian32(const unsigned char* p) {
    return (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
           (static_cast<unsigned long>(p[2]) << 8) | static_cast<unsigned long>(p[3]);
}

// Walks the chunks after the signature up to IEND (or the end of the data).
ChunkLayout walkChunks(const unsigned char* data, std::size_t size) {
    ChunkLayout layout;
    std::size_t offset = 8;
    while (offset < size) {
        if (size - offset < 12) return layout;
        const unsigned long length = bigEndian32(data + offset);
        const unsigned char* kind = data + offset + 4;
        if (length > size - offset - 12) return layout;
        const bool pictureData = std::memcmp(kind, "IDAT", 4) == 0;
        if (!pictureData && length > kMaxChunkBytes) return layout;
        if (pictureData) layout.pictureDataBytes += length;
        offset += 12 + length;
        if (std::memcmp(kind, "IEND", 4) == 0) break;
    }
    layout.sound = true;
    return layout;
}

// Every libpng allocation of one decode carries its size in front, so that the budget
// learns what each free gives back.
struct AllocationBudget {
    std::size_t inUse = 0;
};

union BlockHeader {
    std::size_t size;
    std::max_align_t align;
};

png_voidp budgetedMalloc(png_structp png, png_alloc_size_t size) {
    auto* budget = static_cast<AllocationBudget*>(png_get_mem_ptr(png));
    if (size == 0 || size > kLibraryBudgetBytes - budget->inUse) return nullptr;
    auto* block = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
    if (!block) return nullptr;
    block->size = size;
    budget->inUse += size;
    return block + 1;
}

void budgetedFree(png_structp png, png_voidp pointer) {
    if (!pointer) return;
    auto* budget = static_cast<AllocationBudget*>(png_get_mem_ptr(png));
    BlockHeader* block = static_cast<BlockHeader*>(pointer) - 1;
    budget->inUse -= block->size;
    std::free(block);
}

struct ReadContext {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    unsigned long long pictureDataBytes = 0;
    Image image;
    std::vector<png_bytep> rows;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* ctx = static_cast<ReadContext*>(png_get_io_ptr(png));
    if (length > ctx->size - ctx->offset) png_error(png, "truncated");
    std::memcpy(out, ctx->data + ctx->offset, length);
    ctx->offset += length;
}

void quietWarning(png_structp, png_const_charp) {}

void errorExit(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// What reading a PNG's header sets up for both outputs: the limits, and every format
// reduced to 8-bit RGBA; false when the picture is over the limits.
bool readHeader(png_structp png, png_infop info, ReadContext* ctx, png_uint_32& width, png_uint_32& height) {
    png_set_read_fn(png, ctx, readFromMemory);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_chunk_cache_max(png, kMaxAncillaryChunks);
    // Every chunk but the header, palette, transparency and picture data, unread.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);

    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    if (!imageSizeAllowed(width, height)) return false;
    // Picture data too short to inflate to the picture's size is cut off: refused
    // before the pixels are allocated.
    const unsigned long long packedRowBytes =
        (static_cast<unsigned long long>(width) * png_get_channels(png, info) * png_get_bit_depth(png, info) + 7) / 8;
    if ((ctx->pictureDataBytes + kInflateSlackBytes) * kMaxInflateRatio < packedRowBytes * height) return false;

    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    return true;
}

bool readPng(png_structp png, png_infop info, ReadContext* ctx) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_uint_32 width = 0, height = 0;
    if (!readHeader(png, info, ctx, width, height)) return false;
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) return false;

    ctx->image.width = static_cast<int>(width);
    ctx->image.height = static_cast<int>(height);
    ctx->image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    ctx->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        ctx->rows[y] = ctx->image.pixels.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, ctx->rows.data());
    png_read_end(png, nullptr);
    return true;
}

// Premultiplies words read as 0xAARRGGBB in place; true when all are opaque.
bool premultiplyWords(std::uint32_t* words, std::size_t count) {
    std::uint32_t all = 0xff000000u;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = words[i];
        all &= p;
        const std::uint32_t a = p >> 24;
        if (a == 255) continue;
        auto mul = [&](unsigned shift) { return ((p >> shift & 0xff) * a + 127) / 255 << shift; };
        words[i] = a << 24 | mul(16) | mul(8) | mul(0);
    }
    return (all & 0xff000000u) == 0xff000000u;
}

bool readPngWords(png_structp png, png_infop info, ReadContext* ctx, DecodedPicture* out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_uint_32 width = 0, height = 0;
    if (!readHeader(png, info, ctx, width, height)) return false;
        // Bytes in the order that makes each pixel one native 0xAARRGGBB word.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    png_set_swap_alpha(png);
#else
    png_set_bgr(png);
#endif
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) return false;

    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->pixels.resize(static_cast<std::size_t>(width) * height);
    bool opaque = true;
    if (passes == 1) {
        // Row by row, so each row is premultiplied while it is still in the cache.
        for (png_uint_32 y = 0; y < height; ++y) {
            std::uint32_t* row = out->pixels.data() + static_cast<std::size_t>(y) * width;
            png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
            opaque = premultiplyWords(row, width) && opaque;
        }
    } else {
        ctx->rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            ctx->rows[y] = reinterpret_cast<png_bytep>(out->pixels.data() + static_cast<std::size_t>(y) * width);
        png_read_image(png, ctx->rows.data());
        opaque = premultiplyWords(out->pixels.data(), out->pixels.size());
    }
    png_read_end(png, nullptr);
    out->opaque = opaque;
    return true;
}

struct WriteContext {
    const Image* image = nullptr;
    bool withAlpha = true;
    std::vector<unsigned char> out;
    std::vector<unsigned char> row;
};

void writeToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* ctx = static_cast<WriteContext*>(png_get_io_ptr(png));
    ctx->out.insert(ctx->out.end(), data, data + length);
}

void flushNothing(png_structp) {}

bool writePngRows(png_structp png, png_infop info, WriteContext* ctx) {
    if (setjmp(png_jmpbuf(png))) return false;
    const Image& image = *ctx->image;
    png_set_write_fn(png, ctx, writeToMemory, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 ctx->withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t width = static_cast<std::size_t>(image.width);
    ctx->row.resize(width * 4);
    for (int y = 0; y < image.height; ++y) {
        const unsigned char* src = image.pixels.data() + static_cast<std::size_t>(y) * width * 4;
        if (ctx->withAlpha) {
            std::memcpy(ctx->row.data(), src, width * 4);
        } else {
            for (std::size_t x = 0; x < width; ++x) std::memcpy(&ctx->row[x * 3], src + x * 4, 3);
        }
        png_write_row(png, ctx->row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

namespace {

// Runs `read` on a libpng reader set up with every guard of a decode: the chunk walk, the
// allocation budget and the picture-data count. False when the data is refused or the read fails.
template <class Read>
bool readGuarded(const unsigned char* data, std::size_t size, Read read) {
    const ChunkLayout layout = walkChunks(data, size);
    if (!layout.sound) return false;
    AllocationBudget budget;
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, errorExit, quietWarning, &budget,
                                               budgetedMalloc, budgetedFree);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    ReadContext ctx;
    ctx.data = data;
    ctx.size = size;
    ctx.pictureDataBytes = layout.pictureDataBytes;
    const bool ok = read(png, info, ctx);
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

}  // namespace

namespace detail {

std::optional<Image> decodePng(const unsigned char* data, std::size_t size) {
    std::optional<Image> image;
    readGuarded(data, size, [&image](png_structp png, png_infop info, ReadContext& ctx) {
        if (!readPng(png, info, &ctx)) return false;
        image = std::move(ctx.image);
        return true;
    });
    return image;
}

std::optional<DecodedPicture> decodePngPicture(const unsigned char* data, std::size_t size) {
    std::optional<DecodedPicture> decoded;
    readGuarded(data, size, [&decoded](png_structp png, png_infop info, ReadContext& ctx) {
        DecodedPicture picture;
        if (!readPngWords(png, info, &ctx, &picture)) return false;
        decoded = std::move(picture);
        return true;
    });
    return decoded;
}

}  // namespace detail

std::optional<std::vector<unsigned char>> encodePng(const Image& image, bool withAlpha) {
    if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return std::nullopt;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, errorExit, quietWarning);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return std::nullopt;
    }
    WriteContext ctx;
    ctx.image = &image;
    ctx.withAlpha = withAlpha;
    const bool ok = writePngRows(png, info, &ctx);
    png_destroy_write_struct(&png, &info);
    if (!ok) return std::nullopt;
    return std::move(ctx.out);
}

}  // namespace engine
