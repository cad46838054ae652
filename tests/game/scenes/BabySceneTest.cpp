// The nursery played by touch: the cord steps, the rubs and their bar, the towel and the
// pacifier, the back key and the way out to the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CareSceneFixture.h"
#include "core/GameManager.h"
#include "engine/common/Texture.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "menus/MapScene.h"
#include "scenes/BabyScene.h"

using namespace engine;

namespace {
const char* const kClick = "Sounds/SFX/Sissor_1.wav";
const char* const kRub = "Sounds/SFX/Babby_Oil_Apply.wav";
const char* const kPowder = "Sounds/SFX/Powder_rub.wav";
// Loops from the end of the powder rub until the pacifier is in the mouth.
const char* const kCryLoop = "Sounds/Babby_Voices/Babby_Cry_After_Cut_2.wav";

// On the stain, inside the rub's area; two points so every move is a real move.
const Vec2 kOnStain[2] = {Vec2(400, 599), Vec2(410, 599)};
// The same pair of alternating points for the powder rub, which works on the body instead of the
// stain.
const Vec2 kOnBody[2] = {Vec2(384, 500), Vec2(394, 500)};
// Where the nipple of the pacifier meets the baby's mouth.
const Vec2 kAtMouth(400, 665);

const std::string kCord = "4_BabyScene/Treatments/UmbilicalCord/";
const std::string kTreatments = "4_BabyScene/Treatments/";

// A part of the baby as either gender shows it.
std::vector<std::string> baby(const std::string& file) {
    // Returns both paths, so a part is found by one name whichever baby is shown. In the tests
    // gender 1 shows the pictures under Baby and gender 2 those under BabyGirl.
    return {"4_BabyScene/Baby/" + file, "4_BabyScene/BabyGirl/" + file};
}

// The helpers build on each other: reachPacifier() plays reachTowel(), which plays
// reachLotionRub(), which plays the clip, the cut and the bottle. Each goes through the steps by
// touch from the beginning, so they need a nursery just opened with open().
class Nursery : public CareSceneFixture {
protected:
    Nursery() {
        // Names the parts by the pictures they can show. A part that changes its picture during
        // play, such as the scissor or the lips, lists each of them, so that it is found in any
        // state.
        parts = {
            {"clipsButton", {kCord + "ClipsButton.png"}},
            {"scissor", {kCord + "CloseScissor.png", kCord + "OpenScissor.png"}},
            {"leftClip", {kCord + "Leftclip.png"}},
            {"rightClip", {kCord + "RightClip.png"}},
            {"cord", {kCord + "UmbilicalCord.png"}},
            {"body", baby("body.png")},
            {"face", baby("Face.png")},
            {"leftArm", baby("LeftArm.png")},
            {"lips", {"4_BabyScene/Baby/NormalLips.png", "4_BabyScene/Baby/Cry.png", "4_BabyScene/Baby/Happy.png"}},
            {"lotionBottle", {kTreatments + "Lotion/LotionBottle.png"}},
            {"lotionLiquid", {kTreatments + "Lotion/LotionLiquid.png"}},
            {"oilSpill", {kTreatments + "Lotion/OilSpill.png"}},
            {"powderButton", {kTreatments + "Powder/PowderButton.png"}},
            {"puff", {kTreatments + "Powder/Puff.png"}},
            {"towelButton", {kTreatments + "Towel/TowelButton.png"}},
            {"openTowel", {kTreatments + "Towel/OpenTowel.png"}},
            {"towelOnBaby", {kTreatments + "Towel/TowelOnBaby.png"}},
            {"pacifierButton", {kTreatments + "Pacifier/PacifierButton.png"}},
            {"pacifierInMouth", {kTreatments + "Pacifier/PacifierMouth.png"}},
        };
    }
    Scene* newScene() const override { return BabyScene::scene(); }
    static BabyScene* scene() { return runningLayer<BabyScene>(); }
    // The texture's key is its file path, which is what the tests compare. Empty while the lips
    // have no texture.
    std::string lipsPicture() const {
        auto* lips = static_cast<Sprite*>(node("lips"));
        return lips->getTexture() ? lips->getTexture()->getKey() : std::string();
    }
    // Null while no rub is under way. The tests use that to see that a rub has ended.
    static ProgressBar* bar() { return rubBar(); }
    // The stars that burst over the baby when a rub is done: particle systems on the
    // background (the powder's own particles sit on the puff).
    std::vector<ParticleSystem*> stars() const {
        std::vector<ParticleSystem*> found;
        for (Node* child : SceneProbe::backgroundOf(scene())->getChildren())
            if (auto* particles = dynamic_cast<ParticleSystem*>(child)) found.push_back(particles);
        return found;
    }

