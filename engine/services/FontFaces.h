// The FreeType faces of the process, shared by the label metrics (FontMetrics) and the
// text pictures (TextPicture): each font file is loaded once, on first use, and kept
// until exit; a file that is not a usable scalable font is remembered as such, so it is
// not read again. Main thread only.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <string>

namespace engine {

class FontFaces {
public:
    static FontFaces& shared();
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // The face of the font at `path` (already resolved), owned here; null when the file
    // cannot be loaded or is not a scalable font.
    FT_Face face(const std::string& path);

private:
    FontFaces() = default;
    FT_Library library();

    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;
};

}  // namespace engine
