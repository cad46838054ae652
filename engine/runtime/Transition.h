// Scene transitions. A transition is a scene that runs two scenes for a while: the
// outgoing one (the scene that was running when the transition started) and the
// incoming one, which enters at the start. Touches are off until it finishes; then the
// outgoing scene exits, is cleaned up and released, and the director runs the incoming
// scene.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    bool isTransition() const override { return true; }
    ~TransitionScene() override;
    bool initWithDuration(float duration, Scene* in);
    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }
    // Set by the director when the transition starts running.
    void setOutScene(Scene* out);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;

protected:
    float progress() const { return duration_ > 0 ? elapsed_ / duration_ : 1.0f; }
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
};

// Fades the outgoing scene into a colour over the first half, then the colour away to
// reveal the incoming scene over the second half.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* in, Color3B color = Color3B::black());
    bool init(float duration, Scene* in, Color3B color);
    bool init() override { return false; }
    Color3B getFadeColor() const { return color_; }
    // The colour's opacity now, 0..255.
    std::uint8_t fadeOpacity() const;
    void visit(DrawList& list, const AffineTransform& parentToWorld, float parentOpacity) const override;

private:
    Color3B color_;
};

}  // namespace engine
