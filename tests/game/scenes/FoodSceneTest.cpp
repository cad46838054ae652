// The feeding scene driven like a child: the popup, the tray, the picker and the foods.
#include <gtest/gtest.h>

#include <set>

#include "core/GameManager.h"
#include "engine/base/Random.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ScrollView.h"
#include "scenes/FoodScene.h"
#include "scenes/Scene911.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {
constexpr const char* kCross = "1_FoodScene/TakeCarePopUp/buttonCross.png";
constexpr const char* kTray = "1_FoodScene/Tray/buttonDish.png";
constexpr const char* kGrid = "1_FoodScene/Grid/grid.png";
constexpr const char* kBubble = "1_FoodScene/Bubble/Bubble.png";
constexpr const char* kEating = "Sounds/SFX/Eating.wav";
constexpr const char* kClick = "Sounds/SFX/Click.wav";

// The list's buttons use the BubbleFood folder, while the bubble uses GridItems, the reverse of
// what the folder names suggest. Both count files from 1, so food 0 is 1.png.
std::string pickerPicture(int index) { return "1_FoodScene/Bubble/BubbleFood/" + std::to_string(index + 1) + ".png"; }
std::string wantedPicture(int index) { return "1_FoodScene/Grid/GridItems/" + std::to_string(index + 1) + ".png"; }

// Drives the loop of the scene: the bubble shows a wanted food, a tap on it in the list hides the
// bubble, the food is eaten, and the next wish appears. Tests call randomSequence() before opening
// so that the wishes are known.
class Feeding : public SceneFixture {
protected:
    void start() {
        runScene(FoodScene::scene());
        ASSERT_TRUE(isRunning<FoodScene>());
    }
    // Closes the popup, opens the picker and lets the grid and the list come to rest.
    void openPicker() {
        start();
        // The popup has to go first, since the tray doesn't open the picker while it's up.
        tapNode(nodeShowing(kCross));
        tapNode(nodeShowing(kTray));
        seconds(1.5);
    }
    // The picker button of food `index` (the one in the list, not the bubble's picture).
    static Node* foodButton(int index) {
        for (Node* node : nodesShowing(pickerPicture(index)))
            if (dynamic_cast<MenuItem*>(node)) return node;
        return nullptr;
    }
    static Sprite* mouth() {
        // The same mouth changes its picture, so each one is tried. Only a direct child of the
        // background counts, which keeps out other nodes with the same picture.
        for (const char* picture : {"1_FoodScene/Mouth/closeLips.png", "1_FoodScene/Mouth/angryCloseLips.png",
                                    "1_FoodScene/Mouth/default.png"})
            for (Node* node : nodesShowing(picture))
                if (node->getParent() == nodeShowing("1_FoodScene/bg.png")) return dynamic_cast<Sprite*>(node);
        return nullptr;
    }
    static bool bubbleShown() { return onScreen(nodeShowing(kBubble)); }
    // What the thought bubble's food shows.
    static std::string bubbleFood() {
        Node* bubble = nodeShowing(kBubble);
        // Without a bubble or a food in it the answer is an empty string, so a test fails on its
        // comparison and not on a missing child.
        if (!bubble || bubble->getChildren().empty()) return {};
        return pictureOf(bubble->getChildren().front());
    }
    // Taps food `index` and lets it be eaten (the eating starts 1 s later).
    void feed(int index) {
        tapNode(foodButton(index));
        // Covers the second before the eating and the pause after it, so that the next wish is
        // already showing.
        seconds(2.1);
    }
};
}  // namespace

