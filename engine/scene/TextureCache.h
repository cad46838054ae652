// The process's textures by file name: each file is decoded once and shared by every
// sprite that shows it. The cache holds (retains) its textures until removeAll().
#pragma once

#include <map>
#include <string>

#include "engine/base/Object.h"

namespace engine {

class Texture;

class TextureCache {
public:
    static TextureCache& shared();

    // The texture of a resource file (see FileUtils for the lookup), decoded on first
    // use; null when the file is missing or is not a picture we decode.
    Texture* addImage(const std::string& path);
    Texture* textureForKey(const std::string& key) const;
    void removeAll();
    std::size_t size() const { return textures_.size(); }

    // Decodes every cached texture again from its file, in place, so sprites keep their
    // texture objects (after the graphics context was lost). A texture whose file is
    // gone or broken keeps its pixels.
    void reloadAllTextures();
    // Textures decoded again by reloadAllTextures() over the run.
    unsigned reloadCount() const { return reloads_; }

private:
    TextureCache() = default;
    std::map<std::string, Retained<Texture>> textures_;
    unsigned reloads_ = 0;
};

}  // namespace engine
