// Menus and their items, driven by touches through the dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A bare node with a size is enough as an image, because an item takes its size from its normal
// picture.
Node* picture(float w, float h) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
}

// A full-window layer that records the touch sets it receives.
class RecordingLayer : public Layer {
public:
    static RecordingLayer* create() { return createAutoreleased<RecordingLayer>(); }
    void onTouchesBegan(const TouchSet& t) override { log.push_back("began:" + std::to_string(t.size())); }
    void onTouchesEnded(const TouchSet& t) override { log.push_back("ended:" + std::to_string(t.size())); }
    std::vector<std::string> log;
};

class MenuTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = Scene::create();
        below = RecordingLayer::create();
        // Without touch input the layer would log nothing; with it, the log shows which touches
        // the menu let through.
        below->setTouchEnabled(true);
        scene->addChild(below);
        item = MenuItemSprite::create(picture(100, 50), picture(100, 50), picture(100, 50),
                                      [this](Object* sender) { fired.push_back(sender); });
        item->setPosition(200, 300);  // box (150..250, 275..325)
        menu = Menu::create({item});
        // A menu otherwise starts at the window centre. At (0, 0) the item's position can be read
        // as window coordinates.
        menu->setPosition(0, 0);
        scene->addChild(menu, 1);
        runScene(scene);
    }

    // These pointers own nothing. The scene tree keeps the nodes alive, so a test that takes a
    // node out of it must retain the node to go on using it.
    Scene* scene = nullptr;
    RecordingLayer* below = nullptr;
    MenuItemSprite* item = nullptr;
    Menu* menu = nullptr;
    std::vector<Object*> fired;
};

}  // namespace

TEST_F(MenuTest, FiresOnlyWhenReleasedOnTheItem) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // down, moves..., up
        size_t fires;
    };
    // The border tap is exactly a corner of the box, so edges count as inside. In the last case
    // the touch began off the item and was not claimed, so the release on the item does not fire
    // it.
    const Case cases[] = {
        {"tap", {{200, 300}, {200, 300}}, 1},
        {"tap on the border", {{150, 275}, {150, 275}}, 1},
        {"released outside", {{200, 300}, {400, 300}}, 0},
        {"out and back in", {{200, 300}, {400, 300}, {210, 310}, {210, 310}}, 1},
        {"begun outside, released on it", {{400, 300}, {200, 300}}, 0},
    };
    for (const Case& c : cases) {
        fired.clear();
        touchDown(c.path.front());
        // Stops before the last point, which belongs to touchUp; a path of two points has no
        // moves.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) touchMove(c.path[i]);
        touchUp(c.path.back());
        EXPECT_EQ(fired.size(), c.fires) << c.name;
        EXPECT_FALSE(item->isSelected()) << c.name;
        if (!fired.empty()) {
            EXPECT_EQ(fired.front(), item) << c.name;
        }
    }
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndShowsTheSelectedPicture) {
    MenuItemSprite* second = MenuItemSprite::create(picture(100, 50), nullptr, [this](Object* s) { fired.push_back(s); });
    second->setPosition(200, 400);
    menu->addChild(second);

    touchDown(Vec2(200, 300));
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // y = 410 lies in the second item's box, 375..425, so a single touch moves the selection from
    // item to item and the release fires the one under it.
    touchMove(Vec2(200, 410));
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(second->isSelected());
    EXPECT_TRUE(second->getNormalImage()->isVisible());  // no selected picture: the normal one stays
    touchUp(Vec2(200, 410));
    EXPECT_EQ(fired, std::vector<Object*>{second});
}