    // The drag starts away from the tool on purpose, as clips and scissor follow a finger that
    // starts elsewhere. The wait is just over the 1.5 seconds after which the clips show on the
    // cord.
    void clip() {
        drag(at(0.8f, 0.3f), {at(0.5f, 0.5f)});
        seconds(1.6);
    }
    // Needs clip() first, which makes the scissor the current tool. The long wait covers the
    // crying and the cord's way out, during which touches are ignored.
    void cut() {
        drag(at(0.8f, 0.3f), {at(0.55f, 0.5f)});
        seconds(5.0);
    }
    void dropBottle() {
        drag(centreOf(node("lotionBottle")), {at(0.4f, 0.6f)});
        seconds(5.7);
    }
    void reachLotionRub() {
        clip();
        cut();
        dropBottle();
    }
    // `moves` contact moves of one touch.
    void rub(const Vec2 (&points)[2], int moves) {
        for (int i = 0; i < moves; ++i) touchMove(points[i % 2]);
    }
    void rubFully(const Vec2 (&points)[2]) {
        // Each move is worth half a percent: 200 moves fill the bar to 100 and the 201st ends the
        // rub. The wait afterwards lets the old tool fade out and the next one fade in.
        touchDown(points[0]);
        rub(points, 201);
        touchUp(points[0]);
        seconds(1.1);
    }
    void reachTowel() {
        reachLotionRub();
        rubFully(kOnStain);
        // The powder step needs this tap: the tin brings the puff, which takes half a second to
        // appear.
        tap(centreOf(node("powderButton")));
        seconds(0.6);
        rubFully(kOnBody);
    }
    void reachPacifier() {
        reachTowel();
        drag(centreOf(node("towelButton")), {at(0.4f, 0.6f)});
        frames(1);
    }
};
}  // namespace

TEST_F(Nursery, EnteringRaisesTheStoryToTheBabyRoomAndShowsTheChosenBaby) {
    // Stage and gender are set before open(), because the scene reads them while it is being
    // entered.
    GameManager::sharedGameManager()->m_progressStage = 4;
    GameManager::sharedGameManager()->m_babyGender = 1;
    open();
    EXPECT_EQ(GameManager::sharedGameManager()->m_progressStage, 5);
    auto* body = static_cast<Sprite*>(node("body"));
    ASSERT_TRUE(body->getTexture());
    EXPECT_EQ(body->getTexture()->getKey(), "4_BabyScene/Baby/body.png");
    EXPECT_EQ(lipsPicture(), "4_BabyScene/Baby/NormalLips.png");
    ASSERT_EQ(host->callsTo("com/vandoapps/AdNetworks/AdsHandler", "GASendScreenMeasure").size(), 1u);
}

TEST_F(Nursery, GirlPicturesAndALaterVisitKeepsTheStage) {
    GameManager::sharedGameManager()->m_progressStage = 6;
    GameManager::sharedGameManager()->m_babyGender = 2;
    open();
    // Entering raises the stage to 5 but does not lower it, so a child who is already at 6 stays
    // there.
    EXPECT_EQ(GameManager::sharedGameManager()->m_progressStage, 6);
    EXPECT_EQ(static_cast<Sprite*>(node("face"))->getTexture()->getKey(), "4_BabyScene/BabyGirl/Face.png");
}

