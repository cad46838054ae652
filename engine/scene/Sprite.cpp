#include "engine/scene/Sprite.h"

#include <cmath>

#include "engine/common/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Sprite::Sprite() = default;
// Actions that change the picture (a frame animation restoring its first frame) must
// stop while this is still a whole sprite, not from the node's destructor.
Sprite::~Sprite() { stopAllActions(); }

Sprite* Sprite::create(const std::string& filename) { return createAutoreleased<Sprite>(filename); }
Sprite* Sprite::createWithTexture(Texture* texture) { return createAutoreleased<Sprite>(texture); }
Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::init(const std::string& filename) {
    Texture* texture = TextureCache::shared().addImage(filename);
    return texture && init(texture);
}

bool Sprite::init(Texture* texture) {
    if (!texture || !init()) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    texture_.reset(texture);
    setContentSize(texture ? texture->getContentSize() : Size());
}

bool Sprite::setTextureWithFile(const std::string& filename) {
    Texture* texture = TextureCache::shared().addImage(filename);
    if (!texture) return false;
    setTexture(texture);
    return true;
}

void Sprite::draw(DrawList& list, const AffineTransform& toWorld, float opacity) const {
    if (!texture_) return;
    const Size size = getContentSize();
    AffineTransform placement = toWorld;
    if (flipX_) {
        // Mirror about the content box's centre, so a flipped sprite covers the same box.
        placement = toWorld * AffineTransform::translation(size.width, 0) * AffineTransform::scaling(-1.0f, 1.0f);
    }
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    command.node = this;
    command.texture = texture_.get();
    command.source = Rect(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh()));
    command.size = size;
    command.toWorld = placement;
    const Color3B tint = getColor();
    const float alpha = std::round(std::fmin(1.0f, std::fmax(0.0f, opacity)) * 255.0f);
    command.color = Color4B(tint.r, tint.g, tint.b, static_cast<std::uint8_t>(alpha));
    command.blend = blend_;
    list.add(command);
}

}  // namespace engine
