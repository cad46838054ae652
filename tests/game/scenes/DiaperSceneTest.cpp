// The baby room played by touch: the bottle, the dirty diaper and the bin, the wipe and
// its bar, the new diaper, the back key and the way on to the dress-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CareSceneFixture.h"
#include "core/GameManager.h"
#include "engine/common/Texture.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "scenes/DiaperScene.h"
#include "scenes/DressUpScene.h"

using namespace engine;

namespace {
const char* const kWipe = "Sounds/SFX/Babby_Oil_Apply.wav";

// Window points for the body's diaper: where a finger holds it by its right edge, short
// of the bin, and over the bin.
const Vec2 kDiaperEdge(430, 323);
const Vec2 kShortOfBin(420, 320);
const Vec2 kOverBin(330, 300);
// Two points on the dirt, ten apart, so that a wipe can go back and forth without leaving it.
const Vec2 kOnDirt[2] = {Vec2(384, 338), Vec2(394, 338)};

const std::string kChange = "4_DressupScene/feedDiaper/DiaperChange/";

// A part of the baby as either gender shows it.
std::vector<std::string> baby(const std::string& file) {
    // Both paths are given because the gender decides which one is loaded; a part is found by
    // whichever of the two is on show.
    return {"4_DressupScene/BabyBoy/" + file, "4_DressupScene/BabyGirl/" + file};
}

// Plays the room's steps in their fixed order: feed() must come before removeDiaper(), and both
// before the tissue can be used. Tests that start at a later step call these helpers after open().
class BabyRoom : public CareSceneFixture {
protected:
    BabyRoom() {
        // Maps the short names used by node() and posOf() to pictures. The right leg is written
        // out instead of using baby(), because the girl's file is spelled differently from the
        // boy's.
        parts = {
            {"body", baby("body.png")},
            {"face", baby("face.png")},
            {"blink", baby("blink.png")},
            {"rightLeg", {"4_DressupScene/BabyBoy/rightLeg.png", "4_DressupScene/BabyGirl/rghtLeg.png"}},
            {"dirtyDiaper", {kChange + "DiaperDirty/center.png"}},
            {"cleanDiaper", {kChange + "DiaperClean/center.png"}},
            {"dirt", {kChange + "onBodyDirt.png"}},
            {"feeder", {"4_DressupScene/feedDiaper/feeder.png"}},
            {"tissue", {kChange + "tissueCleaner.png"}},
            {"newDiaperButton", {"4_DressupScene/Buttons/newDiaperButton.png"}},
        };
    }
    Scene* newScene() const override { return DiaperScene::scene(); }
    int hands() const {
        int n = 0;
        // Looks among the body's siblings and adds one for each hand picture. Visibility isn't
        // checked, so a hand that is attached but hidden would count too.
        for (Node* child : node("body")->getParent()->getChildren()) n += pictureOf(child) == "UI/handIndicator.png";
        return n;
    }
    static ProgressBar* bar() { return rubBar(); }

    void feed() {
        drag(centreOf(node("feeder")), {at(0.4f, 0.5f)});
        // The diaper step begins 90 frames after the bottle reaches the mouth, so the wait has to
        // outlast that.
        seconds(1.6);
    }
    void removeDiaper() {
        drag(kDiaperEdge, {kOverBin});
        // Gives the diaper time to finish spinning away before the next step is touched.
        seconds(1.1);
    }
    // Needs a finger already down on the tissue. The moves alternate between the two points, so
    // each one really changes the position: wipe(3) visits the first, the second and the first
    // again.
    void wipe(int moves) {
        for (int i = 0; i < moves; ++i) touchMove(kOnDirt[i % 2]);
    }
    void reachNewDiaper() {
        feed();
        removeDiaper();
        touchDown(centreOf(node("tissue")));
        // 200 moves only fill the bar; the 201st ends the step and brings the new diaper.
        wipe(201);
        touchUp(kOnDirt[0]);
        frames(1);
    }
};
}  // namespace

TEST_F(BabyRoom, TheBottleMustBeTouchedFirst) {
    open();
    const Vec2 home = at(0.27f, 0.13f);
    // This drag ends where the bottle would be fed but starts away from it, so nothing may happen.
    drag(at(0.6f, 0.3f), {at(0.4f, 0.5f)});
    // Only the place across is compared, since the hint may have the bottle in the middle of a
    // hop.
    EXPECT_NEAR(posOf("feeder").x, home.x, 0.01f);
    seconds(2.0);
    EXPECT_EQ(hands(), 0);
    touchDown(centreOf(node("feeder")));
    touchMove(at(0.4f, 0.3f));
    EXPECT_EQ(posOf("feeder"), at(0.4f, 0.3f));
    // Above 0.8 H it stays where it was.
    touchMove(at(0.4f, 0.85f));
    EXPECT_EQ(posOf("feeder"), at(0.4f, 0.3f));
    touchMove(at(0.4f, 0.5f));
    // Pins the length of the feeding: after 89 frames there is still no hand, and the 90th brings
    // it. The finger stays down all the while, so the step doesn't wait for its release.
    frames(89);
    EXPECT_EQ(hands(), 0);
    frames(1);
    // It stays at the baby's mouth; the diaper step starts with the hand.
    EXPECT_EQ(posOf("feeder"), at(0.44f, 0.415f));
    EXPECT_EQ(hands(), 1);
    EXPECT_EQ(played("Sounds/SFX/Sissor_1.wav"), 1);
    touchUp(at(0.4f, 0.5f));
}

