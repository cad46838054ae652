#include "scenes/CareNodes.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace care {

Sprite* spriteOrGap(const std::string& path) {
    Sprite* sprite = path.empty() ? nullptr : Sprite::create(path);
    return sprite ? sprite : Sprite::create();
}

Rect boxIn(const Node* node, const Node* space) {
    Rect box = node->boundingBox();
    if (const Node* parent = node->getParent()) {
        box.origin = space->convertToNodeSpace(parent->convertToWorldSpace(box.origin));
    }
    return box;
}

void startBabyIdleAnimations(Node* leftArm, Node* rightArm, Node* blink) {
    auto swing = [](float first, float second) {
        return RepeatForever::create(Sequence::create(
            {DelayTime::create(2.0f), RotateTo::create(0.5f, first), RotateTo::create(0.5f, second)}));
    };
    leftArm->runAction(swing(-6, 6));
    rightArm->runAction(swing(6, -6));
    blink->setVisible(false);
    blink->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(2.0f), Blink::create(0.5f, 1), DelayTime::create(1.5f), Hide::create()})));
}

}  // namespace care
