// contact_sheet OUT.png COLUMNS THUMB_WIDTH IN.png...: each input shrunk to THUMB_WIDTH
// pixels wide (box filter, aspect kept), tiled left to right, top to bottom, on white,
// written as one opaque PNG. Exit 0 on success, 2 on bad arguments or unreadable files.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/services/ImageCodec.h"

using engine::Image;

namespace {

// Reads the whole file into memory and hands it to the decoder. It returns false when the file
// can't be opened or decoded, and out is assigned only on success.
bool load(const std::string& path, Image& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = engine::decodeImage(bytes);
    if (!image) return false;
    out = std::move(*image);
    return true;
}

// The average of the source pixels under each thumbnail pixel, drawn at (ox, oy).
void blit(const Image& src, Image& dst, int ox, int oy, int w, int h) {
    for (int y = 0; y < h; ++y) {
        // Each thumbnail row covers source rows y0 up to but not including y1. Shrinking 5 rows to
        // 2 gives 0-2 and 2-5, with no gap or overlap. When enlarging, the two bounds can
        // coincide, so max keeps at least one row, and n below never divides by zero.
        const int y0 = y * src.height / h, y1 = std::max(y0 + 1, (y + 1) * src.height / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * src.width / w, x1 = std::max(x0 + 1, (x + 1) * src.width / w);
            long sum[3] = {0, 0, 0};
            long n = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const unsigned char* p = &src.pixels[(std::size_t(sy) * src.width + sx) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                    ++n;
                }
            }
            unsigned char* q = &dst.pixels[(std::size_t(oy + y) * dst.width + ox + x) * 4];
            // Source alpha plays no part: a transparent pixel counts with its stored colour, and
            // the result is opaque.
            for (int c = 0; c < 3; ++c) q[c] = static_cast<unsigned char>(sum[c] / n);
            q[3] = 255;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: contact_sheet OUT.png COLUMNS THUMB_WIDTH IN.png...\n");
        return 2;
    }
    const int columns = std::atoi(argv[2]);
    const int thumbW = std::atoi(argv[3]);
    // atoi gives 0 for text that isn't a number, so the lower bounds reject that too.
    if (columns < 1 || columns > 64 || thumbW < 8 || thumbW > 1024) {
        std::fprintf(stderr, "contact_sheet: bad COLUMNS or THUMB_WIDTH\n");
        return 2;
    }
    std::vector<Image> shots;
    for (int i = 4; i < argc; ++i) {
        Image image;
        // An empty image is refused here because the height calculation below divides by the first
        // image's width.
        if (!load(argv[i], image) || image.empty()) {
            std::fprintf(stderr, "contact_sheet: cannot read '%s'\n", argv[i]);
            return 2;
        }
        shots.push_back(std::move(image));
    }
    const int thumbH = thumbW * shots.front().height / shots.front().width;
    const int gap = 4;
    // Rounds up so a partly filled last row still counts: 7 shots in 3 columns give (7 + 2) / 3 =
    // 3 rows.
    const int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
    // One gap leads and one follows each cell, so 3 columns of 100 pixels need 4 + 3 * 104 = 316.
    // Unused cells stay white.
    Image sheet = Image::filled(gap + columns * (thumbW + gap), gap + rows * (thumbH + gap), 255, 255, 255, 255);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        blit(shots[i], sheet, gap + col * (thumbW + gap), gap + row * (thumbH + gap), thumbW, thumbH);
    }
    auto png = engine::encodePng(sheet, false);
    std::ofstream out(argv[1], std::ios::binary);
    if (!png || !out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()))) {
        std::fprintf(stderr, "contact_sheet: cannot write '%s'\n", argv[1]);
        return 2;
    }
    return 0;
}