// A tool tapped again and again, without a drag, keeps hopping from its own place.
// The baby room's hint hops twice a second.
TEST_F(BabyRoom, ATappedToolComesToRestAtHomeHoweverOftenItIsTapped) {
    expectTappedToolsRestAtHome(
        {
            {"feeder", at(0.27f, 0.13f), [] {}},
            {"tissue", at(0.5f, 0.1f),
             [this] {
                 feed();
                 removeDiaper();
             }},
        },
        0.3, 30);
}

TEST_F(BabyRoom, ABottleReleasedLowGlidesHomeAndHopsAgain) {
    open();
    drag(centreOf(node("feeder")), {at(0.4f, 0.3f)});
    // Half a second is enough for the glide, and the exact match shows that the next hop hasn't
    // lifted the bottle yet. A quarter of a second later it's above its home again.
    seconds(0.5);
    EXPECT_EQ(posOf("feeder"), at(0.27f, 0.13f));
    seconds(0.25);
    EXPECT_GT(posOf("feeder").y, at(0.27f, 0.13f).y);
}

TEST_F(BabyRoom, ADiaperReleasedShortOfTheBinGoesBackAndTheHandShowsAgain) {
    open();
    feed();
    const Vec2 home = posOf("dirtyDiaper");
    EXPECT_EQ(node("dirtyDiaper")->getZOrder(), 3);
    touchDown(kDiaperEdge);
    // A held diaper is raised from 3 to 15 to be drawn over its neighbours, and drops back on
    // release, before its glide home has ended.
    EXPECT_EQ(node("dirtyDiaper")->getZOrder(), 15);
    touchMove(kShortOfBin);
    EXPECT_NE(posOf("dirtyDiaper"), home);
    touchUp(kShortOfBin);
    EXPECT_EQ(node("dirtyDiaper")->getZOrder(), 3);
    seconds(0.5);
    EXPECT_EQ(posOf("dirtyDiaper"), home);
    // One hand is already there after the feeding, and the failed drag adds another.
    EXPECT_EQ(hands(), 2);
    EXPECT_EQ(played("Sounds/SFX/Dustbin_Drop.wav"), 0);
}

TEST_F(BabyRoom, ATouchBesideTheDiapersEdgeDoesNotTakeIt) {
    open();
    feed();
    const Vec2 home = posOf("dirtyDiaper");
    // Starts at the same height as the edge but 130 points to its left, and ends over the bin, so
    // only the starting point can be what makes it fail.
    drag(Vec2(300, 323), {kOverBin});
    EXPECT_EQ(posOf("dirtyDiaper"), home);
    EXPECT_EQ(played("Sounds/SFX/Dustbin_Drop.wav"), 0);
}

TEST_F(BabyRoom, TheDiaperIntoTheBinSpinsAwayAndTheTissueIsDue) {
    open();
    feed();
    touchDown(kDiaperEdge);
    touchMove(kOverBin);
    // The bin takes the diaper on the move itself, while the finger is still down.
    EXPECT_EQ(played("Sounds/SFX/Dustbin_Drop.wav"), 1);
    // The spin lasts 60 frames: the diaper is still visible after 59 and hidden after one more.
    frames(59);
    EXPECT_TRUE(node("dirtyDiaper")->isVisible());
    frames(1);
    EXPECT_FALSE(node("dirtyDiaper")->isVisible());
    touchUp(kOverBin);
    // The tissue now follows a finger that took it.
    touchDown(centreOf(node("tissue")));
    touchMove(at(0.3f, 0.6f));
    EXPECT_EQ(posOf("tissue"), at(0.3f, 0.6f));
    touchUp(at(0.3f, 0.6f));
}

TEST_F(BabyRoom, TheWipeKeepsItsValueWhenTheTissueLeavesTheDirt) {
    open();
    feed();
    removeDiaper();
    Node* dirt = node("dirt");
    touchDown(centreOf(node("tissue")));
    wipe(10);
    ASSERT_NE(bar(), nullptr);
    // Each contact move adds half a percent, so ten give 5. The dirt fades with it: a loss of 1.25
    // a move leaves 242.5 of 255 after ten moves, read as 242, and 5 after 200.
    EXPECT_FLOAT_EQ(bar()->getPercentage(), 5.0f);
    EXPECT_EQ(dirt->getOpacity(), 242);
    EXPECT_TRUE(isLooping(kWipe));
    // The finger still holds the tissue but is off the dirt, so the sound stops while the bar and
    // the dirt keep their values.
    touchMove(at(0.8f, 0.7f));
    EXPECT_FALSE(isLooping(kWipe));
    EXPECT_FLOAT_EQ(bar()->getPercentage(), 5.0f);
    EXPECT_EQ(dirt->getOpacity(), 242);
    // Back on the dirt, one move carries on from 5 to 5.5 instead of starting again.
    wipe(1);
    EXPECT_FLOAT_EQ(bar()->getPercentage(), 5.5f);
    EXPECT_TRUE(isLooping(kWipe));
    // Lifting the finger stops the sound and sends the tissue home; the bar stays.
    touchUp(kOnDirt[0]);
    EXPECT_FALSE(isLooping(kWipe));
    seconds(0.5);
    EXPECT_EQ(posOf("tissue"), at(0.5f, 0.1f));
    EXPECT_FLOAT_EQ(bar()->getPercentage(), 5.5f);
}

