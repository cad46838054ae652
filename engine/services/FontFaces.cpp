#include "engine/services/FontFaces.h"

namespace engine {

FontFaces& FontFaces::shared() {
    static FontFaces instance;
    return instance;
}

FontFaces::~FontFaces() {
    for (auto& [path, face] : faces_)
        if (face) FT_Done_Face(face);
    if (library_) FT_Done_FreeType(library_);
}

FT_Library FontFaces::library() {
    if (!library_ && FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    return library_;
}

FT_Face FontFaces::face(const std::string& path) {
    auto it = faces_.find(path);
    if (it != faces_.end()) return it->second;
    FT_Face face = nullptr;
    if (!library() || FT_New_Face(library_, path.c_str(), 0, &face) != 0) face = nullptr;
    if (face && (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)) {
        FT_Done_Face(face);
        face = nullptr;
    }
    faces_[path] = face;
    return face;
}

}  // namespace engine
