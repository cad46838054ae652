/*
 * Hangs a scaled-down sprite on a button and runs an endless frame animation on it, so the caller
 * needs no timer or update of its own.
 */
#include "menus/MoreFunIcon.h"

#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kFrames[] = {
    "0_MainMenu/icons/Icon512.png",
    "0_MainMenu/icons/Icon512_2.png",
    "0_MainMenu/icons/Icon512_3.png",
    "0_MainMenu/icons/Icon512_4.png",
};
constexpr float kSecondsPerFrame = 1.0f;
constexpr float kIconScale = 0.19f;
}  // namespace

Sprite* MoreFunIcon::attachTo(Node* button, Vec2 fraction, int z) {
    if (!button) return nullptr;
    // The sprite starts with the button's own picture; the animation then puts the icon frames in
    // its place.
    Sprite* icon = Sprite::create("0_MainMenu/MoreFun.png");
    if (!icon) return nullptr;
    const Size size = button->getContentSize();
    icon->setPosition(fraction.x * size.width, fraction.y * size.height);
    icon->setScale(kIconScale);
    button->addChild(icon, z);

    Animation* animation = Animation::create(kSecondsPerFrame);
    for (const char* frame : kFrames) animation->addFrameWithFile(frame);
    animation->setRestoreOriginalFrame(true);
    // With no frames there is nothing to repeat: the icon stays a still picture and is returned
    // all the same.
    if (animation->getFrameCount() > 0) icon->runAction(RepeatForever::create(Animate::create(animation)));
    return icon;
}
