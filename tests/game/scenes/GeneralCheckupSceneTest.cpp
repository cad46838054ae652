// The clinic checkup played by touch: the heartbeat check with the stethoscope, the
// ultrasound window, the guess, and the way to the map.
#include <gtest/gtest.h>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/RenderTexture.h"
#include "menus/MapScene.h"
#include "scenes/GeneralCheckupScene.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {
// Drives the checkup with simulated touches and checks what the player would see and hear and what
// the game stores. Every test calls start() before its first touch, so the game state is set
// before the scene is built. Nodes are then looked up by picture path, which means these constants
// must match the paths the scene loads. Touches change the scene, frames() and seconds() move its
// clock, and the checks read sprites, bars, played sounds and the drawing recorded for the
// ultrasound window.
constexpr const char* kBp = "2_GeneralCheckupScene/BPButton.png";
constexpr const char* kUltrasound = "2_GeneralCheckupScene/UltrasoundButton.png";
constexpr const char* kMachine = "2_GeneralCheckupScene/BpMachine/MAchineBg.png";
constexpr const char* kStethoscope = "2_GeneralCheckupScene/BpMachine/Streth.png";
constexpr const char* kTicker = "2_GeneralCheckupScene/Ticker/3.png";
constexpr const char* kMomBar = "2_GeneralCheckupScene/BpMachine/MomHeartbeat.png";
constexpr const char* kBabyBar = "2_GeneralCheckupScene/BpMachine/ChildBeat.png";
constexpr const char* kFrame = "2_GeneralCheckupScene/UltrasoundMachine/Frame.png";
constexpr const char* kClose = "2_GeneralCheckupScene/UltrasoundMachine/Closebutton.png";
constexpr const char* kPopup = "2_GeneralCheckupScene/BabySelectPopUp/base.png";
constexpr const char* kBoy = "2_GeneralCheckupScene/BabySelectPopUp/buttonBoy.png";
constexpr const char* kGirl = "2_GeneralCheckupScene/BabySelectPopUp/buttonGirl.png";
constexpr const char* kBoyFace = "2_GeneralCheckupScene/UltrasoundMachine/Baby/Face.png";
constexpr const char* kGirlFace = "2_GeneralCheckupScene/UltrasoundMachine/Baby/faceGirl.png";
constexpr const char* kRoom = "2_GeneralCheckupScene/BG.png";
constexpr const char* kScreen = "2_GeneralCheckupScene/UltrasoundMachine/FrontScreen.png";
constexpr const char* kHeartBeat = "Sounds/SFX/Heart_Beat_Loop.wav";
constexpr const char* kXRay = "Sounds/SFX/X_Ray.wav";
constexpr const char* kTummy = "Sounds/Babby_Voices/Babby_In_Tummy_Happy.wav";

