// The action that plays a frame animation on a sprite: frame i of n shows from
// i × delay to (i + 1) × delay of each loop, so the action lasts n × delay × loops.
// When the animation asks for it, the sprite's picture from before the action comes
// back when the action finishes or is stopped. On a target that is not a sprite the
// action only keeps time.
#pragma once

#include "engine/base/Object.h"
#include "engine/scene/Action.h"

namespace engine {

class Animation;
class Sprite;
class Texture;

class Animate : public IntervalAction {
public:
    // Null for a null animation or one without frames.
    static Animate* create(Animation* animation);
    Animate();
    ~Animate() override;
    bool init(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    Animate* reverse() const override;

private:
    Retained<Animation> animation_;
    Retained<Texture> originalFrame_;
    Sprite* sprite_ = nullptr;
    long shownIndex_ = -1;
};

}  // namespace engine
