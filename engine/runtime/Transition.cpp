/*
 * Runs an outgoing and an incoming scene inside a third one, holding a reference to both. onEnter
 * turns touches off and enters the incoming scene, update counts the time and then asks the
 * director for that scene, and onExit turns touches on again and lets the outgoing scene go. The
 * outgoing scene must be set before onEnter, or it is not told that its exit has started.
 */
#include "engine/runtime/Transition.h"

#include <algorithm>

#include "engine/common/DrawList.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/runtime/Director.h"

namespace engine {

TransitionScene::~TransitionScene() {
    if (in_) in_->release();
    if (out_) out_->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* in) {
    if (!in || !Scene::init()) return false;
    duration_ = std::max(0.0f, duration);
    in_ = in;
    in_->retain();
    return true;
}

void TransitionScene::setOutScene(Scene* out) {
    if (out == in_) out = nullptr;  // replacing a scene by itself: nothing goes out
    // Retaining before releasing keeps the scene alive when the same one is set twice.
    if (out) out->retain();
    if (out_) out_->release();
    out_ = out;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    TouchDispatcher::shared().setDispatchEvents(false);
    if (out_) out_->onExitTransitionDidStart();
    in_->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    if (elapsed_ + 1e-6f >= duration_) {
        // Later updates return early, so the scene is requested once.
        finished_ = true;
        Director::shared().replaceScene(in_);
    }
}

void TransitionScene::onExit() {
    Scene::onExit();
    TouchDispatcher::shared().setDispatchEvents(true);
    if (out_) {
        out_->onExit();
        out_->cleanup();
        out_->release();
        // Cleared so that the destructor does not release it again.
        out_ = nullptr;
    }
    in_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() { Scene::cleanup(); }

TransitionFade* TransitionFade::create(float duration, Scene* in, Color3B color) {
    auto* t = new TransitionFade();
    if (!t->init(duration, in, color)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool TransitionFade::init(float duration, Scene* in, Color3B color) {
    if (!initWithDuration(duration, in)) return false;
    color_ = color;
    return true;
}

std::uint8_t TransitionFade::fadeOpacity() const {
    const float p = std::clamp(progress(), 0.0f, 1.0f);
    // Progress 0.25 and 0.75 both give 0.5, which becomes 128 after rounding.
    const float a = p < 0.5f ? p * 2 : (1 - p) * 2;
    return static_cast<std::uint8_t>(std::clamp(a * 255.0f + 0.5f, 0.0f, 255.0f));
}

void TransitionFade::visit(DrawList& list, const AffineTransform& parentToWorld, float parentOpacity) const {
    // The scenes swap at progress 0.5, where the fade colour reaches opacity 255.
    const Scene* shown = progress() < 0.5f && out_ ? out_ : in_;
    shown->visit(list, parentToWorld, parentOpacity);
    DrawCommand fade;
    fade.kind = DrawCommand::Kind::Solid;
    fade.node = this;
    fade.size = Director::shared().getWinSize();
    fade.toWorld = parentToWorld;
    fade.color = Color4B(color_.r, color_.g, color_.b, fadeOpacity());
    fade.blend = BlendFunc::alphaNonPremultiplied();
    list.add(fade);
}

}  // namespace engine