TEST_F(Nursery, ADragStartingAwayFromTheClipsStillMovesThem) {
    open();
    touchDown(at(0.8f, 0.3f));
    touchMove(at(0.6f, 0.3f));
    // The clips jump to the finger itself, with no offset kept from where the drag began.
    EXPECT_EQ(posOf("clipsButton"), at(0.6f, 0.3f));
    touchUp(at(0.6f, 0.3f));
}

TEST_F(Nursery, TheFirstMoveDecidesByItsHeight) {
    struct Case {
        float y;
        bool clips;
        bool followed;
    };
    // The four heights fence in two limits. At 0.36 the clips follow but do not clip, at 0.38 and
    // 0.79 they clip, and at 0.81 the move is ignored altogether.
    for (const Case& c :
         {Case{0.36f, false, true}, Case{0.38f, true, true}, Case{0.79f, true, true}, Case{0.81f, false, false}}) {
        SCOPED_TRACE(c.y);
        // Each case needs an untouched nursery, as the first move decides. The calls stay paired:
        // this one ends the SetUp() that came before, and the framework tears down the last.
        TearDown();
        SetUp();
        open();
        touchDown(at(0.8f, 0.2f));
        touchMove(at(0.5f, c.y));
        EXPECT_EQ(posOf("clipsButton") == at(0.5f, c.y), c.followed);
        // The finger is still down here, so clipping does not wait for a release.
        seconds(1.6);
        EXPECT_EQ(node("leftClip")->isVisible(), c.clips);
        EXPECT_EQ(node("rightClip")->isVisible(), c.clips);
        EXPECT_EQ(played(kClick), c.clips ? 1 : 0);
        touchUp(at(0.5f, c.y));
    }
}

TEST_F(Nursery, TheClipsShowOnTheCordOneAndAHalfSecondsAfterTheClip) {
    open();
    touchDown(at(0.8f, 0.3f));
    touchMove(at(0.5f, 0.5f));
    // At 60 frames a second, 89 frames are just short of 1.5 seconds; the 90th is the one that
    // swaps the button for the two clips.
    frames(89);
    EXPECT_FALSE(node("leftClip")->isVisible());
    EXPECT_TRUE(node("clipsButton")->isVisible());
    EXPECT_EQ(played(kClick), 0);
    frames(1);
    EXPECT_TRUE(node("leftClip")->isVisible());
    EXPECT_TRUE(node("rightClip")->isVisible());
    EXPECT_FALSE(node("clipsButton")->isVisible());
    EXPECT_EQ(played(kClick), 1);
    touchUp(at(0.5f, 0.5f));
}

TEST_F(Nursery, AReleasedToolGlidesHomeAndBouncesAgain) {
    open();
    const Vec2 home = at(0.3f, 0.14f);
    // Above 0.8 H the tool stays where it last was.
    touchDown(at(0.8f, 0.2f));
    touchMove(at(0.5f, 0.3f));
    // Neither move clips: 0.3 lies below the band in which the clips close and 0.85 above it.
    touchMove(at(0.6f, 0.85f));
    EXPECT_EQ(posOf("clipsButton"), at(0.5f, 0.3f));
    touchUp(at(0.6f, 0.85f));
    // From here the hop has a period of one second, so the tool is at home on the whole seconds
    // and in the air on the halves. The checks below depend on that timing.
    seconds(1.0);
    EXPECT_EQ(posOf("clipsButton"), home);
    // The bounce lifts it again and brings it back every second.
    seconds(0.5);
    EXPECT_GT(posOf("clipsButton").y, home.y);
    EXPECT_FLOAT_EQ(posOf("clipsButton").x, home.x);
    seconds(0.5);
    EXPECT_EQ(posOf("clipsButton"), home);
    EXPECT_FALSE(node("leftClip")->isVisible());
}

