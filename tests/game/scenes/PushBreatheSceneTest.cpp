// The labour room played by taps on its two buttons, in turns and out of turn.
#include <gtest/gtest.h>

#include "engine/input/KeypadDispatcher.h"
#include "menus/MapScene.h"
#include "scenes/PushBreatheScene.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {
// Plays the labour room by its turn rule and checks the bars, face, sounds and next button.
// Breathe has the first turn, each counted tap adds 15 to its own bar, and a tap out of turn is
// ignored. The bars fill with a delay and the end is judged by what they show, so the tests wait
// 0.6 seconds wherever a fill must be finished. The next button comes only at a tap made while
// both bars show 100.
constexpr const char* kPush = "3_PushBreathScene/PushButton.png";
constexpr const char* kBreathe = "3_PushBreathScene/BreatheButton.png";
constexpr const char* kPushFill = "3_PushBreathScene/PushProgressBar/Fill.png";
constexpr const char* kBreatheFill = "3_PushBreathScene/BreatheProgressBar/Fill.png";
constexpr const char* kFace = "3_PushBreathScene/DefaultExpression.png";
constexpr const char* kBreatheFace = "3_PushBreathScene/BreatheExpression.png";
constexpr const char* kPushFace = "3_PushBreathScene/PushExpression.png";

// A match at position 0 means the name starts with this prefix, so any of the breath sounds
// counts.
bool isBreath(const std::string& f) { return f.rfind("Sounds/Push_Breath/Breath_", 0) == 0; }
bool isPush(const std::string& f) { return f.rfind("Sounds/Push_Breath/Push_", 0) == 0; }

class LabourRoom : public SceneFixture {
protected:
    void start(int stage = 3) {
        game()->m_progressStage = stage;
        runScene(PushBreatheScene::scene());
    }
    void tapButton(const char* picture) {
        tap(centreOf(button(picture)));
        frames(1);
    }
    // This is the percentage on display, which trails the counted taps while a fill is running.
    float shownPush() { return bars(kPushFill).at(0)->getPercentage(); }
    float shownBreathe() { return bars(kBreatheFill).at(0)->getPercentage(); }
    MenuItem* next() { return button("UI/Next.png"); }
    Sprite* face() {
        // The expression is known only by its picture, so the three are tried in turn; the result
        // is null if none is in the scene.
        for (const char* picture : {kFace, kBreatheFace, kPushFace}) {
            if (Sprite* s = sprite(picture)) return s;
        }
        return nullptr;
    }
    // Seven breaths and seven pushes, each after the last tap's fill has ended.
    void fillBoth() {
        // Breathe goes first because a push before it is ignored. Seven turns of 15 make 105,
        // which the bar shows as 100; six would stop at 90.
        for (int i = 0; i < 7; ++i) {
            tapButton(kBreathe);
            seconds(0.6);
            tapButton(kPush);
            seconds(0.6);
        }
    }
    int countIf(bool (*pred)(const std::string&)) const {
        int n = 0;
        for (const auto& f : effects) n += pred(f);
        return n;
    }
};
}  // namespace

TEST_F(LabourRoom, OpensWithBreatheTurnAndEmptyBarsSlidingIn) {
    start();
    EXPECT_EQ(screens().back(), "Push Breathe Screen");
    EXPECT_EQ(shownPush(), 0);
    EXPECT_EQ(shownBreathe(), 0);
    ASSERT_NE(face(), nullptr);
    EXPECT_EQ(pictureOf(face()), kFace);
    EXPECT_FALSE(onScreen(next()));
    // The two file names differ in the case of their first letter, and the lookup needs each as
    // written.
    const Sprite* pushBack = sprite("3_PushBreathScene/PushProgressBar/Back.png");
    const Sprite* breatheBack = sprite("3_PushBreathScene/BreatheProgressBar/back.png");
    seconds(0.3);
    // The bars come to rest at 0.2 × 768 = 153.6 and 0.8 × 768 = 614.4.
    EXPECT_NEAR(pushBack->getPositionX(), 0.2f * 768, 0.5f);
    EXPECT_NEAR(breatheBack->getPositionX(), 0.8f * 768, 0.5f);
    // The breathe button pulses, the push button does not.
    EXPECT_GT(button(kBreathe)->numberOfRunningActions(), 0u);
    EXPECT_EQ(button(kPush)->numberOfRunningActions(), 0u);
}

TEST_F(LabourRoom, PushFirstDoesNothingAndBreatheKeepsPulsing) {
    start();
    tapButton(kPush);
    seconds(0.6);
    EXPECT_EQ(shownPush(), 0);
    EXPECT_EQ(pictureOf(face()), kFace);
    EXPECT_EQ(countIf(isPush), 0);
    EXPECT_GT(button(kBreathe)->numberOfRunningActions(), 0u);
    // Breathe is still the turn: it counts.
    tapButton(kBreathe);
    seconds(0.6);
    EXPECT_FLOAT_EQ(shownBreathe(), 15);
    EXPECT_EQ(pictureOf(face()), kBreatheFace);
    EXPECT_EQ(countIf(isBreath), 1);
    EXPECT_GT(button(kPush)->numberOfRunningActions(), 0u);
    // The pulse must end at normal size, not at whatever scale it had when the tap stopped it.
    EXPECT_EQ(button(kBreathe)->getScale(), 1.0f);
}

