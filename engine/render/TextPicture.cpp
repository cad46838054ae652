/*
 * Rasterises lines of text into a white picture whose alpha channel holds the glyph coverage.
 * drawTextPicture borrows a face from a process-wide cache, sets its size, then decodes each
 * line's UTF-8 and merges the rendered glyphs one by one. The size and the glyph slot belong to
 * the shared face, so calls must not overlap.
 */
#include "engine/render/TextPicture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

class Faces {
public:
    ~Faces() {
        // Faces go first: FT_Done_FreeType destroys those still open, and releasing them
        // afterwards would use dead handles.
        for (auto& [path, face] : faces_)
            if (face) FT_Done_Face(face);
        if (library_) FT_Done_FreeType(library_);
    }
    FT_Face face(const std::string& path) {
        auto it = faces_.find(path);
        if (it != faces_.end()) return it->second;
        if (!library_ && FT_Init_FreeType(&library_) != 0) library_ = nullptr;
        FT_Face face = nullptr;
        if (!library_ || FT_New_Face(library_, path.c_str(), 0, &face) != 0) face = nullptr;
        // units_per_EM later serves as a divisor, so zero is refused here.
        if (face && (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)) {
            FT_Done_Face(face);
            face = nullptr;
        }
        // Failures are stored as null too, so a path that failed once is not opened again.
        faces_[path] = face;
        return face;
    }

private:
    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;
};

Faces& faces() {
    static Faces instance;
    return instance;
}

// One UTF-8 sequence at `i`, advancing it; malformed input yields U+FFFD.
char32_t nextCodepoint(const std::string& s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) { ++i; return lead; }
    if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
    else { ++i; return 0xFFFD; }
    // The last continuation byte must lie inside the string. A bad sequence consumes only its lead
    // byte, so decoding resumes at the next one.
    if (i + extra >= s.size()) { ++i; return 0xFFFD; }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) { ++i; return 0xFFFD; }
        // C3 A9 starts as 3, then (3 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

void blit(Image& image, const FT_Bitmap& bitmap, int left, int top) {
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + int(row);
        if (y < 0 || y >= image.height) continue;
        const unsigned char* src = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            const int x = left + int(col);
            if (x < 0 || x >= image.width) continue;
            unsigned char& alpha = image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + 3];
            // Where glyph boxes overlap the stronger coverage stays; plain assignment would let a
            // later glyph's empty margin erase its neighbour.
            alpha = std::max(alpha, src[col]);
        }
    }
}

}  // namespace

Image drawTextPicture(const std::string& fontPath, float fontSize, float lineHeight, Size size, float scale,
                      const std::vector<TextLine>& lines) {
    const int width = int(std::ceil(size.width * scale));
    const int height = int(std::ceil(size.height * scale));
    if (width <= 0 || height <= 0 || !imageSizeAllowed(width, height) || fontSize <= 0) return {};
    FT_Face face = fontPath.empty() ? nullptr : faces().face(fontPath);
    if (!face) return {};
    const double pixelsPerEm = double(fontSize) * scale;
    // At 72 dpi a point is a pixel, counted in 1/64: size 12 at scale 2 is 24 pixels, passed as
    // 1536.
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixelsPerEm * 64)), 72, 72) != 0) return {};
    const double unit = pixelsPerEm / face->units_per_EM;
    const double ascender = face->ascender * unit;

    Image image = Image::filled(width, height, 255, 255, 255, 0);
    for (const TextLine& line : lines) {
        // The line's box top in picture rows, then its baseline under the ascender.
        const double top = (double(size.height) - (line.origin.y + double(lineHeight))) * scale;
        // Height 50, origin y 10, line height 20 and scale 2 give top (50 - 30) * 2 = 40.
        const double baseline = top + ascender;
        double pen = double(line.origin.x) * scale;
        for (std::size_t i = 0; i < line.text.size();) {
            const char32_t cp = nextCodepoint(line.text, i);
            if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) continue;
            const FT_GlyphSlot glyph = face->glyph;
            blit(image, glyph->bitmap, int(std::lround(pen)) + glyph->bitmap_left,
                 int(std::lround(baseline)) - glyph->bitmap_top);
            // The advance is unhinted 16.16 pixels; pen stays fractional and is rounded per glyph,
            // so rounding errors don't add up along the line.
            pen += double(glyph->linearHoriAdvance) / 65536.0;
        }
    }
    return image;
}

}  // namespace engine
