// The emergency call: after a 7 s opening in a speech bubble, the child taps the phone,
// then its call button (once), and the phone rings out; then the child drags five things
// into the open bag. An item is packed as soon as the finger brings it into the bag's
// zone; released elsewhere it glides home. With all five packed, mommy thanks the child
// and the next button leads to the map. The scene leaves the progress stage alone.
#pragma once

#include <array>

#include "scenes/BaseScene.h"

namespace engine {
class ColorLayer;
class Label;
class Sprite;
}  // namespace engine

class Scene911 : public BaseScene {
public:
    static Scene911* create();
    static engine::Scene* scene();

    bool init() override;
    void nextBtnPressed() override;
    void prevBtnPressed() override;
    void replayButtonCallback() override;

    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;

    void setContent();
    void createSprites();
    void setSpritesPositions();
    void addSprites();
    void setSpritesVisibilities();

    void showText();
    void startCallingMode();
    void startItemsMode();
    void playSignalAnim();
    void dummyToRunSequence();
    void showEndingText();

    int getMode() const { return mode; }

private:
    enum class Grab { Grabbable, Held };
    // One of the five things for the bag.
    struct Item {
        engine::Sprite* sprite = nullptr;
        engine::Sprite* glow = nullptr;
        engine::Vec2 home;
        engine::Vec2 slot;
        bool inBag = false;
        Grab grab = Grab::Grabbable;
    };
    static constexpr std::size_t kItemCount = 5;

    void runOpening();
    Item* heldItem();
    bool isInBagZone(engine::Vec2 point) const;
    void packItem(Item& item);

    int mode = 0;
    bool justDropped = false;
    bool callMade = false;
    Grab phoneGrab = Grab::Grabbable;

    engine::Sprite* phone = nullptr;
    engine::Sprite* phoneScreen = nullptr;
    engine::Sprite* callButton = nullptr;
    engine::Sprite* signal = nullptr;
    engine::Label* screenText = nullptr;
    engine::Sprite* bubble = nullptr;
    engine::Label* bubbleText = nullptr;
    engine::Sprite* purseFront = nullptr;
    engine::Sprite* purseBack = nullptr;
    engine::ColorLayer* bagZone = nullptr;
    engine::Sprite* pointer = nullptr;
    // In the order a touch tries them: caps and socks, clothes, feeder, nappy, pacifier.
    std::array<Item, kItemCount> items{};
};
