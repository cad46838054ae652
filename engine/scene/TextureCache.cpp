#include "engine/scene/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/common/Texture.h"
#include "engine/services/FileUtils.h"
#include "engine/services/ImageCodec.h"
#include "engine/services/PictureDecoder.h"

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
    auto bytes = FileUtils::shared().readFileData(path);
    if (!bytes) {
        reportOnce("engine: missing picture ", path);
        return nullptr;
    }
    Texture* texture = nullptr;
    int width = 0, height = 0;
    if (readPngSize(bytes->data(), bytes->size(), width, height)) {
        // The size is all a scene needs to lay itself out; the pixels come from a worker
        // while the scene's transition runs.
        texture = Texture::createDecoding(width, height, PictureDecoder::shared().decode(std::move(*bytes)), path,
                                          [this, path] { reportOnce("engine: cannot decode picture ", path); });
    } else {
        auto picture = decodePicture(bytes->data(), bytes->size());
        if (!picture) {
            reportOnce("engine: cannot decode picture ", path);
            return nullptr;
        }
        texture = Texture::createWithPicture(std::move(*picture), path);
    }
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

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) it = textures_.erase(it);
        else ++it;
    }
}

std::vector<std::string> TextureCache::keys() const {
    std::vector<std::string> out;
    for (const auto& [key, texture] : textures_) out.push_back(key);
    return out;
}

std::size_t TextureCache::byteSize() const {
    std::size_t total = 0;
    for (const auto& [key, texture] : textures_) total += texture->byteSize();
    return total;
}

void TextureCache::reloadAllTextures() {
    for (auto& [key, texture] : textures_) {
        const auto bytes = FileUtils::shared().getFileData(key);
        if (!bytes) continue;
        auto picture = decodePicture(bytes->data(), bytes->size());
        if (!picture) continue;
        texture->setPicture(std::move(*picture));
        ++reloads_;
    }
}

}  // namespace engine
