// The feeding scene driven like a child: the popup, the tray, the picker and the foods.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "engine/base/Random.h"
#include "engine/runtime/Director.h"
#include "scenes/FoodScene.h"
#include "scenes/PickerSceneFixture.h"
#include "scenes/Scene911.h"

using namespace engine;

namespace {
constexpr const char* kCross = "1_FoodScene/TakeCarePopUp/buttonCross.png";
constexpr const char* kTray = "1_FoodScene/Tray/buttonDish.png";
constexpr const char* kGrid = "1_FoodScene/Grid/grid.png";
constexpr const char* kBubble = "1_FoodScene/Bubble/Bubble.png";
constexpr const char* kEating = "Sounds/SFX/Eating.wav";
constexpr const char* kClick = "Sounds/SFX/Click.wav";

std::string pickerPicture(int index) { return "1_FoodScene/Bubble/BubbleFood/" + std::to_string(index + 1) + ".png"; }
std::string wantedPicture(int index) { return "1_FoodScene/Grid/GridItems/" + std::to_string(index + 1) + ".png"; }

class Feeding : public PickerSceneFixture {
protected:
    void start() {
        runScene(FoodScene::scene());
        ASSERT_TRUE(isRunning<FoodScene>());
    }
    // Closes the popup, opens the picker and lets the grid and the list come to rest.
    void openPicker() {
        start();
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
        if (!bubble || bubble->getChildren().empty()) return {};
        return pictureOf(bubble->getChildren().front());
    }
    // Taps food `index` and lets it be eaten (the eating starts 1 s later).
    void feed(int index) {
        tapNode(foodButton(index));
        seconds(2.1);
    }
};
}  // namespace

TEST_F(Feeding, FourRightFoodsShowTheNextArrowWhichLeadsToTheEmergencyCall) {
    randomSequence({2, 0, 3, 1});
    openPicker();
    for (int wanted : {2, 0, 3, 1}) {
        ASSERT_TRUE(bubbleShown());
        EXPECT_TRUE(endsWith(bubbleFood(), wantedPicture(wanted)));
        const int eaten = startedCount(kEating);
        tapNode(foodButton(wanted));
        EXPECT_FALSE(bubbleShown());
        seconds(1.05);
        EXPECT_EQ(startedCount(kEating), eaten + 1);
        seconds(1.0);
    }
    Node* next = nodeShowing("UI/Next.png");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(onScreen(next));
    seconds(3);
    EXPECT_FALSE(bubbleShown());
    EXPECT_EQ(draws, 4u);

    tapNode(next);
    seconds(0.6);
    EXPECT_TRUE(isRunning<Scene911>());
}
