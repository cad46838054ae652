#include "engine/scene/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/common/Texture.h"
#include "engine/services/FileUtils.h"
#include "engine/services/ImageCodec.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache instance;
    return instance;
}

Texture* TextureCache::addImage(const std::string& path) {
    if (Texture* cached = textureForKey(path)) return cached;
    // Read without a look-up first, so a picture that is there but no regular file is
    // refused by the reader (and logged by it); this cache says itself, once, which
    // picture could not be had.
    const auto bytes = FileUtils::shared().readFileData(path);
    if (!bytes) {
        reportOnce("engine: missing picture ", path);
        return nullptr;
    }
    auto image = decodeImage(*bytes);
    if (!image) {
        reportOnce("engine: cannot decode picture ", path);
        return nullptr;
    }
    Texture* texture = Texture::createWithImage(std::move(*image), path);
    if (texture) textures_[path] = texture;
    return texture;
}

void TextureCache::reportOnce(const std::string& what, const std::string& path) {
    if (path.empty() || path.front() == '/') return;
    if (reported_.insert(path).second) errorLine(what + path);
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

Texture* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAll() { textures_.clear(); }

void TextureCache::reloadAllTextures() {
    for (auto& [key, texture] : textures_) {
        const auto bytes = FileUtils::shared().getFileData(key);
        if (!bytes) continue;
        auto image = decodeImage(*bytes);
        if (!image) continue;
        texture->setImage(std::move(*image));
        ++reloads_;
    }
}

}  // namespace engine
