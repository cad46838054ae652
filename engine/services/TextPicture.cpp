/*
 * Draws lines of text into one transparent white image by raising the alpha of the pixels the
 * glyphs cover. Positions arrive in points with y up and are turned into pixel rows counted from
 * the top; blit then clips each glyph to the image.
 */
#include "engine/services/TextPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Utf8.h"
#include "engine/services/FontFaces.h"

namespace engine {

namespace {

void blit(Image& image, const FT_Bitmap& bitmap, int left, int top) {
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + int(row);
        if (y < 0 || y >= image.height) continue;
        // The row is made signed because FreeType's pitch can be negative, for bitmaps stored
        // bottom row first.
        const unsigned char* src = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            const int x = left + int(col);
            if (x < 0 || x >= image.width) continue;
            unsigned char& alpha = image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + 3];
            // Taking the larger alpha keeps a glyph's empty margin from erasing a neighbour it
            // overlaps.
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
    FT_Face face = fontPath.empty() ? nullptr : FontFaces::shared().face(fontPath);
    if (!face) return {};
    const double pixelsPerEm = double(fontSize) * scale;
    // The size is in 64ths of a point, and at 72 dpi a point is a pixel: size 16 at scale 2 gives
    // 32 pixels, passed as 2048.
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixelsPerEm * 64)), 72, 72) != 0) return {};
    const double unit = pixelsPerEm / face->units_per_EM;
    const double ascender = face->ascender * unit;

    Image image = Image::filled(width, height, 255, 255, 255, 0);
    // With a height of 100, a line height of 20 and scale 2, an origin y of 80 puts the top at row
    // 0, and an origin y of 0 puts it at row 160.
    for (const TextLine& line : lines) {
        // The line's box top in picture rows, then its baseline under the ascender.
        const double top = (double(size.height) - (line.origin.y + double(lineHeight))) * scale;
        const double baseline = top + ascender;
        double pen = double(line.origin.x) * scale;
        for (std::size_t i = 0; i < line.text.size();) {
            const char32_t cp = nextCodepoint(line.text, i);
            if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) continue;
            const FT_GlyphSlot glyph = face->glyph;
            blit(image, glyph->bitmap, int(std::lround(pen)) + glyph->bitmap_left,
                 int(std::lround(baseline)) - glyph->bitmap_top);
            // The advance is 16.16 fixed point. The pen keeps its fraction and is rounded only for
            // placing: advances of 7.4 put glyphs at 0, 7, 15 and 22, so rounding errors don't add
            // up.
            pen += double(glyph->linearHoriAdvance) / 65536.0;
        }
    }
    return image;
}

}  // namespace engine
