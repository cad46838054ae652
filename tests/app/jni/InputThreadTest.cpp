// Touches, keys, pause and resume from a host thread while the render thread steps the
// game, through the library's real natives (a phone delivers input on its UI thread while
// its GL thread draws). Every tap must reach the game once, in order, on the main thread;
// the ThreadSanitizer build runs this to prove the hand-over race-free.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>
#include <vector>

#include "Natives.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/runtime/Director.h"
#include "menus/MainMenuScene.h"

namespace {

constexpr int kTaps = 5000;

// Sees every touch before the game's handlers, and lets it through.
class TouchLog : public engine::TargetedTouchHandler {
public:
    bool onTouchBegan(engine::Touch* touch) override {
        note(touch, true);
        return true;
    }
    void onTouchEnded(engine::Touch* touch) override { note(touch, false); }
    void note(engine::Touch* touch, bool down) {
        if (std::this_thread::get_id() != main) offMain = true;
        // Each finger goes down and up before the next: 0, 1, 2, 3, 0, ...
        const int expected = ups % 4;
        if (touch->getId() != expected || down != (downs == ups)) outOfOrder = true;
        (down ? downs : ups)++;
    }
    const std::thread::id main = std::this_thread::get_id();
    int downs = 0;
    int ups = 0;
    bool offMain = false;
    bool outOfOrder = false;
};

TEST(InputThreads, TapsKeysAndPausesFromAHostThreadReachTheGameOnceInOrderOnTheMainThread) {
    natives::Phone phone;
    natives::init();
    natives::surfaceChanged(768, 1024);
    // The promotion, after the loading screen (input is dropped while a transition runs).
    phone.frames(4 * 60);
    TouchLog log;
    engine::Object owner;
    engine::TouchDispatcher::shared().addTargetedHandler(&log, &owner, INT_MIN, false);

    std::atomic<bool> done{false};
    std::thread ui([&done] {
        for (int i = 0; i < kTaps; ++i) {
            // A corner where the promotion has nothing to press.
            natives::touch(natives::kTouchBegan, i % 4, 4.0f, 4.0f);
            natives::touch(natives::kTouchEnded, i % 4, 4.0f, 4.0f);
            if (i % 500 == 0) {
                natives::key(natives::kKeyMenu);
                natives::pause();
                natives::resume();
            }
        }
        done = true;
    });
    // The render thread keeps drawing frames while the input arrives.
    while (!done.load()) phone.frame();
    ui.join();
    while (natives::pendingWork() > 0) phone.frame();

    EXPECT_EQ(log.downs, kTaps);
    EXPECT_EQ(log.ups, kTaps);
    EXPECT_FALSE(log.offMain) << "touches must reach the game on the main thread";
    EXPECT_FALSE(log.outOfOrder);
    // The last of each pause and resume pair came last: the game runs.
    EXPECT_FALSE(engine::Director::shared().isPaused());
    engine::TouchDispatcher::shared().removeHandler(&log);

    // And the game still plays: the promotion's play button, tapped from the host thread,
    // leads to the main menu.
    std::thread play([] {
        natives::touch(natives::kTouchBegan, 0, 467.0f, 425.0f);
        natives::touch(natives::kTouchEnded, 0, 467.0f, 425.0f);
    });
    play.join();
    phone.frames(60);
    EXPECT_NE(natives::Phone::showing<MainMenuScene>(), nullptr);
}

}  // namespace
