/*
 * Builds a yellow box with black text and hangs it on an ad node, doing nothing for a null node or
 * while the children's audience is off.
 */
#include "ads/AdMark.h"

#include <algorithm>

#include "ads/ChildAudience.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"

namespace {
constexpr const char* kFont = "fonts/Roboto-Bold.ttf";
// Above whatever the ad draws of its own.
constexpr int kMarkZOrder = 100;
}  // namespace

engine::Node* AdMark::attachTo(engine::Node* node) {
    if (!node || !ChildAudience::isEnabled()) return nullptr;
    // Dividing by the content scale factor keeps the mark the same size in design pixels: at
    // factor 2 the 34 by 22 box becomes 17 by 11 units. The 0.01 floor keeps a zero factor from
    // dividing by zero.
    const float scale = std::max(0.01f, engine::Director::shared().getContentScaleFactor());
    const engine::Size box(34 / scale, 22 / scale);
    engine::ColorLayer* mark = engine::ColorLayer::create(engine::Color4B{255, 214, 0, 255}, box.width, box.height);
    if (!mark) return nullptr;
    mark->setName(kNodeName);
    if (engine::Label* text =
            engine::Label::create(kText, kFont, 16 / scale, box, engine::HAlign::Center, engine::VAlign::Center)) {
        text->setAnchorPoint(engine::Vec2(0, 0));
        text->setPosition(0, 0);
        text->setColor(engine::Color3B{0, 0, 0});
        mark->addChild(text);
    }
    const engine::Size size = node->getContentSize();
    mark->setPosition(2 / scale, size.height - box.height - 2 / scale);
    node->addChild(mark, kMarkZOrder);
    return mark;
}
