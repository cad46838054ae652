// The dress-up scene and its ending driven like a child: the pickers, the crying baby and
// the toy, the next arrow, the photo frame and play again.
#include <gtest/gtest.h>

#include <set>

#include "core/GameManager.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/runtime/Director.h"
#include "menus/MapScene.h"
#include "scenes/DressUpScene.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {
constexpr const char* kCloth = "4_DressupScene/Buttons/clothButton.png";
constexpr const char* kGirlHair = "4_DressupScene/Buttons/girlHairButton.png";
constexpr const char* kBoyHair = "4_DressupScene/Buttons/boyHairButton.png";
constexpr const char* kToy = "4_DressupScene/Toy-Random/Toy.png";
constexpr const char* kGrid = "1_FoodScene/Grid/grid.png";
constexpr const char* kCry = "Sounds/Babby_Voices/Babby_Cry_After_Cut_1.wav";
constexpr const char* kCryMouth = "4_DressupScene/BabyGirl/cryMouth.png";
constexpr const char* kGirlLips = "4_DressupScene/BabyGirl/normalLips.png";

// Finds nodes by the picture they show, so one picture may belong to a list button or to something
// the baby wears. The helpers tell these apart by whether the node is a MenuItem.
class DressUp : public SceneFixture {
protected:
    void start(int gender = 2) {
        GameManager::sharedGameManager()->m_babyGender = gender;
        runScene(DressUpScene::scene());
        // A failed assertion here leaves only start(), not the test that called it.
        ASSERT_TRUE(isRunning<DressUpScene>());
    }
    // Opens the list behind `button` and lets it settle.
    void open(const char* button) {
        tapNode(nodeShowing(button));
        seconds(1.5);
    }
    // The button of item `index` in the list (folder as in the catalogue's grid pictures).
    static Node* itemButton(const std::string& folder, int index) {
        // Files are numbered from 1, so index 0 is 1.png. The result is null while that list isn't
        // the one on show, which the tests use to tell which list is open.
        for (Node* node :
             nodesShowing("4_DressupScene/Dressup/GridItems/" + folder + "/" + std::to_string(index + 1) + ".png"))
            if (dynamic_cast<MenuItem*>(node)) return node;
        return nullptr;
    }
    static Node* lips() {
        // The mouth is found by whichever of its pictures it has now, so callers can ask for it
        // before, during and after the crying.
        for (const char* picture : {"BabyGirl/normalLips.png", "BabyBoy/normalLips.png", "BabyGirl/cryMouth.png"})
            if (Node* node = nodeShowing(picture)) return node;
        return nullptr;
    }
    // The counterpart of itemButton(): it skips the buttons and returns what the baby has on,
    // trying pictures 1 to 8 in turn. Null means nothing from that folder was found.
    static Node* worn(const std::string& folder) {
        for (int i = 1; i <= 8; ++i)
            for (Node* node : nodesShowing("4_DressupScene/Dressup/" + folder + "/" + std::to_string(i) + ".png"))
                if (!dynamic_cast<MenuItem*>(node)) return node;
        return nullptr;
    }
    static int tearsShown() {
        int n = 0;
        // Counts the left and right tears together, and only those on screen, so tears that are
        // kept but hidden don't add to the number.
        for (const char* picture : {"Tears/l1.png", "Tears/r1.png"})
            for (Node* tear : nodesShowing(picture)) n += onScreen(tear) ? 1 : 0;
        return n;
    }
    // Makes one choice from each list, which is what brings the next arrow. It presses the girl's
    // hair button, so it needs start() with gender 2.
    void dressAndComb() {
        open(kCloth);
        tapNode(itemButton("Clothes", 0));
        open(kGirlHair);
        tapNode(itemButton("GirlHair", 0));
    }
};
}  // namespace

TEST_F(DressUp, TheBabyIsTheGameManagersGender) {
    struct Case {
        int gender;
        const char* body;
        const char* rightLeg;
        const char* hairButton;
    };
    for (const Case& c : {Case{1, "BabyBoy/body.png", "BabyBoy/rightLeg.png", kBoyHair},
                          Case{2, "BabyGirl/body.png", "BabyGirl/rghtLeg.png", kGirlHair}}) {
        start(c.gender);
        EXPECT_TRUE(onScreen(nodeShowing(c.body))) << c.gender;
        EXPECT_TRUE(onScreen(nodeShowing(c.rightLeg))) << c.gender;
        EXPECT_TRUE(onScreen(nodeShowing(c.hairButton))) << c.gender;
        EXPECT_FALSE(onScreen(nodeShowing("UI/Next.png")));
        // Clears the first baby's scene so that its pictures can't answer the searches for the
        // second.
        Director::shared().reset();
    }
}

