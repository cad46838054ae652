/*
 * Keeps a layer's touch and key settings as flags and turns them into dispatcher registrations
 * only while the layer runs. Setters called earlier just store their value, and onEnter()
 * registers from the flags; onExit() undoes that but leaves the flags, so a layer that enters
 * again is registered again. On a running layer, a changed mode, priority or swallow flag is
 * applied by unregistering and registering anew.
 */
#include "engine/scene/Layer.h"

#include "engine/common/Screen.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Screen::current().getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    if (touchMode_ == TouchMode::OneByOne) {
        TouchDispatcher::shared().addTargetedHandler(this, this, touchPriority_, swallows_);
    } else {
        TouchDispatcher::shared().addStandardHandler(this, this, touchPriority_);
    }
}

void Layer::unregisterFromTouchDispatcher() {
    // Both roles are removed whatever the mode, because setTouchMode() has already stored the new
    // mode when it calls this. The casts pick the overload, as a layer is both kinds of handler.
    TouchDispatcher::shared().removeHandler(static_cast<TargetedTouchHandler*>(this));
    TouchDispatcher::shared().removeHandler(static_cast<StandardTouchHandler*>(this));
}

void Layer::setTouchEnabled(bool enabled) {
    // Without this check, enabling twice on a running layer would register it twice.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) registerWithTouchDispatcher();
    else unregisterFromTouchDispatcher();
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode == touchMode_) return;
    touchMode_ = mode;
    // The mode decides which kind of handler is added, so a registered layer has to change lists.
    if (touchEnabled_ && isRunning()) {
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::setTouchPriority(int priority) {
    if (priority == touchPriority_) return;
    touchPriority_ = priority;
    if (touchEnabled_ && isRunning()) {
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    swallows_ = swallows;
    if (touchEnabled_ && isRunning()) {
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) KeypadDispatcher::shared().addHandler(this, this);
    else KeypadDispatcher::shared().removeHandler(this);
}

void Layer::onEnter() {
    // Registers directly, since the setters return early when the flag already has the wanted
    // value.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) KeypadDispatcher::shared().addHandler(this, this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) unregisterFromTouchDispatcher();
    if (keypadEnabled_) KeypadDispatcher::shared().removeHandler(this);
    Node::onExit();
}

// Claims no touch by default; a subclass in OneByOne mode overrides this to take one, as Menu
// does.
bool Layer::onTouchBegan(Touch*) { return false; }

}  // namespace engine
