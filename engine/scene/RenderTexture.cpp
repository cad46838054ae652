/*
 * Keeps an off-screen texture and a child sprite that shows it, and copies the draw commands of
 * visited nodes into that texture. Nodes are recorded only while drawing_ is set, whereas clearing
 * works at any time.
 */
#include "engine/scene/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/common/DrawList.h"
#include "engine/common/Screen.h"
#include "engine/common/Texture.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// Rounds to the nearest step, so 0.5 becomes 128.
std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

RenderTexture::RenderTexture() = default;
RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::create(int width, int height) { return createAutoreleased<RenderTexture>(width, height); }

bool RenderTexture::init(int width, int height) {
    if (width <= 0 || height <= 0 || !Node::init()) return false;
    const float factor = Screen::current().getContentScaleFactor();
    // Rounded up so that the texture covers the whole box: 101 points at factor 1.5 need 152
    // pixels.
    const int pixelsWide = int(std::ceil(float(width) * factor));
    const int pixelsHigh = int(std::ceil(float(height) * factor));
    Texture* texture = Texture::createRenderTarget(pixelsWide, pixelsHigh);
    if (!texture) return false;
    sprite_ = Sprite::createWithTexture(texture);
    if (!sprite_) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(float(width), float(height)));
    // Sized in points, since the texture itself is measured in pixels.
    sprite_->setContentSize(Size(float(width), float(height)));
    sprite_->setPosition(float(width) / 2, float(height) / 2);
    addChild(sprite_);
    return true;
}

// Valid only after a successful init(), as sprite_ is null until then.
Texture* RenderTexture::getTexture() const { return sprite_->getTexture(); }

void RenderTexture::begin() { drawing_ = true; }

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    clear(r, g, b, a);
    begin();
}

bool RenderTexture::visitNode(const Node* node) {
    if (!drawing_ || !node) return false;
    DrawList list;
    // Starting from the identity transform and full opacity leaves out whatever the node's own
    // parents would contribute.
    node->visit(list, AffineTransform::identity(), 1.0f);
    Texture* texture = getTexture();
    for (const DrawCommand& command : list.commands()) texture->recordCommand(command);
    return true;
}

void RenderTexture::end() { drawing_ = false; }

void RenderTexture::clear(float r, float g, float b, float a) {
    getTexture()->clearRecording(Color4B(channel(r), channel(g), channel(b), channel(a)));
}

}  // namespace engine