TEST_F(DressUp, TheBabyCriesAtEightSecondsUntouchedAndTheToyCalmsIt) {
    start();
    // The two waits close in on the eighth second: still calm at 7.9, crying at 8.1.
    seconds(7.9);
    EXPECT_FALSE(effectPlaying(kCry));
    EXPECT_EQ(tearsShown(), 0);
    seconds(0.2);
    EXPECT_TRUE(effectPlaying(kCry));
    EXPECT_TRUE(endsWith(pictureOf(lips()), kCryMouth));
    Node* toy = nodeShowing(kToy);
    seconds(0.25);
    // The toy rests at -30 degrees, so any other angle means that it's swinging to draw the
    // child's eye.
    EXPECT_NE(toy->getRotation(), -30.0f);
    // The tears of a side come one after another.
    EXPECT_EQ(tearsShown(), 2);
    // About 8.35 seconds in there is one tear on each side; at about 8.95 there are three on each,
    // six in all.
    seconds(0.6);
    EXPECT_EQ(tearsShown(), 6);

    // One tap has to undo everything the crying started: the sound, the mouth, the swing and the
    // tears.
    tapNode(toy);
    EXPECT_FALSE(effectPlaying(kCry));
    EXPECT_TRUE(endsWith(pictureOf(lips()), kGirlLips));
    EXPECT_EQ(toy->getRotation(), -30.0f);
    EXPECT_EQ(tearsShown(), 0);
    int happy = 0;
    // Any happy voice will do, so the search is for the common part of the file names.
    for (const auto& file : effects) happy += file.find("Babby_Voices/Happy_") != std::string::npos ? 1 : 0;
    EXPECT_GE(happy, 1);
    // The wait for the next crying starts afresh after the toy, and has run out within 7.5
    // seconds.
    seconds(7.5);
    EXPECT_TRUE(effectPlaying(kCry));
}

TEST_F(DressUp, TheToyWhileCalmDoesNothing) {
    start();
    // Well before the eighth second, so the baby is still calm and the toy has nothing to stop.
    seconds(1);
    tapNode(nodeShowing(kToy));
    for (const auto& file : effects) EXPECT_EQ(file.find("Happy_"), std::string::npos) << file;
    EXPECT_EQ(nodeShowing(kToy)->getRotation(), -30.0f);
}

TEST_F(DressUp, ABoyGetsTheGirlsLipsAfterCrying) {
    start(1);
    EXPECT_TRUE(endsWith(pictureOf(lips()), "BabyBoy/normalLips.png"));
    // Just past the start of the crying; earlier the tap would do nothing and the boy's own lips
    // would stay.
    seconds(8.1);
    tapNode(nodeShowing(kToy));
    EXPECT_TRUE(endsWith(pictureOf(lips()), kGirlLips));
}

TEST_F(DressUp, ASecondDressReplacesTheFirst) {
    start();
    open(kCloth);
    tapNode(itemButton("Clothes", 0));
    ASSERT_NE(worn("Clothes"), nullptr);
    EXPECT_TRUE(endsWith(pictureOf(worn("Clothes")), "Clothes/1.png"));
    EXPECT_TRUE(onScreen(worn("Clothes")));
    // The list stays open after a choice, so the second dress can be tapped without opening it
    // again.
    tapNode(itemButton("Clothes", 1));
    EXPECT_TRUE(endsWith(pictureOf(worn("Clothes")), "Clothes/2.png"));
    std::vector<std::string> choices;
    for (const auto& event : events())
        if (endsWith(event, "/TypeUsed/Dress")) choices.push_back(event);
    // Each choice is logged, even when it only replaces an earlier one, so two taps give two
    // events.
    EXPECT_EQ(choices, (std::vector<std::string>{"DailyBonus/TypeUsed/Dress", "DailyBonus/TypeUsed/Dress"}));
    // Dresses alone don't bring the arrow, however many are tried; a hair choice is needed too.
    EXPECT_FALSE(onScreen(nodeShowing("UI/Next.png")));
}

TEST_F(DressUp, TheNextArrowStartsSwingingOnce) {
    start();
    dressAndComb();
    Node* next = nodeShowing("UI/Next.png");
    ASSERT_TRUE(onScreen(next));
    // The swing is a single running action. Were it started again with each later choice, the
    // count would climb to 2 or more.
    EXPECT_EQ(next->numberOfRunningActions(), 1u);
    tapNode(itemButton("GirlHair", 1));
    open(kCloth);
    tapNode(itemButton("Clothes", 2));
    EXPECT_EQ(next->numberOfRunningActions(), 1u);
}

