/*
 * Fills the layer's content box with one solid draw command. The four-channel colour is stored
 * split, with red, green and blue as the node's colour and alpha as its opacity, and getColor4B()
 * joins them again. draw() takes its alpha from the opacity passed in, not from the stored one.
 */
#include "engine/scene/ColorLayer.h"

#include <algorithm>

#include "engine/common/DrawList.h"
#include "engine/common/Screen.h"

namespace engine {

ColorLayer* ColorLayer::create(Color4B color) {
    const Size win = Screen::current().getWinSize();
    return create(color, win.width, win.height);
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
    return createAutoreleased<ColorLayer>(color, width, height);
}

bool ColorLayer::init() {
    const Size win = Screen::current().getWinSize();
    return init(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool ColorLayer::init(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    // Replaces the window size set by Layer::init(), so it must come after that call; negative
    // sizes become 0.
    setContentSize(Size(std::max(0.0f, width), std::max(0.0f, height)));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

Color4B ColorLayer::getColor4B() const {
    const Color3B c = getColor();
    return Color4B(c.r, c.g, c.b, getOpacity());
}

void ColorLayer::draw(DrawList& list, const AffineTransform& toWorld, float opacity) const {
    DrawCommand fill;
    fill.kind = DrawCommand::Kind::Solid;
    fill.node = this;
    fill.size = getContentSize();
    fill.toWorld = toWorld;
    const Color3B c = getColor();
    // The cast below truncates, so adding 0.5 rounds to nearest: opacity 0.5 gives 128. The clamp
    // keeps 1.0 at 255 and holds stray values inside a byte's range.
    const float alpha = std::clamp(opacity * 255.0f + 0.5f, 0.0f, 255.0f);
    fill.color = Color4B(c.r, c.g, c.b, static_cast<std::uint8_t>(alpha));
    fill.blend = BlendFunc::alphaNonPremultiplied();
    list.add(fill);
}

}  // namespace engine
