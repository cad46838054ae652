// The FreeType faces of the process, shared by the label metrics (FontMetrics) and the
// text pictures (TextPicture): each font is loaded once, on first use, and kept until
// exit; a font that is not a usable scalable font is remembered as such, so it is not
// read again. Main thread only.
//
// A font is named as FileUtils names files: a full path is a font file on disk (a system
// font), read as a regular file; a relative name is a resource of the game, read through
// FileUtils (from the resource root, or through the host's resource reader on a phone).
// Either way the bytes are read with FileUtils' checks and size limit and kept here, as
// FreeType reads a face from memory for as long as the face lives.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <string>
#include <vector>

namespace engine {

class FontFaces {
public:
    static FontFaces& shared();
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // The face of the font `name` (a full path or a resource name), owned here; null when
    // it cannot be read or is not a scalable font.
    FT_Face face(const std::string& name);

private:
    struct Loaded {
        std::vector<unsigned char> bytes;  // what the face reads from
        FT_Face face = nullptr;
    };

    FontFaces() = default;
    FT_Library library();

    FT_Library library_ = nullptr;
    std::map<std::string, Loaded> faces_;
};

}  // namespace engine