TEST_F(BabyRoom, TheWipeCompletesOnThe201stContactMove) {
    open();
    feed();
    removeDiaper();
    touchDown(centreOf(node("tissue")));
    wipe(200);
    // An assertion and not an expectation, because the next line reads through the pointer.
    ASSERT_NE(bar(), nullptr);
    EXPECT_FLOAT_EQ(bar()->getPercentage(), 100.0f);
    EXPECT_EQ(node("dirt")->getOpacity(), 5);
    EXPECT_EQ(hands(), 1);
    // A full bar doesn't end the step by itself. The next contact move does: it removes the bar,
    // stops the sound and adds the second hand.
    wipe(1);
    EXPECT_EQ(bar(), nullptr);
    EXPECT_FALSE(isLooping(kWipe));
    EXPECT_EQ(hands(), 2);
    touchUp(kOnDirt[0]);
    seconds(1.0);
    EXPECT_EQ(node("tissue")->getOpacity(), 0);
}

TEST_F(BabyRoom, TheNewDiaperGoesOnAtTheZoneAndTheNextButtonOpensTheDressUp) {
    open();
    reachNewDiaper();
    // The button exists from here on but stays hidden until the diaper is on, so its visibility is
    // what the later lines check.
    ASSERT_NE(nextButton(), nullptr);
    // Away from the zone it glides home.
    drag(centreOf(node("newDiaperButton")), {at(0.7f, 0.6f)});
    seconds(0.5);
    EXPECT_EQ(posOf("newDiaperButton"), at(0.7f, 0.1f));
    EXPECT_FALSE(node("cleanDiaper")->isVisible());
    EXPECT_FALSE(nextButton()->isVisible());
    // Touching the small zone is enough.
    touchDown(centreOf(node("newDiaperButton")));
    // The diaper goes on during the move, before the finger is lifted.
    touchMove(Vec2(384, 300));
    EXPECT_TRUE(node("cleanDiaper")->isVisible());
    EXPECT_FALSE(node("newDiaperButton")->isVisible());
    EXPECT_TRUE(nextButton()->isVisible());
    touchUp(Vec2(384, 300));
    seconds(0.25);
    EXPECT_GT(nextButton()->numberOfRunningActions(), 0u);
    tap(centreOf(nextButton()));
    EXPECT_EQ(played("Sounds/SFX/Click.wav"), 1);
    seconds(1.0);
    EXPECT_TRUE(isRunning<DressUpScene>());
}

TEST_F(BabyRoom, TheBackKeyStartsTheRoomAgain) {
    open();
    // Feeding first gives the restart something to undo: one hand would be left if the old room
    // were still running.
    feed();
    Director::shared().getGLView()->keyBack();
    seconds(1.0);
    ASSERT_TRUE(isRunning<DiaperScene>());
    EXPECT_FLOAT_EQ(posOf("feeder").x, at(0.27f, 0.13f).x);
    // The height only gets an upper limit because the new room's hint may already be hopping.
    EXPECT_LT(posOf("feeder").y, at(0.27f, 0.2f).y);
    EXPECT_EQ(hands(), 0);
}

TEST_F(BabyRoom, TheBoysPicturesAndItsOwnBlink) {
    // 1 is the boy and 2 the girl. It's set before open() so that the scene is built with it.
    GameManager::sharedGameManager()->m_babyGender = 1;
    open();
    EXPECT_EQ(static_cast<Sprite*>(node("body"))->getTexture()->getKey(), "4_DressupScene/BabyBoy/body.png");
    const Size face = node("face")->getContentSize();
    // The blink sits at a different height on each face: 0.54 of the face's height for the boy,
    // 0.44 for the girl.
    EXPECT_FLOAT_EQ(posOf("blink").y, 0.54f * face.height);
}

TEST_F(BabyRoom, TheGirlsRightLegHasItsOwnFileName) {
    GameManager::sharedGameManager()->m_babyGender = 2;
    open();
    // Pins the file name as it's spelled on disk; the boy's spelling would not find the girl's
    // leg.
    EXPECT_EQ(static_cast<Sprite*>(node("rightLeg"))->getTexture()->getKey(), "4_DressupScene/BabyGirl/rghtLeg.png");
    EXPECT_FLOAT_EQ(posOf("blink").y, 0.44f * node("face")->getContentSize().height);
}