TEST_F(DressUp, ClothAfterHairSwapsTheListWithoutMovingTheGrid) {
    start();
    open(kGirlHair);
    Node* grid = nodeShowing(kGrid);
    // Taken once the grid has slid in, so any second slide would show as a different position.
    const Vec2 rested = grid->getPosition();
    ASSERT_NE(itemButton("GirlHair", 0), nullptr);
    open(kCloth);
    EXPECT_EQ(grid->getPosition(), rested);
    EXPECT_EQ(itemButton("GirlHair", 0), nullptr);
    Node* dress = itemButton("Clothes", 0);
    ASSERT_NE(dress, nullptr);
    tapNode(dress);
    EXPECT_TRUE(onScreen(worn("Clothes")));
    // Tapping in the new list must dress the baby and not reach a hair item left behind from the
    // old one.
    EXPECT_FALSE(onScreen(worn("GirlHair")));
}

// The picker at rest leaves the baby whole in sight: its grid's left of the baby's left
// arm, the leftmost part of the baby.
TEST_F(DressUp, TheRestingPickerLeavesTheBabyInSight) {
    start();
    open(kCloth);
    Node* grid = nodeShowing(kGrid);
    Node* arm = nodeShowing("BabyGirl/leftArm.png");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(arm, nullptr);
    // Both edges are turned into world coordinates, because positions held by the two nodes are
    // relative to their own parents and can't be compared directly.
    const Vec2 gridRight = grid->convertToWorldSpace(Vec2(grid->getContentSize().width, 0));
    const Vec2 armLeft = arm->convertToWorldSpace(Vec2(0, 0));
    EXPECT_LT(gridRight.x, armLeft.x);
}

TEST_F(DressUp, TheEndingShowsTheFrameAndPlayAgainGoesToTheMapAtStageOne) {
    // Any stage other than 1 would do here; it makes the return to stage 1 at the end visible.
    GameManager::sharedGameManager()->m_progressStage = 5;
    start();
    dressAndComb();
    tapNode(nodeShowing("UI/Next.png"));
    // The ending clears away the pickers and the arrow but keeps the menu button.
    EXPECT_FALSE(onScreen(nodeShowing(kGrid)));
    EXPECT_FALSE(onScreen(nodeShowing(kCloth)));
    EXPECT_FALSE(onScreen(nodeShowing("UI/Next.png")));
    EXPECT_TRUE(onScreen(nodeShowing("UI/Menu.png")));
    Node* frame = nodeShowing("5_EndScreen/polaroid.png");
    ASSERT_NE(frame, nullptr);
    // Long enough for the frame to finish growing to full size and turning once round, 360
    // degrees.
    seconds(1.6);
    EXPECT_FLOAT_EQ(frame->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(frame->getRotation(), 360.0f);

    tapNode(nodeShowing("0_MainMenu/MoreFun.png"));
    EXPECT_EQ(events().back(), "Networking/Share/FConnect");
    tapNode(nodeShowing("5_EndScreen/buttonPlayAgain.png"));
    seconds(0.6);
    EXPECT_TRUE(isRunning<MapScene>());
    EXPECT_EQ(GameManager::sharedGameManager()->m_progressStage, 1);
}

TEST_F(DressUp, TheEndingsMoreFunButtonCarriesTheCyclingGameIcon) {
    start();
    dressAndComb();
    tapNode(nodeShowing("UI/Next.png"));
    Node* button = nodeShowing("0_MainMenu/MoreFun.png");
    ASSERT_NE(button, nullptr);
    // The icon is the button's small picture above its own, at 0.53, 0.58 of its size.
    auto icon = [button]() -> Sprite* {
        for (Node* child : button->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            if (sprite && sprite->getScale() == 0.19f) return sprite;
        }
        return nullptr;
    };
    ASSERT_NE(icon(), nullptr);
    EXPECT_EQ(icon()->getZOrder(), 3);
    EXPECT_EQ(icon()->getPosition(),
              Vec2(0.53f * button->getContentSize().width, 0.58f * button->getContentSize().height));
    // Each picture stays for a second, so the checks fall at 0.5, 1.5, 2.5 and so on, away from
    // the changes. The fifth check finds the first picture again, which shows that the four go
    // round.
    seconds(0.5);  // mid-frame of the animation from here on
    for (const char* frame :
         {"0_MainMenu/icons/Icon512.png", "0_MainMenu/icons/Icon512_2.png", "0_MainMenu/icons/Icon512_3.png",
          "0_MainMenu/icons/Icon512_4.png", "0_MainMenu/icons/Icon512.png"}) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(pictureOf(icon()), frame);
        seconds(1);
    }
}

TEST_F(DressUp, TheBackKeyStartsTheSceneAgain) {
    start();
    open(kCloth);
    tapNode(itemButton("Clothes", 0));
    // Both scenes are of the same class, so only a different layer proves that a new one was
    // started.
    BaseScene* before = runningLayer();
    KeypadDispatcher::shared().dispatch(KeypadDispatcher::Key::Back);
    seconds(0.6);
    ASSERT_TRUE(isRunning<DressUpScene>());
    EXPECT_NE(runningLayer(), before);
    EXPECT_FALSE(onScreen(worn("Clothes")));
}
