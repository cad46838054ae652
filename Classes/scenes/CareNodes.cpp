#include "scenes/CareNodes.h"

#include "engine/scene/Sprite.h"

using namespace engine;

namespace care {

Sprite* namedSprite(const std::string& path, const char* name) {
    Sprite* sprite = path.empty() ? nullptr : Sprite::create(path);
    if (!sprite) sprite = Sprite::create();
    sprite->setName(name);
    return sprite;
}

Rect boxIn(const Node* node, const Node* space) {
    Rect box = node->boundingBox();
    if (const Node* parent = node->getParent()) {
        box.origin = space->convertToNodeSpace(parent->convertToWorldSpace(box.origin));
    }
    return box;
}

}  // namespace care