TEST_F(MenuTest, SwallowsTouchesOnItemsOnlyAndLeavesTheRestToLayers) {
    tap(Vec2(200, 300));
    EXPECT_TRUE(below->log.empty());
    // Misses the item, so the menu declines the touch and the layer receives its beginning and its
    // end.
    tap(Vec2(600, 900));
    EXPECT_EQ(below->log, (std::vector<std::string>{"began:1", "ended:1"}));
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, DisabledItemOrMenuClaimsNothing) {
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    tap(Vec2(200, 300));
    EXPECT_TRUE(fired.empty());
    // A tap that reaches the layer adds two log entries: 2 here, 4 after the tap with the menu
    // disabled.
    EXPECT_EQ(below->log.size(), 2u);

    item->setEnabled(true);
    menu->setEnabled(false);
    tap(Vec2(200, 300));
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(below->log.size(), 4u);

    menu->setEnabled(true);
    tap(Vec2(200, 300));
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, DisablingTheMenuDuringATouchCancelsTheTap) {
    touchDown(Vec2(200, 300));
    menu->setEnabled(false);
    // Deselection happens at once, not at the release, so the release finds no item to fire.
    EXPECT_FALSE(item->isSelected());
    touchUp(Vec2(200, 300));
    EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTest, HiddenItemOrHiddenAncestorIgnoresTaps) {
    item->setVisible(false);
    tap(Vec2(200, 300));
    item->setVisible(true);
    menu->setVisible(false);
    tap(Vec2(200, 300));
    menu->setVisible(true);
    // A menu inside a hidden panel.
    Node* panel = Node::create();
    scene->addChild(panel, 2);
    // Removal takes away the parent's reference, so the menu needs one of its own until the panel
    // holds it. Item and menu are visible themselves by now, and only the panel hides them.
    menu->retain();
    menu->removeFromParentAndCleanup(false);
    panel->addChild(menu);
    menu->release();
    panel->setVisible(false);
    tap(Vec2(200, 300));
    EXPECT_TRUE(fired.empty());
    panel->setVisible(true);
    tap(Vec2(200, 300));
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, HitTestFollowsScaledAndMovedMenus) {
    // As the heads-up display: a menu at an origin with scale 0.8.
    menu->setPosition(100, 100);
    menu->setScale(0.8f);
    const Vec2 centre = centreOf(item);
    tap(centre);
    EXPECT_EQ(fired.size(), 1u);
    // Just past the scaled right edge (the unscaled one would still be inside).
    const Vec2 rightEdge = item->convertToWorldSpace(Vec2(100, 25));
    // Half the width is 50 * 0.8 = 40, so this point is 42 from the centre: outside the scaled
    // item, but within the 50 of an unscaled one.
    tap(rightEdge + Vec2(2, 0));
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, ItemMenuOrAncestorScaledToNothingTakesNoTouch) {
    // The menu moves into a panel, as a popup's menu sits in its popup.
    Node* panel = Node::create();
    scene->addChild(panel, 2);
    menu->retain();
    menu->removeFromParentAndCleanup(false);
    panel->addChild(menu);
    menu->release();
    struct Case {
        const char* name;
        Node* node;
        float scaleX, scaleY;
        Vec2 at;  // where the finger goes
    };
    const Case cases[] = {
        // The point its box shrinks to, which a box with edges included would contain.
        {"item at scale 0", item, 0, 0, Vec2(200, 300)},
        {"item flattened sideways", item, 0, 1, Vec2(200, 300)},
        // Where the item sits when the shrunken menu is read as unscaled.
        {"menu at scale 0", menu, 0, 0, Vec2(200, 300)},
        {"menu flattened upright", menu, 1, 0, Vec2(200, 300)},
        {"panel at scale 0", panel, 0, 0, Vec2(200, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        below->log.clear();
        c.node->setScaleX(c.scaleX);
        c.node->setScaleY(c.scaleY);
        // One flat axis is enough, and it may belong to the item, the menu or the panel above
        // them.
        EXPECT_TRUE(item->isCollapsed());
        tap(c.at);
        EXPECT_TRUE(fired.empty());
        EXPECT_EQ(below->log, (std::vector<std::string>{"began:1", "ended:1"})) << "the touch was swallowed";
        // Restoring full size and tapping again shows that the collapse leaves no lasting state,
        // and readies the nodes for the next case.
        c.node->setScale(1);
        tap(Vec2(200, 300));
        EXPECT_EQ(fired.size(), 1u) << "answers again at full size";
        fired.clear();
    }
}

TEST_F(MenuTest, MenuShrunkToNothingUnderTheFingerDoesNotFire) {
    touchDown(Vec2(200, 300));
    ASSERT_TRUE(item->isSelected());
    menu->setScale(0);
    // The finger stays where it was, but the move makes the menu look again for an item under it,
    // and a collapsed item is hit nowhere.
    touchMove(Vec2(200, 300));
    EXPECT_FALSE(item->isSelected());
    touchUp(Vec2(200, 300));
    EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTest, DefaultPositionPutsTheOriginAtTheWindowCentre) {
    MenuItemSprite* centred = MenuItemSprite::create(picture(40, 40), nullptr, [this](Object* s) { fired.push_back(s); });
    Menu* fresh = Menu::create({centred});
    scene->addChild(fresh, 3);
    // Neither the menu nor the item was given a position, so the item is centred on the middle of
    // the 768 x 1024 window.
    tap(Vec2(384, 512));
    EXPECT_EQ(fired, std::vector<Object*>{centred});
}

TEST_F(MenuTest, RemovedDuringATouchIgnoresTheEnd) {
    touchDown(Vec2(200, 300));
    menu->removeFromParent();
    // Lets the menu be destroyed while the finger is still down. The end of the touch must then
    // not reach the dead menu.
    frames(2);  // nothing holds the menu now
    touchUp(Vec2(200, 300));
    EXPECT_TRUE(fired.empty());
    frames(1);
}

TEST_F(MenuTest, AlignsItemsAboutItsOrigin) {
    Menu* column = Menu::create({MenuItemSprite::create(picture(10, 50), nullptr, nullptr),
                                 MenuItemSprite::create(picture(10, 30), nullptr, nullptr),
                                 MenuItemSprite::create(picture(10, 20), nullptr, nullptr)});
    // 50 + 30 + 20 plus two gaps of 10 is 120. The first centre is 60 - 25 = 35; the second item
    // starts at 0 with its centre at -15; the third starts at -40 with its centre at -50.
    column->alignItemsVertically(10);  // total 120: from +60 down to -60
    const auto& items = column->getChildren();
    EXPECT_FLOAT_EQ(items[0]->getPositionY(), 35);
    EXPECT_FLOAT_EQ(items[1]->getPositionY(), -15);
    EXPECT_FLOAT_EQ(items[2]->getPositionY(), -50);
    column->alignItemsHorizontally(0);  // widths 10 each: -10, 0, 10
    EXPECT_FLOAT_EQ(items[0]->getPositionX(), -10);
    EXPECT_FLOAT_EQ(items[2]->getPositionX(), 10);
    // Horizontal alignment also puts the items back on y = 0, undoing the column.
    EXPECT_FLOAT_EQ(items[2]->getPositionY(), 0);
}

TEST_F(MenuTest, ItemsNeedANormalPictureAndTakeItsSize) {
    EXPECT_EQ(MenuItemSprite::create(nullptr, picture(1, 1), nullptr), nullptr);
    MenuItemSprite* s = MenuItemSprite::create(picture(30, 20), nullptr, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    s->setNormalImage(picture(60, 10));
    EXPECT_EQ(s->getContentSize(), Size(60, 10));
    // The old picture was removed when the new one came in, so pictures do not pile up as
    // children.
    EXPECT_EQ(s->getChildrenCount(), 1u);
}

TEST_F(MenuTest, LabelItemFiresAndGreysOutWhenDisabled) {
    Label* text = Label::create("Cancel", "fonts/Roboto-Bold.ttf", 18);
    text->setColor(Color3B(10, 20, 30));
    MenuItemLabel* button = MenuItemLabel::create(text, [this](Object* s) { fired.push_back(s); });
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), text->getContentSize());
    button->setPosition(400, 600);
    menu->addChild(button);
    tap(centreOf(button));
    EXPECT_EQ(fired, std::vector<Object*>{button});
    button->setEnabled(false);
    EXPECT_EQ(text->getColor(), MenuItemLabel::kDisabledColor);
    button->setEnabled(true);
    // The label's own colour has to be remembered while the item is disabled, as the label itself
    // then carries the disabled colour.
    EXPECT_EQ(text->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(MenuItemLabel::create(nullptr, nullptr), nullptr);
}