TEST_F(Feeding, FourRightFoodsShowTheNextArrowWhichLeadsToTheEmergencyCall) {
    // Fixes the draws, so the loop below can ask for the same foods in the same order.
    randomSequence({2, 0, 3, 1});
    openPicker();
    for (int wanted : {2, 0, 3, 1}) {
        ASSERT_TRUE(bubbleShown());
        EXPECT_TRUE(endsWith(bubbleFood(), wantedPicture(wanted)));
        // The count is taken anew each round, so that each food must add exactly one eating sound.
        const int eaten = played(kEating);
        tapNode(foodButton(wanted));
        EXPECT_FALSE(bubbleShown());
        // Just past the one second between the tap and the eating.
        seconds(1.05);
        EXPECT_EQ(played(kEating), eaten + 1);
        seconds(1.0);
    }
    Node* next = nodeShowing("UI/Next.png");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(onScreen(next));
    // The arrow, swinging about its place, stays clear of the picker's grid below it.
    Node* grid = nodeShowing(kGrid);
    const float gridTop = grid->convertToWorldSpace(Vec2(0, grid->getContentSize().height)).y;
    // Checked on each of 120 frames because the arrow swings: a single look could catch it at a
    // harmless point.
    for (int frame = 0; frame < 120; ++frame) {
        EXPECT_GT(next->convertToWorldSpace(Vec2(0, 0)).y, gridTop) << "frame " << frame;
        frames(1);
    }
    seconds(1);
    EXPECT_FALSE(bubbleShown());
    // The fourth food ends the feeding, so no fifth wish is drawn even after the extra second.
    EXPECT_EQ(draws, 4u);

    tapNode(next);
    seconds(0.6);
    EXPECT_TRUE(isRunning<Scene911>());
}

TEST_F(Feeding, TheWantedFoodScrolledOutOfViewDoesNothingUntilScrolledIn) {
    randomSequence({4});
    openPicker();
    Node* food = foodButton(4);
    ASSERT_NE(food, nullptr);
    // The button exists in the list but lies outside the visible part, so a tap at its centre must
    // not choose it.
    tapNode(food);
    seconds(1.5);
    EXPECT_TRUE(bubbleShown());
    EXPECT_EQ(played(kEating), 0);

    // Drag the list up by the side of the buttons, then the food is in view.
    Node* grid = nodeShowing(kGrid);
    // A point 30 in from the grid's right edge, beside the buttons, so that the drag doesn't begin
    // on a food.
    const Vec2 side(grid->boundingBox().maxX() - 30, grid->getPositionY() - 150);
    touchDown(side);
    // Twenty moves of 20 points add up to 400, which is where the finger is then lifted. A frame
    // runs after each one, as in a real drag.
    for (int step = 1; step <= 20; ++step) {
        touchMove(Vec2(side.x, side.y + 20.0f * float(step)));
        frames(1);
    }
    touchUp(Vec2(side.x, side.y + 400));
    seconds(0.3);
    tapNode(food);
    EXPECT_FALSE(bubbleShown());
    seconds(1.05);
    EXPECT_EQ(played(kEating), 1);
}

// A finger that lands on a food and drags moves the list as far as it went and chooses
// nothing, even the wanted food; the same food tapped is still eaten.
TEST_F(Feeding, ADragStartingOnAFoodScrollsTheListAndChoosesNothing) {
    randomSequence({1});
    openPicker();
    const std::vector<ScrollView*> views = findAll<ScrollView>(nodeShowing(kGrid));
    // There must be just one list in the grid, or the offset below might be read from the wrong
    // one.
    ASSERT_EQ(views.size(), 1u);
    ScrollView* list = views.front();
    Node* food = foodButton(1);
    ASSERT_NE(food, nullptr);
    const Vec2 from = centreOf(food);
    const float before = list->getContentOffset().y;
    drag(from, from + Vec2(0, 120), 12);
    // The list follows the finger one to one: 120 points up raise the offset by 120, give or take
    // half a point.
    EXPECT_NEAR(list->getContentOffset().y - before, 120.0f, 0.5f);
    seconds(1.5);
    EXPECT_TRUE(bubbleShown());
    EXPECT_EQ(played(kEating), 0);
    // The food isn't taken as a wrong choice either, which would have shown the pout.
    EXPECT_FALSE(endsWith(pictureOf(mouth()), "angryCloseLips.png"));

    tapNode(food);
    EXPECT_FALSE(bubbleShown());
    seconds(1.05);
    EXPECT_EQ(played(kEating), 1);
}

TEST_F(Feeding, TheSameFoodWantedTwiceInARowIsEatenTwice) {
    // The second draw repeats the first, so the bubble has to come back with the same picture and
    // accept the same button again.
    randomSequence({1, 1});
    openPicker();
    feed(1);
    ASSERT_TRUE(bubbleShown());
    EXPECT_TRUE(endsWith(bubbleFood(), wantedPicture(1)));
    feed(1);
    EXPECT_EQ(played(kEating), 2);
}

