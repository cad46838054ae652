/*
 * Sets the target's position on update, whatever progress value is passed, and does nothing
 * without a target.
 */
#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(Vec2 position) { return createAutoreleased<Place>(position); }

bool Place::init(Vec2 position) {
    position_ = position;
    return true;
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

}  // namespace engine
