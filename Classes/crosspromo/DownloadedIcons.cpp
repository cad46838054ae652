/*
 * Keeps a reference to each noted texture until destruction, so the destructor can still read its
 * key and compare it with what the cache holds then.
 */
#include "crosspromo/DownloadedIcons.h"

#include <string>

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"

DownloadedIcons::~DownloadedIcons() {
    engine::TextureCache& cache = engine::TextureCache::shared();
    for (const engine::Retained<engine::Texture>& texture : textures_) {
        if (cache.textureForKey(texture->getKey()) == texture.get()) cache.removeTextureForKey(texture->getKey());
    }
}

void DownloadedIcons::add(engine::MenuItem* item) {
    auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item);
    auto* picture = sprite ? dynamic_cast<engine::Sprite*>(sprite->getNormalImage()) : nullptr;
    engine::Texture* texture = picture ? picture->getTexture() : nullptr;
    if (!texture) return;
    const std::string writable = engine::FileUtils::shared().getWritablePath();
    // The key must begin with the writable path. An empty path would match every key and let
    // shipped pictures in, so it is refused first.
    if (writable.empty() || texture->getKey().compare(0, writable.size(), writable) != 0) return;
    textures_.emplace_back(texture);
}