TEST_F(LabourRoom, TurnsAlternateAndATapOutOfTurnChangesNothing) {
    start();
    tapButton(kBreathe);
    tapButton(kBreathe);  // out of turn
    seconds(0.6);
    // A counted second tap would have shown 30.
    EXPECT_FLOAT_EQ(shownBreathe(), 15);
    EXPECT_EQ(countIf(isBreath), 1);
    tapButton(kPush);
    seconds(0.6);
    EXPECT_FLOAT_EQ(shownPush(), 15);
    EXPECT_EQ(pictureOf(face()), kPushFace);
    EXPECT_EQ(countIf(isPush), 1);
}

TEST_F(LabourRoom, SevenAndSevenFillBothAndTheNextButtonComesAtTheFollowingTap) {
    start();
    fillBoth();
    EXPECT_EQ(shownPush(), 100);
    EXPECT_EQ(shownBreathe(), 100);
    // Full bars alone do not end the room; the check is made on a tap.
    EXPECT_FALSE(onScreen(next()));
    tapButton(kBreathe);
    EXPECT_TRUE(onScreen(next()));
    // It swings sideways about its place.
    const float x = next()->getPositionX();
    seconds(0.25);
    EXPECT_NE(next()->getPositionX(), x);
}

TEST_F(LabourRoom, TheLastTapsFillDoesNotCountUntilItShows) {
    start();
    // Six rounds leave both bars at 6 × 15 = 90, so the seventh pair is the one that reaches the
    // end.
    for (int i = 0; i < 6; ++i) {
        tapButton(kBreathe);
        seconds(0.6);
        tapButton(kPush);
        seconds(0.6);
    }
    tapButton(kBreathe);
    seconds(0.6);
    tapButton(kPush);  // the seventh push: 105 on its way, the bar still shows 90
    EXPECT_FALSE(onScreen(next()));
    tapButton(kBreathe);  // a frame later: the push bar is still on its way to 100
    EXPECT_FALSE(onScreen(next()));
    seconds(0.6);
    tapButton(kPush);  // both bars show 100 now

    EXPECT_TRUE(onScreen(next()));
}

TEST_F(LabourRoom, AfterTheEndTapsChangeNothing) {
    start();
    fillBoth();
    tapButton(kBreathe);
    ASSERT_TRUE(onScreen(next()));
    // Face, sound count and running actions are noted after the end, so that any later change
    // shows as a difference.
    const std::string faceNow = pictureOf(face());
    const std::size_t soundsNow = effects.size();
    const unsigned swings = next()->numberOfRunningActions();
    for (int i = 0; i < 4; ++i) {
        // Taps alternate between the buttons, so neither turn can slip through as the valid one.
        tapButton(i % 2 ? kPush : kBreathe);
        seconds(0.6);
    }
    EXPECT_EQ(pictureOf(face()), faceNow);
    EXPECT_EQ(effects.size(), soundsNow);
    EXPECT_EQ(shownPush(), 100);
    EXPECT_EQ(shownBreathe(), 100);
    // A repeated ending would stack another swing on the button and raise this count.
    EXPECT_EQ(next()->numberOfRunningActions(), swings);
    EXPECT_EQ(button(kPush)->numberOfRunningActions(), 0u);
    EXPECT_EQ(button(kBreathe)->numberOfRunningActions(), 0u);
}

TEST_F(LabourRoom, EnteringRaisesTheStageOnlyUpwards) {
    // Stages below 4 are raised to 4, while 5 is kept.
    const struct { int before, after; } cases[] = {{1, 4}, {3, 4}, {4, 4}, {5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        start(c.before);
        EXPECT_EQ(game()->m_progressStage, c.after);
    }
}

TEST_F(LabourRoom, NextLeadsToTheMapThroughAWhiteFade) {
    start();
    fillBoth();
    tapButton(kBreathe);
    tap(centreOf(next()));
    frames(1);
    expectWhiteFade();
    seconds(0.6);
    EXPECT_NE(runningLayer<MapScene>(), nullptr);
}

TEST_F(LabourRoom, BackKeyStartsTheRoomAgain) {
    start();
    // One breath is taken first so that the old room has progress to lose; otherwise the empty bar
    // at the end would prove nothing.
    tapButton(kBreathe);
    PushBreatheScene* before = runningLayer<PushBreatheScene>();
    KeypadDispatcher::shared().dispatch(KeypadDispatcher::Key::Back);
    seconds(0.6);
    PushBreatheScene* after = runningLayer<PushBreatheScene>();
    // The new room must exist before its bar is read.
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(shownBreathe(), 0);
}
