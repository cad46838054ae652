/*
 * Measures text in a font's own unscaled units. A process-wide cache keeps one face per path, and
 * load() hands that face, or null, to a FontMetrics together with a size. The size enters only in
 * the arithmetic, so one face serves different sizes; with a null face, fixed multiples of the
 * size stand in. measure() decodes UTF-8 and adds up the advances, without kerning.
 */
#include "engine/scene/FontMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>

namespace engine {

namespace {

class FaceCache {
public:
    ~FaceCache() {
        // Faces go before the library, because FT_Done_FreeType also destroys the faces that
        // belong to it.
        for (auto& [path, face] : faces_)
            if (face) FT_Done_Face(face);
        if (library_) FT_Done_FreeType(library_);
    }

    // Null when the file is not a usable scalable font; failures are remembered too.
    FT_Face face(const std::string& path) {
        auto it = faces_.find(path);
        if (it != faces_.end()) return it->second;
        FT_Face face = nullptr;
        if (library() && FT_New_Face(library_, path.c_str(), 0, &face) != 0) face = nullptr;
        if (face && (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)) {
            FT_Done_Face(face);
            face = nullptr;
        }
        faces_[path] = face;
        return face;
    }

private:
    FT_Library library() {
        if (!library_ && FT_Init_FreeType(&library_) != 0) library_ = nullptr;
        return library_;
    }
    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;
};

FaceCache& cache() {
    static FaceCache instance;
    return instance;
}

// Decodes one UTF-8 sequence at `i`, advancing it; malformed input yields U+FFFD.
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
    // A sequence cut off by the end of the string, or broken by a wrong byte, uses up one byte
    // only, and decoding resumes at the next: E2 82 at the end gives U+FFFD twice.
    if (i + extra >= s.size()) { ++i; return 0xFFFD; }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) { ++i; return 0xFFFD; }
        // Each continuation byte adds six bits: E2 82 AC goes 2, 130, 8364, which is U+20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

}  // namespace

FontMetrics FontMetrics::load(const std::string& path, float size) {
    return FontMetrics(path.empty() ? nullptr : cache().face(path), size);
}

FontMetrics FontMetrics::fallback(float size) { return FontMetrics(nullptr, size); }

float FontMetrics::lineHeight() const {
    if (!face_) return kFallbackLineHeight * size_;
    const auto face = static_cast<FT_Face>(face_);
    // Converts font units to the units of size_: a height of 1200 with 1000 units per em at size
    // 20 gives 24.
    return static_cast<float>(face->height) * size_ / static_cast<float>(face->units_per_EM);
}

float FontMetrics::advance(char32_t codepoint) const {
    if (!face_) return kFallbackAdvance * size_;
    const auto face = static_cast<FT_Face>(face_);
    // NO_SCALE keeps the advance in font units, as the division below expects. A glyph that fails
    // to load counts as zero width.
    if (FT_Load_Char(face, codepoint, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return 0;
    return static_cast<float>(face->glyph->advance.x) * size_ / static_cast<float>(face->units_per_EM);
}

float FontMetrics::measure(const std::string& utf8) const {
    float width = 0;
    for (std::size_t i = 0; i < utf8.size();) width += advance(nextCodepoint(utf8, i));
    return width;
}

}  // namespace engine
