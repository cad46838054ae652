// A full-window node that can take touches and keys.
//
// Touches: off by default. In AllAtOnce mode (the default) the layer is a standard
// handler and gets sets of the touches nobody swallowed; in OneByOne mode it is a
// targeted handler with its priority and swallow flag. Keys: with the keypad enabled the
// layer gets the back and menu keys. A layer is registered only while it is running.
// A targeted layer that is collapsed (scaled to nothing, itself or up its parents) when a
// touch begins is not offered that touch, so a modal layer shrunk away swallows nothing.
//
// Main thread only.
#pragma once

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node, public TargetedTouchHandler, public StandardTouchHandler, public KeypadHandler {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

    bool isTouchable() const override { return !isCollapsed(); }
    bool onTouchBegan(Touch* touch) override;

protected:
    // How the layer registers with the touch dispatcher; menus override it.
    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool swallows_ = true;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
};

}  // namespace engine