class Clinic : public SceneFixture {
protected:
    // Gender and stage are written before the scene is created, because the scene picks the baby's
    // face and raises the stage as it comes up.
    void start(int gender = 2, int stage = 2) {
        game()->m_babyGender = gender;
        game()->m_progressStage = stage;
        runScene(GeneralCheckupScene::scene());
    }
    Sprite* stethoscope() { return sprite(kStethoscope); }
    // Both tickers use the same picture, so only their order in the scene tells them apart: the
    // mother's comes first, the baby's second.
    Sprite* momTicker() { return sprites(kTicker).at(0); }
    Sprite* babyTicker() { return sprites(kTicker).at(1); }
    // The centre of the stethoscope's tip in window space, as the scene measures it.
    Vec2 tipCentre() {
        // The tip is the ColorLayer among the stethoscope's children, and one must exist because
        // the pointer is used without a check.
        Node* tip = nullptr;
        for (Node* child : stethoscope()->getChildren()) {
            if (dynamic_cast<ColorLayer*>(child)) tip = child;
        }
        const Rect box = tip->boundingBox();
        // Only the corner is converted to window space; the half size is added as it stands, which
        // matches the window as long as the stethoscope is neither scaled nor turned.
        return stethoscope()->convertToWorldSpace(box.origin) + Vec2(box.size.width / 2, box.size.height / 2);
    }
    // The extra frame lets the scene act on the tap before the test looks at the result.
    void tapOn(const char* picture) {
        tap(centreOf(sprite(picture)));
        frames(1);
    }
    // Drags the stethoscope by its middle so that its tip ends on the ticker.
    void stethoscopeOnto(Sprite* ticker) {
        const Vec2 from = centreOf(stethoscope());
        // The finger travels the distance between tip and ticker, not between finger and ticker.
        // With the tip at (100, 200) and the ticker at (160, 260), the drag is (60, 60) wherever
        // the finger holds the stethoscope.
        drag(from, from + (centreOf(ticker) - tipCentre()));
        frames(1);
    }
    void heartbeatCheck() {
        tapOn(kBp);
        stethoscopeOnto(momTicker());
        // A bar takes four seconds and touches are off meanwhile, so a shorter wait would make the
        // next drag go unanswered.
        seconds(4.1);
        stethoscopeOnto(babyTicker());
        seconds(4.1);
        seconds(1.1);  // the machine slides away
    }
    std::vector<const DrawCommand*> windowContent() {
        std::vector<const DrawCommand*> out;
        for (Node* node : allNodes()) {
            if (auto* rt = dynamic_cast<RenderTexture*>(node)) {
                // The pointers lead into the texture's own recording, so a test asks for a new
                // list after the scene has drawn again.
                for (const DrawCommand& c : rt->getTexture()->getRecordedCommands()->commands()) out.push_back(&c);
            }
        }
        return out;
    }
    // A command without a texture gives an empty name, so a comparison fails cleanly instead of
    // following a null pointer.
    static std::string textureOf(const DrawCommand* c) { return c->texture ? c->texture->getKey() : std::string(); }
    MenuItem* next() { return button("UI/Next.png"); }
};
}  // namespace

TEST_F(Clinic, OpensWithTheBpButtonHoppingAndTheWindowClosed) {
    start();
    EXPECT_EQ(screens().back(), "General Checkup Screen");
    EXPECT_GT(sprite(kBp)->numberOfRunningActions(), 0u);
    EXPECT_FALSE(onScreen(sprite(kMachine)));
    EXPECT_FALSE(onScreen(sprite(kFrame)));
    EXPECT_FALSE(onScreen(next()));
    // Until the BP button is tapped the tickers are shrunk to nothing.
    EXPECT_EQ(momTicker()->getScale(), 0);
    EXPECT_NE(sprite(kGirlFace), nullptr);
    const auto drawn = windowContent();
    // A single command is expected, the room without the screen; the check must stop the test on
    // failure because the next line indexes the list.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(textureOf(drawn[0]), kRoom);
}

