// Horizontal metrics of a TrueType font at a size, read with FreeType, for laying out
// labels. The faces are FontFaces' (loaded once per file, kept for the process); main
// thread only.
//
// Sizes are in points and one point is one unit of the font's em: advances and the line
// height are the font's design values scaled linearly, without hinting or kerning.
// Without a loadable font the documented fallback applies: every character advances
// 0.6 x size and a line is 1.2 x size high.
#pragma once

#include <string>

namespace engine {

class FontMetrics {
public:
    static constexpr float kFallbackAdvance = 0.6f;
    static constexpr float kFallbackLineHeight = 1.2f;

    // The font at `path` (already resolved); the fallback when it cannot be loaded.
    static FontMetrics load(const std::string& path, float size);

    bool isFallback() const { return face_ == nullptr; }
    float size() const { return size_; }
    float lineHeight() const;
    float advance(char32_t codepoint) const;
    // Width of a UTF-8 line (invalid bytes count as one character each).
    float measure(const std::string& utf8) const;

private:
    FontMetrics(void* face, float size) : face_(face), size_(size) {}
    void* face_;  // FT_Face, owned by FontFaces
    float size_;
};

}  // namespace engine
