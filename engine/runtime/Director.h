// The director: owns the running scene, the frame loop and the virtual clock.
//
// One frame, stepFrame(dt):
//   1. run the work other threads handed to the main thread;
//   2. unless paused: tick scheduled callbacks, then actions, by dt;
//   3. switch to the scene asked for by replaceScene (the last request of the frame wins);
//   4. walk the scene and the notification node into a draw list and hand it to the
//      renderer, when one is attached (without one, only the notification node is
//      visited);
//   5. release what was autoreleased during the frame; in a frame where a scene arrived
//      (a switch, or the end of a transition), also the pictures only the texture cache
//      still holds.
// dt is clamped to [0, 0.25] so a stall (a debugger, loading) never lands as one huge
// step. The window size is the GL view's frame size; no design resolution. The director
// is the Screen through which nodes and textures read that size and the content scale.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/common/DrawList.h"
#include "engine/common/GraphicsReset.h"
#include "engine/common/Screen.h"

namespace engine {

class GLView;
class Node;
class Scene;

class Director : public Screen {
public:
    static Director& shared();
    ~Director() override;

    void setGLView(GLView* view);
    GLView* getGLView() const { return view_; }
    Size getWinSize() const override;
    Size getWinSizeInPixels() const { return getWinSize(); }
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const override { return contentScaleFactor_; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setDepthTest(bool on) { depthTest_ = on; }
    bool isDepthTest() const { return depthTest_; }

    // Scenes: the first call may be either; the switch happens inside the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    // The scene a pending replaceScene will show, or null.
    Scene* getNextScene() const { return next_; }
    // Called each time a scene that is not a transition becomes the running one.
    void setSceneChangeListener(std::function<void(Scene*)> listener) { sceneListener_ = std::move(listener); }

    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Ends the run: the running scene exits and is released (a transition in progress with
    // both of its scenes), then the end listener is told, once; the player stops.
    void end();
    bool isEnded() const { return ended_; }
    // Who ends the app around the game (the phone's host ends its activity).
    void setEndListener(std::function<void()> listener) { endListener_ = std::move(listener); }

    // A node visited after every frame, over whatever scene runs (a banner, a notice).
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return notificationNode_; }

    void stepFrame(float dt);
    // One frame of the animation interval.
    void stepFrame() { stepFrame(static_cast<float>(animationInterval_)); }
    // Steps whole frames until `seconds` of virtual time have passed.
    void advance(double seconds);
    double getTotalTime() const { return totalTime_; }
    unsigned long getTotalFrames() const { return totalFrames_; }

    using Renderer = std::function<void(const DrawList&)>;
    void setRenderer(Renderer renderer) { renderer_ = std::move(renderer); }
    void buildDrawList(DrawList& list) const;

    // Graphics re-initialisation after the GL context was lost: each hook is told what to rebuild.
    using GraphicsReset = engine::GraphicsReset;
    void resetGraphics(GraphicsReset what);
    using GraphicsResetHook = std::function<void(GraphicsReset)>;
    void addGraphicsResetHook(GraphicsResetHook hook) { resetHooks_.push_back(std::move(hook)); }

    // Back to a fresh director: scenes, schedules, actions, handlers and the clock.
    void reset();

private:
    Director();
    void setNextScene();
    // Ends the running transition at once; its incoming scene becomes the running one.
    void collapseTransition();
    // The running scene (both scenes of a transition) exits, is cleaned up and released.
    void exitRunningScene();

    GLView* view_ = nullptr;
    float contentScaleFactor_ = 1;
    double animationInterval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool depthTest_ = true;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    Node* notificationNode_ = nullptr;
    bool paused_ = false;
    bool ended_ = false;
    double totalTime_ = 0;
    unsigned long totalFrames_ = 0;
    Renderer renderer_;
    std::function<void(Scene*)> sceneListener_;
    std::function<void()> endListener_;
    std::vector<GraphicsResetHook> resetHooks_;
};

}  // namespace engine