// A tool tapped again and again, without a drag, keeps hopping from its own place.
// The nursery's hint hops once a second.
TEST_F(Nursery, ATappedToolComesToRestAtHomeHoweverOftenItIsTapped) {
    // Each row gives a tool, its resting place and the steps that make it the current tool. The
    // steps count from a newly opened nursery: reachPacifier() plays the clip again itself.
    expectTappedToolsRestAtHome(
        {
            {"clipsButton", at(0.3f, 0.14f), [] {}},
            {"scissor", at(0.7f, 0.15f), [this] { clip(); }},
            {"pacifierButton", at(0.7f, 0.15f), [this] { reachPacifier(); }},
        },
        0.4, 60);
}

TEST_F(Nursery, TheCutCriesTheCordAwayAndNoTouchCountsDuringIt) {
    open();
    clip();
    drag(at(0.8f, 0.3f), {at(0.55f, 0.5f)});
    seconds(1.5);
    EXPECT_TRUE(played("Sounds/SFX/Sissor.wav"));
    EXPECT_EQ(lipsPicture(), "4_BabyScene/Baby/Cry.png");
    // In the middle of the animation a drag moves nothing.
    const Vec2 scissorNow = posOf("scissor");
    // Starts near the lotion bottle, the tool of the next step, to show that it cannot be taken
    // early either.
    drag(at(0.3f, 0.2f), {at(0.4f, 0.6f)});
    EXPECT_EQ(posOf("scissor"), scissorNow);
    EXPECT_EQ(posOf("lotionBottle"), at(0.3f, 0.17f));
    seconds(3.0);
    EXPECT_EQ(lipsPicture(), "4_BabyScene/Baby/NormalLips.png");
    // A negative x means that the cord has left the background on the left side, and the clips on
    // it have gone too.
    EXPECT_LT(posOf("cord").x, 0);
    EXPECT_LT(posOf("leftClip").x, 0);
    // Touches come back with the lotion step, 3.4 s after the cut animation began.
    seconds(0.5);
    touchDown(at(0.3f, 0.2f));
    touchMove(at(0.35f, 0.3f));
    EXPECT_EQ(posOf("lotionBottle"), at(0.35f, 0.3f));
    EXPECT_EQ(node("scissor")->getOpacity(), 0);
    touchUp(at(0.35f, 0.3f));
}

TEST_F(Nursery, TheLotionRubCompletesOnThe201stContactMove) {
    open();
    reachLotionRub();
    Node* stain = node("oilSpill");
    touchDown(kOnStain[0]);
    rub(kOnStain, 99);
    ASSERT_NE(bar(), nullptr);
    // 99 moves at half a percent each. The touch that puts the finger down adds nothing.
    EXPECT_FLOAT_EQ(bar()->getPercentage(), 49.5f);
    EXPECT_EQ(stain->getOpacity(), 198);
    EXPECT_TRUE(isLooping(kRub));
    // Started once on the first contact and left looping, not started anew with every move.
    EXPECT_EQ(played(kRub), 1);
    rub(kOnStain, 101);
    ASSERT_NE(bar(), nullptr);
    EXPECT_FLOAT_EQ(bar()->getPercentage(), 100.0f);
    // The stain is almost gone but not yet at zero. A full bar does not end the step; that takes
    // one more contact.
    EXPECT_EQ(stain->getOpacity(), 3);
    EXPECT_TRUE(isLooping(kRub));
    // The tin is not yet the tool.
    EXPECT_EQ(node("puff")->getOpacity(), 0);
    EXPECT_TRUE(stars().empty());
    rub(kOnStain, 1);
    // The 201st move removes the bar, stops the sound and sets off the stars while the finger is
    // still down.
    EXPECT_EQ(bar(), nullptr);
    EXPECT_FALSE(isLooping(kRub));
    EXPECT_EQ(lipsPicture(), "4_BabyScene/Baby/NormalLips.png");
    ASSERT_EQ(stars().size(), 1u);
    EXPECT_EQ(stars()[0]->getPosition(), node("body")->getPosition());
    touchUp(kOnStain[0]);
    seconds(1.0);
    EXPECT_EQ(node("lotionLiquid")->getOpacity(), 0);
    // The tin is now due: a tap on it brings the puff.
    tap(centreOf(node("powderButton")));
    seconds(0.5);
    EXPECT_EQ(node("puff")->getOpacity(), 255);
}

