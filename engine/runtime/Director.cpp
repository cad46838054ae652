#include "engine/runtime/Director.h"

#include <algorithm>

#include "engine/base/Object.h"
#include "engine/common/MainThreadQueue.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Audio.h"

namespace engine {

Director& Director::shared() {
    static Director director;
    return director;
}

// The nodes, textures and labels below the director ask the screen, not the director.
Director::Director() { makeCurrent(this); }

Director::~Director() { makeCurrent(nullptr); }

void Director::setGLView(GLView* view) {
    if (view == view_) return;
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

Size Director::getWinSize() const { return view_ ? view_->getFrameSize() : Size(); }

void Director::setContentScaleFactor(float factor) {
    if (factor > 0) contentScaleFactor_ = factor;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) animationInterval_ = seconds;
}

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    if (!scene || ended_) return;
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
}

void Director::collapseTransition() {
    // A running transition hands over its incoming scene at once.
    auto* transition = static_cast<TransitionScene*>(running_);
    Scene* in = transition->getInScene();
    in->retain();
    transition->onExitTransitionDidStart();
    transition->onExit();  // exits and cleans the outgoing scene, finishes the incoming one
    transition->cleanup();
    transition->release();
    running_ = in;
}

void Director::exitRunningScene() {
    if (!running_) return;
    // The incoming scene of a transition entered when the transition began: it must exit
    // and be cleaned up too, or the touch and key handlers it registered keep it alive,
    // and with it every action it runs, past the end of the run.
    if (running_->isTransition()) collapseTransition();
    running_->onExitTransitionDidStart();
    running_->onExit();
    running_->cleanup();
    running_->release();
    running_ = nullptr;
}

void Director::setNextScene() {
    Scene* next = next_;
    next_ = nullptr;
    if (running_ && running_->isTransition() && next->isTransition()) {
        collapseTransition();
        if (sceneListener_) sceneListener_(running_);
    }

    if (next->isTransition()) {
        // The outgoing scene keeps running under the transition, which now owns it.
        static_cast<TransitionScene*>(next)->setOutScene(running_);
        if (running_) running_->release();
        running_ = next;
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
        return;
    }
    if (running_) {
        running_->onExitTransitionDidStart();
        running_->onExit();
        running_->cleanup();
        running_->release();
    }
    running_ = next;
    // The incoming scene of a transition entered when the transition began.
    if (!running_->isRunning()) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
    if (sceneListener_) sceneListener_(running_);
}

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

void Director::end() {
    if (ended_) return;
    ended_ = true;
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    exitRunningScene();
    if (endListener_) endListener_();
}

void Director::setNotificationNode(Node* node) {
    if (node == notificationNode_) return;
    if (node) node->retain();
    if (notificationNode_) {
        if (notificationNode_->isRunning()) notificationNode_->onExit();
        notificationNode_->cleanup();
        notificationNode_->release();
    }
    notificationNode_ = node;
    // It is not part of any scene, but its actions and callbacks run.
    if (notificationNode_ && !notificationNode_->isRunning()) {
        notificationNode_->onEnter();
        notificationNode_->onEnterTransitionDidFinish();
    }
}

void Director::stepFrame(float dt) {
    dt = std::clamp(dt, 0.0f, 0.25f);
    bool arrived = false;
    ActionManager::shared().beginFrame();
    MainThreadQueue::shared().drain();
    Audio::shared().update(dt);
    if (!ended_) {
        if (!paused_) {
            Scheduler::shared().update(dt);
            ActionManager::shared().update(dt);
        }
        if (next_) {
            setNextScene();
            arrived = running_ && !running_->isTransition();
        }
        if (renderer_) {
            DrawList list;
            buildDrawList(list);
            renderer_(list);
        } else if (notificationNode_) {
            // The notification node is visited every frame, drawn or not: nodes there
            // (a banner that follows the running scene) do their work in the visit.
            DrawList unused;
            notificationNode_->visit(unused, AffineTransform(), 1.0f);
        }
    }
    AutoreleasePool::shared().drain();
    // The scene that left is gone now, and with it what only it showed: the pictures in
    // memory become the running scene's.
    if (arrived) TextureCache::shared().removeUnusedTextures();
    if (!paused_) totalTime_ += dt;
    ++totalFrames_;
}

void Director::advance(double seconds) {
    const double end = totalTime_ + seconds - 1e-9;
    while (totalTime_ < end) stepFrame();
}

void Director::buildDrawList(DrawList& list) const {
    const AffineTransform identity;
    if (running_) running_->visit(list, identity, 1.0f);
    if (notificationNode_) notificationNode_->visit(list, identity, 1.0f);
}

void Director::resetGraphics(GraphicsReset what) {
    for (auto& hook : resetHooks_) hook(what);
}

void Director::reset() {
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    ended_ = false;
    exitRunningScene();
    setNotificationNode(nullptr);
    Scheduler::shared().clear();
    ActionManager::shared().clear();
    TouchDispatcher::shared().setDispatchEvents(false);  // forgets fingers still down
    TouchDispatcher::shared().setDispatchEvents(true);
    TouchDispatcher::shared().removeAllHandlers();
    KeypadDispatcher::shared().removeAllHandlers();
    MainThreadQueue::shared().drain();
    AutoreleasePool::shared().drain();
    paused_ = false;
    totalTime_ = 0;
    totalFrames_ = 0;
    renderer_ = nullptr;
    sceneListener_ = nullptr;
    endListener_ = nullptr;
    resetHooks_.clear();
    contentScaleFactor_ = 1;
    animationInterval_ = 1.0 / 60.0;
    setGLView(nullptr);
}

}  // namespace engine
