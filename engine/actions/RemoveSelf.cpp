/*
 * Asks the target, when there is one, to leave its parent on update.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() { return createAutoreleased<RemoveSelf>(); }

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent();
}

}  // namespace engine