TEST_F(Feeding, AWrongFoodPoutsUntilTheRightOneComes) {
    randomSequence({0});
    openPicker();
    tapNode(foodButton(2));
    EXPECT_TRUE(endsWith(pictureOf(mouth()), "angryCloseLips.png"));
    // Neither a second wrong food nor waiting clears the pout; only the wanted food does.
    tapNode(foodButton(3));
    seconds(1.5);
    EXPECT_TRUE(endsWith(pictureOf(mouth()), "angryCloseLips.png"));
    EXPECT_TRUE(bubbleShown());
    tapNode(foodButton(0));
    // The mouth changes at the tap, before the eating starts. The slash makes the match cover the
    // whole file name.
    EXPECT_TRUE(endsWith(pictureOf(mouth()), "/closeLips.png"));
}

TEST_F(Feeding, TapsInThePauseBetweenFoodsDoNothing) {
    randomSequence({0, 2});
    openPicker();
    tapNode(foodButton(0));
    seconds(0.5);
    // Half a second after the right food, before it's eaten. The taps include the next wish, 2,
    // and the food just taken, 0, and neither may count early or twice.
    for (int i : {1, 2, 3, 0}) tapNode(foodButton(i));
    EXPECT_TRUE(endsWith(pictureOf(mouth()), "/closeLips.png"));
    seconds(1.0);
    EXPECT_EQ(played(kEating), 1);
    // About 2.1 seconds after the tap the next wish is up, and two draws in all show that the
    // extra taps drew nothing.
    seconds(0.6);
    ASSERT_TRUE(bubbleShown());
    EXPECT_TRUE(endsWith(bubbleFood(), wantedPicture(2)));
    EXPECT_EQ(draws, 2u);
}

TEST_F(Feeding, ASecondTrayTapOnlyClicks) {
    randomSequence({3});
    openPicker();
    Node* grid = nodeShowing(kGrid);
    const Vec2 rested = grid->getPosition();
    const int clicks = played(kClick);
    tapNode(nodeShowing(kTray));
    seconds(1.5);
    // The tap is heard, but the grid stays where it rested and no new wish is drawn.
    EXPECT_EQ(played(kClick), clicks + 1);
    EXPECT_EQ(grid->getPosition(), rested);
    EXPECT_EQ(draws, 1u);
    std::set<Node*> buttons;
    for (Node* node : nodesShowing(pickerPicture(0)))
        if (dynamic_cast<MenuItem*>(node)) buttons.insert(node);
    // Filling the list a second time would leave two buttons with the first food's picture.
    EXPECT_EQ(buttons.size(), 1u);
}

TEST_F(Feeding, TheTrayWaitsForThePopupToClose) {
    start();
    Node* grid = nodeShowing(kGrid);
    // The grid's place before it slides in. It must still be there after a tray tap with the popup
    // up, and differ once the popup is closed.
    const Vec2 away = grid->getPosition();
    tapNode(nodeShowing(kTray));
    seconds(1.5);
    EXPECT_EQ(grid->getPosition(), away);
    EXPECT_FALSE(bubbleShown());
    tapNode(nodeShowing(kCross));
    EXPECT_FALSE(onScreen(nodeShowing(kCross)));
    tapNode(nodeShowing(kTray));
    seconds(1.5);
    EXPECT_NE(grid->getPosition(), away);
    EXPECT_TRUE(bubbleShown());
}

TEST_F(Feeding, OpeningRaisesTheProgressStageToTwoOnly) {
    // The stage is raised to 2 but never lowered: 1 becomes 2, while 2 and 4 stay as they are.
    for (const auto& [before, after] : std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {4, 4}}) {
        GameManager::sharedGameManager()->m_progressStage = before;
        start();
        EXPECT_EQ(GameManager::sharedGameManager()->m_progressStage, after) << "from " << before;
        // Ends the scene so that the next case opens a new one with its own starting stage.
        Director::shared().reset();
    }
}
