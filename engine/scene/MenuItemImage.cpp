// Sprite menu items made from picture files: the sprites come from the texture cache.
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// Null here means "no such picture", which the sprite item accepts, so only the normal picture is
// required.
Node* optionalSprite(const std::string& path) { return path.empty() ? nullptr : Sprite::create(path); }
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalPath, const std::string& selectedPath, Callback callback) {
    return create(normalPath, selectedPath, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& path, Callback callback) {
    // The path is passed twice so that two separate sprites are made; a single node could not be
    // added as both pictures.
    return create(path, path, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalPath, const std::string& selectedPath,
                                     const std::string& disabledPath, Callback callback) {
    Node* normal = Sprite::create(normalPath);
    if (!normal) return nullptr;
    auto* item = new MenuItemImage();
    if (!item->MenuItemSprite::init(normal, optionalSprite(selectedPath), optionalSprite(disabledPath),
                                    std::move(callback))) {
        delete item;
        return nullptr;
    }
    // Handed to the autorelease pool only after init succeeds, because the failure branch deletes
    // the item directly and a pooled object would be released again later.
    item->autorelease();
    return item;
}

}  // namespace engine
