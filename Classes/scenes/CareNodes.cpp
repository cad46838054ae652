/*
 * Builds, measures and animates sprites for the care scenes; hints and glides carry separate tags,
 * so either can be stopped or replaced without touching a tool's other actions.
 */
#include "scenes/CareNodes.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
// The action tags of a tool's hint and of its glide home; the care scenes tag no other
// action of a tool with them.
constexpr int kHintTag = 1;
constexpr int kGlideTag = 2;
}  // namespace

namespace care {

Sprite* spriteOrGap(const std::string& path) {
    Sprite* sprite = path.empty() ? nullptr : Sprite::create(path);
    return sprite ? sprite : Sprite::create();
}

// A node without a parent has no outer space to convert from, so its box comes back unchanged.
Rect boxIn(const Node* node, const Node* space) {
    Rect box = node->boundingBox();
    if (const Node* parent = node->getParent()) {
        box.origin = space->convertToNodeSpace(parent->convertToWorldSpace(box.origin));
    }
    return box;
}

void runHint(Node* tool, Action* hint) {
    // A null hint returns before stopHint, so a hint already running goes on.
    if (!tool || !hint) return;
    stopHint(tool);
    hint->setTag(kHintTag);
    tool->runAction(hint);
}

void stopHint(Node* tool) {
    if (tool) tool->stopActionByTag(kHintTag);
}

void glideHome(Node* tool, Vec2 home, float seconds, std::function<void()> arrived) {
    if (!tool) return;
    stopHint(tool);
    tool->stopActionByTag(kGlideTag);
    // The call sits in the same sequence as the move, so a glide stopped on its way never calls
    // `arrived`.
    Action* glide = Sequence::create(MoveTo::create(seconds, home), CallFunc::create(std::move(arrived)));
    glide->setTag(kGlideTag);
    tool->runAction(glide);
}

void startBabyIdleAnimations(Node* leftArm, Node* rightArm, Node* blink) {
    // One swing cycle takes 2 + 0.5 + 0.5 = 3 s, against 4 s for the blink below, so the two drift
    // apart.
    auto swing = [](float first, float second) {
        return RepeatForever::create(
            Sequence::create({DelayTime::create(2.0f), RotateTo::create(0.5f, first), RotateTo::create(0.5f, second)}));
    };
    leftArm->runAction(swing(-6, 6));
    rightArm->runAction(swing(6, -6));
    blink->setVisible(false);
    blink->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(2.0f), Blink::create(0.5f, 1), DelayTime::create(1.5f), Hide::create()})));
}

}  // namespace care