TEST_F(Nursery, LeavingTheStainStopsTheRubSoundAndKeepsTheBar) {
    open();
    reachLotionRub();
    touchDown(kOnStain[0]);
    // Touching the stain is enough to make the baby smile, before any rubbing.
    EXPECT_EQ(lipsPicture(), "4_BabyScene/Baby/Happy.png");
    rub(kOnStain, 10);
    touchMove(at(0.2f, 0.2f));
    EXPECT_EQ(stopped(kRub), 1);
    EXPECT_FALSE(isLooping(kRub));
    ASSERT_NE(bar(), nullptr);
    // Ten moves at half a percent. The bar stays on screen with its value while the finger is
    // elsewhere.
    EXPECT_FLOAT_EQ(bar()->getPercentage(), 5.0f);
    // The liquid stays where it was left when the finger goes to the screen's edge.
    const Vec2 left = posOf("lotionLiquid");
    touchMove(at(0.9f, 0.5f));
    EXPECT_EQ(posOf("lotionLiquid"), left);
    rub(kOnStain, 1);
    EXPECT_FLOAT_EQ(bar()->getPercentage(), 5.5f);
    // Coming back to the stain starts the sound a second time.
    EXPECT_EQ(played(kRub), 2);
    // Lifting the finger stops the sound too; the next contact continues the bar.
    touchUp(kOnStain[0]);
    EXPECT_FALSE(isLooping(kRub));
    touchDown(kOnStain[1]);
    rub(kOnStain, 1);
    // Progress survives a lifted finger: 10 + 1 + 1 counted moves make 6 percent.
    EXPECT_FLOAT_EQ(bar()->getPercentage(), 6.0f);
    touchUp(kOnStain[1]);
}

TEST_F(Nursery, ThePowderRubFillsTheBarAndCompletesOnThe201stMove) {
    open();
    reachLotionRub();
    rubFully(kOnStain);
    tap(centreOf(node("powderButton")));
    seconds(0.6);
    touchDown(kOnBody[0]);
    rub(kOnBody, 200);
    ASSERT_NE(bar(), nullptr);
    EXPECT_FLOAT_EQ(bar()->getPercentage(), 100.0f);
    EXPECT_TRUE(isLooping(kPowder));
    // As with the lotion, the full bar alone does not bring the next tool.
    EXPECT_EQ(node("towelButton")->getOpacity(), 0);
    rub(kOnBody, 1);
    EXPECT_EQ(bar(), nullptr);
    EXPECT_FALSE(isLooping(kPowder));
    // The towel step starts and the baby cries until the pacifier is in.
    EXPECT_TRUE(isLooping(kCryLoop));
    EXPECT_EQ(lipsPicture(), "4_BabyScene/Baby/Cry.png");
    touchUp(kOnBody[0]);
    seconds(1.0);
    EXPECT_EQ(node("towelButton")->getOpacity(), 255);
    EXPECT_EQ(node("puff")->getOpacity(), 0);
}