TEST_F(Clinic, EnteringRaisesTheStageTo3OnlyUpwards) {
    // A stage below 3 is raised to 3, while a later one such as 5 is kept, so replaying the clinic
    // takes no progress away.
    const struct { int before, after; } cases[] = {{1, 3}, {2, 3}, {3, 3}, {5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        start(2, c.before);
        EXPECT_EQ(game()->m_progressStage, c.after);
    }
}

TEST_F(Clinic, BpButtonShowsTheMachineAndPulsingTickers) {
    start();
    tap(centreOf(sprite(kBp)));
    EXPECT_TRUE(onScreen(sprite(kMachine)));
    EXPECT_EQ(sprite(kBp)->numberOfRunningActions(), 0u);
    // The tickers grow evenly from 0 to 1 in one second: the mother's is read halfway at 0.5 and
    // the baby's at full size half a second later.
    seconds(0.5);
    EXPECT_NEAR(momTicker()->getScale(), 0.5f, 1e-3);
    seconds(0.5);
    EXPECT_NEAR(babyTicker()->getScale(), 1.0f, 1e-3);
}

TEST_F(Clinic, StethoscopeDragOutsideItsBoxNeitherMovesItNorTestsTheTickers) {
    start();
    tapOn(kBp);
    const Vec2 home = stethoscope()->getPosition();
    // The moves below are shares of the machine's size, so they scale with its picture: for a
    // height of 1000, the downward one is 600.
    const float machineHeight = sprite(kMachine)->getContentSize().height;
    const float machineWidth = sprite(kMachine)->getContentSize().width;
    const Vec2 from = centreOf(stethoscope());
    // Too high, too low, too far left, too far right: each a single move.
    for (Vec2 delta : {Vec2(0, machineHeight), Vec2(0, -0.6f * machineHeight), Vec2(-0.4f * machineWidth, 0),
                       Vec2(0.7f * machineWidth, 0)}) {
        // Each pass is a complete touch. As the stethoscope has not moved, the same starting point
        // still holds it in the next pass and in the accepted move at the end.
        touchDown(from);
        touchMove(from + delta);
        frames(1);
        EXPECT_EQ(stethoscope()->getPosition(), home);
        touchUp(from + delta);
    }
    // A bar and the heartbeat sound begin when a ticker is reached, so their absence shows that
    // the refused moves were not tested against the tickers.
    EXPECT_TRUE(bars(kMomBar).empty());
    EXPECT_EQ(played(kHeartBeat), 0);
    // A move inside the box follows the finger.
    touchDown(from);
    touchMove(from + Vec2(20, 20));
    frames(1);
    EXPECT_EQ(stethoscope()->getPosition(), home + Vec2(20, 20));
    touchUp(from + Vec2(20, 20));
}

TEST_F(Clinic, StethoscopeCannotBeTakenWhileTheMachineIsHidden) {
    start();
    const Vec2 home = stethoscope()->getPosition();
    drag(centreOf(stethoscope()), centreOf(stethoscope()) + Vec2(30, 30));
    EXPECT_EQ(stethoscope()->getPosition(), home);
}

TEST_F(Clinic, BarFillsInFourSecondsWithTouchesOffThenTouchesReturn) {
    start();
    tapOn(kBp);
    stethoscopeOnto(momTicker());
    // The bar does not exist before its ticker is reached, so its presence is confirmed before it
    // is indexed.
    ASSERT_EQ(bars(kMomBar).size(), 1u);
    ProgressBar* bar = bars(kMomBar)[0];
    EXPECT_EQ(played(kHeartBeat), 1);
    EXPECT_EQ(momTicker()->getScale(), 0);
    seconds(2);
    // Two of four seconds make 50 percent; the tolerance absorbs the frame already run and the
    // size of the clock's steps.
    EXPECT_NEAR(bar->getPercentage(), 50, 2);
    // Touches are off: neither the stethoscope nor the ultrasound button answers.
    const Vec2 where = stethoscope()->getPosition();
    drag(centreOf(stethoscope()), centreOf(stethoscope()) + Vec2(-40, -40));
    tapOn(kUltrasound);
    EXPECT_EQ(stethoscope()->getPosition(), where);
    EXPECT_FALSE(onScreen(sprite(kFrame)));
    // Together with the two seconds above this makes 4.1, just past the end of the fill.
    seconds(2.1);
    EXPECT_EQ(bar->getPercentage(), 100);
    // Back on: the baby's mark can be reached now.
    stethoscopeOnto(babyTicker());
    EXPECT_EQ(bars(kBabyBar).size(), 1u);
    EXPECT_EQ(played(kHeartBeat), 2);
}

TEST_F(Clinic, AReachedTickerStartsNothingASecondTime) {
    start();
    tapOn(kBp);
    stethoscopeOnto(momTicker());
    seconds(4.1);
    // Away and back over the mother's mark.
    const Vec2 from = centreOf(stethoscope());
    drag(from, from + Vec2(-60, -80));
    seconds(0.1);
    stethoscopeOnto(momTicker());
    // Half a second gives a second bar, a second sound or a returning pulse time to show itself.
    seconds(0.5);
    EXPECT_EQ(bars(kMomBar).size(), 1u);
    EXPECT_EQ(played(kHeartBeat), 1);
    EXPECT_EQ(momTicker()->getScale(), 0);
    // The machine leaves by itself only after both beats, and the baby's has not been heard here.
    EXPECT_TRUE(onScreen(sprite(kMachine)));
}

TEST_F(Clinic, BothBeatsSendTheMachineAway) {
    start();
    heartbeatCheck();
    // The machine's resting place off screen is 1.3 × 768 = 998.4, beyond the window's right edge
    // at 768.
    EXPECT_NEAR(sprite(kMachine)->getPositionX(), 1.3f * 768, 0.5f);
    // Gone from sight: the machine's picture is narrow enough to leave the window whole.
    EXPECT_GE(sprite(kMachine)->boundingBox().minX(), 768.0f);
    for (ProgressBar* bar : bars(kMomBar)) EXPECT_EQ(bar->getPercentage(), 0);
    for (ProgressBar* bar : bars(kBabyBar)) EXPECT_EQ(bar->getPercentage(), 0);
    EXPECT_FALSE(onScreen(momTicker()));
    // The BP button already counted the ultrasound as used, so it gives no hint.
    EXPECT_EQ(sprite(kUltrasound)->numberOfRunningActions(), 0u);
    EXPECT_EQ(sprite(kBp)->numberOfRunningActions(), 0u);
}

TEST_F(Clinic, OpeningTheUltrasoundAfterOneBeatSendsTheMachineAwayWithThatBarEmpty) {
    start();
    tapOn(kBp);
    stethoscopeOnto(momTicker());
    seconds(4.1);
    ASSERT_EQ(bars(kMomBar)[0]->getPercentage(), 100);
    // Opening the ultrasound is the second way to dismiss the machine, and it does not wait for
    // the baby's beat.
    tapOn(kUltrasound);
    seconds(1.1);
    EXPECT_NEAR(sprite(kMachine)->getPositionX(), 1.3f * 768, 0.5f);
    EXPECT_EQ(bars(kMomBar)[0]->getPercentage(), 0);
    EXPECT_TRUE(bars(kBabyBar).empty());
    EXPECT_TRUE(onScreen(sprite(kFrame)));
    EXPECT_TRUE(onScreen(sprite(kPopup)));
}

TEST_F(Clinic, UltrasoundShowsTheBabyThroughAHoleInTheRoom) {
    start();
    tapOn(kUltrasound);
    auto drawn = windowContent();
    // The room from the start, then the room and the screen; the room drawn again hides the
    // first one, which the recording may already have let go of.
    ASSERT_GE(drawn.size(), 2u);
    ASSERT_LE(drawn.size(), 3u);
    // Counting from the end works for either length: with three commands the room is 1 and the
    // screen 2, with two they are 0 and 1.
    const std::size_t room = drawn.size() - 2, screen = drawn.size() - 1;
    EXPECT_EQ(textureOf(drawn.front()), kRoom);
    EXPECT_EQ(textureOf(drawn[room]), kRoom);
    EXPECT_EQ(textureOf(drawn[screen]), kScreen);
    // With a destination factor of zero, the screen replaces the room beneath it instead of mixing
    // with it. Where the screen's alpha is 0 the result is fully transparent, and that is the hole
    // the baby is seen through.
    EXPECT_EQ(drawn[screen]->blend, (BlendFunc{BlendFactor::SrcAlpha, BlendFactor::Zero}));
    EXPECT_EQ(drawn[room]->blend, BlendFunc::alphaPremultiplied());
    // Held over the belly band, the screen follows the finger.
    seconds(1.1);
    // The guess takes the popup off the screen before the frame is dragged.
    tap(centreOf(button(kBoy)));
    const Vec2 grab = centreOf(sprite(kFrame));
    touchDown(grab);
    touchMove(Vec2(300, 400));
    frames(1);
    // The frame was held at its centre, so its position equals the finger's point.
    EXPECT_EQ(sprite(kFrame)->getPosition(), Vec2(300, 400));
    EXPECT_LT(sprite(kBp)->getPositionY(), 0.1f * 1024);  // the tool buttons step aside
    drawn = windowContent();
    // This works out the middle of the drawn screen from its left edge, with the picture at 0.8 of
    // its size. A width of 200 adds 80, so the edge would have to lie at 220 to give 300.
    EXPECT_NEAR(drawn.back()->toWorld.tx + drawn.back()->offset.x * 0.8f + 0.8f * drawn.back()->size.width / 2, 300, 1);
    // Outside the band the screen stays put.
    touchMove(Vec2(300, 700));
    frames(1);
    EXPECT_EQ(sprite(kFrame)->getPosition(), Vec2(300, 400));
    touchUp(Vec2(300, 700));
    seconds(0.6);
    EXPECT_EQ(sprite(kBp)->getPosition(), Vec2(0.3f * 768, 0.1f * 1024));
    // Closing clears the window back to the room alone.
    tap(centreOf(button(kClose)));
    frames(1);
    drawn = windowContent();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(textureOf(drawn[0]), kRoom);
    EXPECT_FALSE(onScreen(sprite(kFrame)));
}

TEST_F(Clinic, ChoosingBoyChangesTheFaceAtOnceAndSetsTheGender) {
    // Starting as a girl makes the boy's choice a real change of both face and stored gender.
    start(2);
    tapOn(kUltrasound);
    ASSERT_TRUE(onScreen(sprite(kPopup)));
    // Before the guess the X-ray sound is held back, since the question is still open.
    EXPECT_EQ(played(kXRay), 0);
    tap(centreOf(button(kBoy)));
    EXPECT_EQ(game()->m_babyGender, 1);
    EXPECT_NE(sprite(kBoyFace), nullptr);
    EXPECT_EQ(sprite(kGirlFace), nullptr);
    EXPECT_FALSE(onScreen(sprite(kPopup)));
    EXPECT_EQ(played(kXRay), 1);
    EXPECT_EQ(played(kTummy), 1);
    // Once guessed, the ultrasound asks no more and plays its sounds straight away.
    tap(centreOf(button(kClose)));
    frames(1);
    tapOn(kUltrasound);
    // The answered popup stays in the scene out of sight, so a count of one means no second popup
    // was made.
    EXPECT_EQ(sprites(kPopup).size(), 1u);
    EXPECT_EQ(played(kXRay), 2);
}

TEST_F(Clinic, ChoosingGirlSetsGender2) {
    start(1);
    tapOn(kUltrasound);
    tap(centreOf(button(kGirl)));
    EXPECT_EQ(game()->m_babyGender, 2);
    EXPECT_NE(sprite(kGirlFace), nullptr);
}

TEST_F(Clinic, NextButtonComesAtTheFirstCloseAfterAGuess) {
    start();
    tapOn(kUltrasound);
    // Closing without an answer leaves the question open and does not count towards the next
    // button.
    tap(centreOf(button(kClose)));  // no guess yet
    frames(1);
    EXPECT_FALSE(onScreen(next()));
    tapOn(kUltrasound);
    EXPECT_EQ(sprites(kPopup).size(), 2u);  // asked again, in a new popup
    tap(centreOf(button(kBoy)));
    frames(1);
    EXPECT_FALSE(onScreen(next()));
    tap(centreOf(button(kClose)));
    frames(1);
    EXPECT_TRUE(onScreen(next()));
}

TEST_F(Clinic, WholeCheckupToTheNextButtonAndTheMap) {
    start();
    heartbeatCheck();
    // The heartbeat check does not bring the next button; a guess followed by a close does, even
    // when the check was skipped.
    EXPECT_FALSE(onScreen(next()));
    tapOn(kUltrasound);
    seconds(1.1);
    tap(centreOf(button(kBoy)));
    drag(centreOf(sprite(kFrame)), Vec2(384, 330));
    seconds(0.6);
    EXPECT_FALSE(onScreen(next()));
    tap(centreOf(button(kClose)));
    frames(1);
    ASSERT_TRUE(onScreen(next()));
    tap(centreOf(next()));
    frames(1);
    // The fade is checked one frame after the tap, while it is still running; the map is looked
    // for only after it has ended.
    expectWhiteFade();
    seconds(0.6);
    EXPECT_NE(runningLayer<MapScene>(), nullptr);
    EXPECT_EQ(game()->m_babyGender, 1);
    EXPECT_EQ(game()->m_progressStage, 3);
}

TEST_F(Clinic, ReplayStartsTheCheckupAgain) {
    start();
    // Kept only to compare addresses with the later scene; it is not used to reach the old one.
    GeneralCheckupScene* first = runningLayer<GeneralCheckupScene>();
    tap(centreOf(button("UI/Menu.png")));
    seconds(0.6);
    tap(centreOf(button("UI/Replay.png")));
    frames(1);
    seconds(0.6);
    ASSERT_NE(runningLayer<GeneralCheckupScene>(), nullptr);
    EXPECT_NE(runningLayer<GeneralCheckupScene>(), first);
    EXPECT_EQ(events().back(), "Engagement/Button/REPLAY");
}
