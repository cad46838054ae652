#include "engine/services/FontMetrics.h"

#include "engine/base/Utf8.h"
#include "engine/services/FontFaces.h"

namespace engine {

FontMetrics FontMetrics::load(const std::string& path, float size) {
    return FontMetrics(path.empty() ? nullptr : FontFaces::shared().face(path), size);
}

float FontMetrics::lineHeight() const {
    if (!face_) return kFallbackLineHeight * size_;
    const auto face = static_cast<FT_Face>(face_);
    return static_cast<float>(face->height) * size_ / static_cast<float>(face->units_per_EM);
}

float FontMetrics::advance(char32_t codepoint) const {
    if (!face_) return kFallbackAdvance * size_;
    const auto face = static_cast<FT_Face>(face_);
    if (FT_Load_Char(face, codepoint, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return 0;
    return static_cast<float>(face->glyph->advance.x) * size_ / static_cast<float>(face->units_per_EM);
}

float FontMetrics::measure(const std::string& utf8) const {
    float width = 0;
    for (std::size_t i = 0; i < utf8.size();) width += advance(nextCodepoint(utf8, i));
    return width;
}

}  // namespace engine