TEST_F(Nursery, TheTowelMustBeTouchedFirst) {
    open();
    reachTowel();
    const Vec2 home = at(0.29f, 0.18f);
    // Unlike the clips, the towel ignores a drag that starts away from it.
    drag(at(0.6f, 0.3f), {at(0.4f, 0.6f)});
    EXPECT_NEAR(posOf("towelButton").x, home.x, 0.01f);
    EXPECT_TRUE(node("body")->isVisible());
    touchDown(centreOf(node("towelButton")));
    touchMove(at(0.4f, 0.45f));
    EXPECT_EQ(posOf("towelButton"), at(0.4f, 0.45f));
    // At 0.45 of the height the towel still followed the finger; at 0.6 it wraps the baby. Body,
    // arm and open towel then give way to one picture, and the face stays.
    touchMove(at(0.4f, 0.6f));
    EXPECT_FALSE(node("body")->isVisible());
    EXPECT_FALSE(node("openTowel")->isVisible());
    EXPECT_FALSE(node("leftArm")->isVisible());
    EXPECT_TRUE(node("face")->isVisible());
    EXPECT_EQ(node("towelOnBaby")->getOpacity(), 255);
    EXPECT_EQ(played("Sounds/SFX/Babby_Cloth_Wearing.wav"), 1);
    touchUp(at(0.4f, 0.6f));
}

TEST_F(Nursery, ThePacifierInTheMouthEndsTheCryingAndTheNextButtonOpensTheMap) {
    open();
    reachPacifier();
    // The button exists from the start and is merely hidden, so it has to be checked for
    // visibility and not just for presence.
    ASSERT_NE(nextButton(), nullptr);
    EXPECT_FALSE(nextButton()->isVisible());
    // Short of the mouth it glides home.
    drag(at(0.7f, 0.2f), {at(0.5f, 0.5f)});
    seconds(1.0);
    EXPECT_EQ(posOf("pacifierButton"), at(0.7f, 0.15f));
    EXPECT_TRUE(isLooping(kCryLoop));
    drag(at(0.7f, 0.2f), {kAtMouth});
    EXPECT_EQ(node("pacifierInMouth")->getOpacity(), 255);
    EXPECT_FALSE(isLooping(kCryLoop));
    EXPECT_EQ(lipsPicture(), "4_BabyScene/Baby/NormalLips.png");
    // The button's own picture is checked one frame later, while the pacifier in the mouth shows
    // at once.
    frames(1);
    EXPECT_EQ(node("pacifierButton")->getOpacity(), 0);
    seconds(1.0);
    // Kept only to compare addresses after the change of scene. It must not be used as an object
    // then, since the nursery may be gone.
    Scene* nursery = Director::shared().getRunningScene();
    // The local variable hides the method of the same name, hence the explicit this.
    MenuItem* nextButton = this->nextButton();
    ASSERT_NE(nextButton, nullptr);
    EXPECT_TRUE(nextButton->isVisible());
    EXPECT_GT(nextButton->numberOfRunningActions(), 0u);
    const Vec2 nextAt = centreOf(nextButton);
    tap(nextAt);
    seconds(1.0);
    Scene* now = Director::shared().getRunningScene();
    ASSERT_NE(now, nursery);
    bool map = false;
    for (Node* child : now->getChildren()) map = map || dynamic_cast<MapScene*>(child) != nullptr;
    EXPECT_TRUE(map);
}

TEST_F(Nursery, TheBackKeyStartsTheCareAgainFromTheClip) {
    open();
    clip();
    drag(at(0.8f, 0.3f), {at(0.55f, 0.5f)});
    // Still inside the animation after the cut, when touches do not count. The back key has to
    // work all the same.
    seconds(2.0);
    BabyScene* before = scene();
    Director::shared().getGLView()->keyBack();
    seconds(1.0);
    BabyScene* after = scene();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    // Everything is back at the first step: the clips wait, the cord is on the background again,
    // and a drag moves the clips.
    EXPECT_TRUE(node("clipsButton")->isVisible());
    EXPECT_FALSE(node("leftClip")->isVisible());
    EXPECT_GT(posOf("cord").x, 0);
    touchDown(at(0.8f, 0.3f));
    touchMove(at(0.5f, 0.3f));
    EXPECT_EQ(posOf("clipsButton"), at(0.5f, 0.3f));
    touchUp(at(0.5f, 0.3f));
}
