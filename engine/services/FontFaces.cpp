#include "engine/services/FontFaces.h"

#include <optional>

#include "engine/services/FileUtils.h"

namespace engine {

namespace {

std::optional<std::vector<unsigned char>> readFont(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (name.front() == '/') return FileUtils::readRegularFile(name);
    // Quietly: a label whose font is missing falls back to the default font.
    return FileUtils::shared().readFileData(name);
}

}  // namespace

FontFaces& FontFaces::shared() {
    static FontFaces instance;
    return instance;
}

FontFaces::~FontFaces() {
    for (auto& [name, loaded] : faces_)
        if (loaded.face) FT_Done_Face(loaded.face);
    if (library_) FT_Done_FreeType(library_);
}

FT_Library FontFaces::library() {
    if (!library_ && FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    return library_;
}

FT_Face FontFaces::face(const std::string& name) {
    auto it = faces_.find(name);
    if (it != faces_.end()) return it->second.face;
    Loaded& loaded = faces_[name];
    auto bytes = readFont(name);
    if (!bytes || bytes->empty() || !library()) return nullptr;
    loaded.bytes = std::move(*bytes);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library_, loaded.bytes.data(), static_cast<FT_Long>(loaded.bytes.size()), 0, &face) != 0) {
        face = nullptr;
    }
    if (face && (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)) {
        FT_Done_Face(face);
        face = nullptr;
    }
    if (!face) loaded.bytes = std::vector<unsigned char>();
    loaded.face = face;
    return face;
}

}  // namespace engine
