// Makes the picture of a block of text: the glyphs of each line rasterised with FreeType
// into an RGBA image (white, the glyph coverage as alpha), which a label then draws as
// a tinted quad. Glyphs are placed at the font's linear advances, as the label's layout
// measured them, each bitmap on a whole pixel; no kerning.
//
// Faces come from FontFaces (loaded once per file, kept for the process); main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/services/ImageCodec.h"

namespace engine {

struct TextLine {
    std::string text;  // UTF-8
    Vec2 origin;       // lower-left corner of the line's box, in points, y up
};

// `size` points of picture at `scale` pixels a point, lines of `lineHeight` points. An
// empty image when the font cannot be loaded or the picture would be over the limits.
Image drawTextPicture(const std::string& fontPath, float fontSize, float lineHeight, Size size, float scale,
                      const std::vector<TextLine>& lines);

}  // namespace engine
