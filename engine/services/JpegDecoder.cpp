// JPEG decoding with libjpeg-turbo. Errors and warnings leave the library through
// longjmp into decodeInto(), whose frame holds no C++ object; everything it fills lives
// in a context owned by decodeJpeg(). This libjpeg has no pixel or memory cap of its
// own beyond max_memory_to_use, so the header's size is checked before decompressing,
// and a progress monitor bounds the number of progressive scans (a valid file with
// thousands of scans takes minutes).
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "engine/services/ImageCodec.h"
#include "engine/services/ImageDecoders.h"

namespace engine {

namespace {

constexpr int kMaxProgressiveScans = 256;

struct JpegContext {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr error{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    Image image;
};

JpegContext* contextOf(j_common_ptr cinfo) {
    // The decompress struct is the context's first member.
    return reinterpret_cast<JpegContext*>(cinfo);
}

[[noreturn]] void errorExit(j_common_ptr cinfo) { std::longjmp(contextOf(cinfo)->jump, 1); }

void emitMessage(j_common_ptr cinfo, int level) {
    // Level -1 is a warning about corrupt data; downloaded pictures get no benefit of doubt.
    if (level < 0) errorExit(cinfo);
}

void outputMessage(j_common_ptr) {}

void progressMonitor(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxProgressiveScans) errorExit(cinfo);
}

bool decodeInto(JpegContext* ctx, const unsigned char* data, std::size_t size) {
    if (setjmp(ctx->jump)) return false;
    jpeg_create_decompress(&ctx->cinfo);
    ctx->cinfo.mem->max_memory_to_use = static_cast<long>(kMaxDecodedBytes);
    ctx->progress.progress_monitor = progressMonitor;
    ctx->cinfo.progress = &ctx->progress;
    jpeg_mem_src(&ctx->cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&ctx->cinfo, TRUE) != JPEG_HEADER_OK) return false;
    if (!imageSizeAllowed(ctx->cinfo.image_width, ctx->cinfo.image_height)) return false;
    if (ctx->cinfo.jpeg_color_space == JCS_CMYK || ctx->cinfo.jpeg_color_space == JCS_YCCK) return false;
    ctx->cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&ctx->cinfo);
    if (ctx->cinfo.output_components != 4 || !imageSizeAllowed(ctx->cinfo.output_width, ctx->cinfo.output_height))
        return false;
    const std::size_t width = ctx->cinfo.output_width;
    ctx->image.width = static_cast<int>(ctx->cinfo.output_width);
    ctx->image.height = static_cast<int>(ctx->cinfo.output_height);
    ctx->image.pixels.resize(width * ctx->cinfo.output_height * 4);
    while (ctx->cinfo.output_scanline < ctx->cinfo.output_height) {
        JSAMPROW row = ctx->image.pixels.data() + static_cast<std::size_t>(ctx->cinfo.output_scanline) * width * 4;
        if (jpeg_read_scanlines(&ctx->cinfo, &row, 1) != 1) return false;
    }
    jpeg_finish_decompress(&ctx->cinfo);
    return true;
}

}  // namespace

namespace detail {

std::optional<Image> decodeJpeg(const unsigned char* data, std::size_t size) {
    JpegContext ctx;
    ctx.cinfo.err = jpeg_std_error(&ctx.error);
    ctx.error.error_exit = errorExit;
    ctx.error.emit_message = emitMessage;
    ctx.error.output_message = outputMessage;
    const bool ok = decodeInto(&ctx, data, size);
    jpeg_destroy_decompress(&ctx.cinfo);
    if (!ok) return std::nullopt;
    return std::move(ctx.image);
}

}  // namespace detail

}  // namespace engine
