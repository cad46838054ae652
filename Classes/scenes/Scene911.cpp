/*
 * Plays a scripted scene in which `mode` decides what a touch means: nothing during the opening
 * speech, the phone and its call button in calling mode, the five items in packing mode. Timed
 * action sequences end in callbacks that move the scene on, from the opening bubble to the call
 * and from the call to the packing. In packing mode an item is held from touch to release, and a
 * move that brings the finger over the bag packs it at once. Every move also checks whether all
 * items are packed, which brings the closing speech and the next button.
 */
#include "scenes/Scene911.h"

#include <string>

#include "core/ActionHandler.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/MapScene.h"
#include "platform/GoogleAnalyticsX.h"
#include "scenes/CareNodes.h"

using namespace engine;

namespace {
// A third value, 0, is set at the start and matches neither mode, so touches do nothing until the
// opening is over.
constexpr int kCallingMode = 3;
constexpr int kPackingMode = 4;

constexpr const char* kFont = "fonts/GROBOLD.ttf";

// The fixed part of an item, paired by index with its running state in `items`. `home` is where it
// lies and returns to, `slot` where it rests in the bag.
struct ItemLayout {
    const char* picture;
    const char* glow;
    int z;
    Vec2 home;  // fractions of the background
    Vec2 slot;
};
// Every z here lies between the purse back (1) and the purse front (6), so a packed item is drawn
// inside the bag.
constexpr ItemLayout kItems[] = {
    {"1_Scene911/PurseStuff/CapsAndSocks.png",
     "1_Scene911/PurseStuff/CapsAndSocksglow.png",
     3,
     {0.66f, 0.06f},
     {0.28f, 0.12f}},
    {"1_Scene911/PurseStuff/Clothes.png", "1_Scene911/PurseStuff/Clothesglow.png", 4, {0.6f, 0.58f}, {0.28f, 0.122f}},
    {"1_Scene911/PurseStuff/Feeder.png", "1_Scene911/PurseStuff/Feederglow.png", 5, {0.66f, 0.18f}, {0.2f, 0.16f}},
    {"1_Scene911/PurseStuff/Nappy.png", "1_Scene911/PurseStuff/Nappyglow.png", 4, {0.8f, 0.12f}, {0.33f, 0.1f}},
    {"1_Scene911/PurseStuff/Pacifier.png", "1_Scene911/PurseStuff/Pacifierglow.png", 5, {0.75f, 0.62f}, {0.36f, 0.12f}},
};

// Turns fractions into a point: (0.66, 0.06) of a 1000 by 600 size gives (660, 36).
Vec2 at(Size size, float fx, float fy) { return Vec2(fx * size.width, fy * size.height); }

// A node drawn with a zero scale cannot be hit; its inverse transform would not exist.
bool isShownAtSize(const Node* node) {
    // The determinant of the node's transform is zero when it squeezes the node flat, be it by its
    // own scale or that of a parent.
    const AffineTransform t = node->nodeToWorldTransform();
    return t.a * t.d - t.b * t.c != 0;
}
}  // namespace

Scene911* Scene911::create() { return createAutoreleased<Scene911>(); }

Scene* Scene911::scene() {
    Scene* scene = Scene::create();
    if (Scene911* layer = create()) scene->addChild(layer);
    return scene;
}

bool Scene911::init() {
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Scene 911 Screen");
    setTouchEnabled(true);
    mode = 0;
    justDropped = false;
    callMade = false;
    setBackground("1_Scene911/BG.png");
    m_backgroundSize = m_background->getContentSize();
    setContent();
    setNavButtons(false);
    if (m_nextButton) m_nextButton->setVisible(false);
    if (m_prevButton) m_prevButton->setVisible(false);
    showMenuHUD();
    return true;
}

// Homes and slots are worked out first because setSpritesPositions() reads them, and the opening
// runs last because it animates the bubble from the zero scale that setSpritesVisibilities() gives
// it.
void Scene911::setContent() {
    SoundManager::playGamePlayBackgroundMusic();
    for (std::size_t i = 0; i < kItemCount; ++i) {
        items[i].home = at(m_backgroundSize, kItems[i].home.x, kItems[i].home.y);
        items[i].slot = at(m_backgroundSize, kItems[i].slot.x, kItems[i].slot.y);
    }
    createSprites();
    setSpritesPositions();
    addSprites();
    setSpritesVisibilities();
    runOpening();
    phoneGrab = Grab::Grabbable;
    for (Item& item : items) item.grab = Grab::Grabbable;
}

void Scene911::createSprites() {
    const float scaleFactor = Director::shared().getContentScaleFactor();
    phone = Sprite::create("1_Scene911/mobilePhone.png");
    phoneScreen = Sprite::create("1_Scene911/Phone/phoneBg.png");
    // The phone screen, the bubble and the purse back hold other nodes and are used below without
    // a null check, so a missing picture is replaced by an empty sprite. The other sprites may
    // stay null and are tested at each use.
    if (!phoneScreen) phoneScreen = Sprite::create();
    callButton = Sprite::create("1_Scene911/Phone/buttonCall.png");
    signal = Sprite::create("1_Scene911/Phone/signalFrame1.png");
    const Size screen = phoneScreen->getContentSize();
    screenText =
        Label::create(" ", kFont, 27 / scaleFactor, Size(0.7f * screen.width, 0.2f * screen.height), HAlign::Left);
    screenText->setColor(Color3B(90, 255, 0));

    bubble = Sprite::create("1_Scene911/SpeechBubbles.png");
    if (!bubble) bubble = Sprite::create();
    const Size bubbleSize = bubble->getContentSize();
    const std::string opening = std::string("Oh my! Your brother is going to be born soon.") + "!";
    // The text keeps off the bubble's rounded sides: its box is narrower than the bubble.
    bubbleText = Label::create(opening, kFont, 30 / scaleFactor, Size(0.87f * bubbleSize.width, bubbleSize.height),
                               HAlign::Center, VAlign::Center);
    bubbleText->setColor(Color3B(0, 0, 0));
    bubbleText->setScale(0.8f);

    for (std::size_t i = 0; i < kItemCount; ++i) {
        items[i].sprite = Sprite::create(kItems[i].picture);
        items[i].glow = Sprite::create(kItems[i].glow);
    }
    purseFront = Sprite::create("1_Scene911/PurseFront.png");
    purseBack = Sprite::create("1_Scene911/PurseBack.png");
    if (!purseBack) purseBack = Sprite::create();
    const Size back = purseBack->getContentSize();
    // A fully transparent layer that only marks where a drop counts. It is half as high again as
    // the purse back, so an item is caught while still above the bag.
    bagZone = ColorLayer::create(Color4B(1, 22, 211, 0), back.width, 1.5f * back.height);
    pointer = Sprite::create("1_Scene911/pointer.png");
}

void Scene911::setSpritesPositions() {
    const Size bg = m_backgroundSize;
    if (phone) phone->setPosition(at(bg, 0.66f, 0.35f));
    phoneScreen->setPosition(at(bg, 0.65f, 0.57f));
    const Size screen = phoneScreen->getContentSize();
    if (callButton) callButton->setPosition(at(screen, 0.4f, 0.33f));
    if (signal) signal->setPosition(at(screen, 0.48f, 1.0f));
    screenText->setPosition(at(screen, 0.58f, 0.6f));

    const Size bubbleSize = bubble->getContentSize();
    bubble->setAnchorPoint(Vec2(0, 0));
    // With the anchor in the lower left corner the bubble grows out of that corner, and half its
    // size is taken off to centre it at full scale. A 400 by 200 bubble on a 1000 by 600
    // background goes to (330, 254), with its middle at (530, 354).
    bubble->setPosition(0.53f * bg.width - bubbleSize.width / 2, 0.59f * bg.height - bubbleSize.height / 2);
    bubbleText->setPosition(at(bubbleSize, 0.51f, 0.48f));

    for (Item& item : items) {
        if (!item.sprite) continue;
        item.sprite->setPosition(item.home);
        // The glow is a child of the item, so it is centred in the item's own coordinates and
        // follows it when dragged.
        if (item.glow) item.glow->setPosition(at(item.sprite->getContentSize(), 0.5f, 0.5f));
    }
    if (purseFront) purseFront->setPosition(at(bg, 0.28f, 0.1f));
    purseBack->setPosition(at(bg, 0.29f, 0.1f));
    bagZone->setPosition(-0.04f * purseBack->getContentSize().width, 0);
    if (pointer) {
        pointer->setPosition(at(bg, 0.28f, 0.27f));
        pointer->setRotation(-90);
    }
}

void Scene911::addSprites() {
    if (phone) m_background->addChild(phone, 1);
    m_background->addChild(phoneScreen, 8);
    if (callButton) phoneScreen->addChild(callButton, 4);
    if (signal) phoneScreen->addChild(signal);
    phoneScreen->addChild(screenText);
    m_background->addChild(bubble, 7);
    bubble->addChild(bubbleText);
    for (std::size_t i = 0; i < kItemCount; ++i) {
        if (!items[i].sprite) continue;
        m_background->addChild(items[i].sprite, kItems[i].z);
        if (items[i].glow) items[i].sprite->addChild(items[i].glow);
    }
    if (purseFront) m_background->addChild(purseFront, 6);
    m_background->addChild(purseBack, 1);
    purseBack->addChild(bagZone);
    if (pointer) {
        m_background->addChild(pointer, 4);
        // The pointer bobs a tenth of its height above and below its place. The action starts now,
        // while the pointer is still hidden, so showing it later is enough.
        const Vec2 p = pointer->getPosition();
        const float h = pointer->getContentSize().height;
        pointer->runAction(ActionHandler::getRepeatingUpDownAction(p.y + 0.1f * h, p.y - 0.1f * h, p.x));
    }
}

void Scene911::setSpritesVisibilities() {
    // The phone screen and the bubble are hidden by a zero scale, not by visibility, because
    // ScaleTo actions bring them in and out.
    phoneScreen->setScale(0);
    if (signal) signal->setVisible(false);
    bubble->setScale(0);
    for (Item& item : items) {
        if (item.glow) item.glow->setVisible(false);
    }
    bagZone->setVisible(false);
    if (pointer) pointer->setVisible(false);
}

// The bubble is full size after 2 s, changes its text at 4 s, starts to shrink at 6 s and hands
// over to calling mode at 7 s. The voice runs as a separate action on the scene, at 1.2 s, while
// the bubble is growing.
void Scene911::runOpening() {
    bubble->runAction(Sequence::create({
        DelayTime::create(1.0f),
        EaseBackOut::create(ScaleTo::create(1.0f, 1.0f)),
        DelayTime::create(2.0f),
        CallFunc::create([this] { showText(); }),
        DelayTime::create(2.0f),
        EaseBackIn::create(ScaleTo::create(1.0f, 0)),
        CallFunc::create([this] { startCallingMode(); }),
    }));
    runAction(Sequence::create(DelayTime::create(1.2f), CallFunc::create([] { SoundManager::playOhmYSound(); })));
}

void Scene911::showText() {
    // The shorter line needs another position to sit well in the bubble.
    bubbleText->setPosition(at(bubble->getContentSize(), 0.56f, 0.38f));
    bubbleText->setString("Call Daddy, hurry up!");
}

void Scene911::startCallingMode() {
    enableTouches();
    // Must come before the hint, which is chosen by mode.
    mode = kCallingMode;
    dummyToRunSequence();
}

// Starts the hint that fits the mode: the phone hops, or the items not yet packed pulse. It is
// called when a mode begins and again when a dropped item is back home, since picking that item up
// stopped its pulse.
void Scene911::dummyToRunSequence() {
    if (mode == kCallingMode) {
        if (!phone) return;
        const float height = 0.35f * phone->getContentSize().height;
        care::runHint(phone, ActionHandler::getRepeatingJumpByAction(0.5f, 0, 0, height, 1));
    } else if (mode == kPackingMode) {
        for (Item& item : items) {
            if (!item.sprite || item.inBag) continue;
            care::runHint(item.sprite, ActionHandler::getRepeatingScaleToAction(0.4f, 0.9f, 1.0f));
        }
    }
}

void Scene911::playSignalAnim() {
    if (!signal) return;
    Animation* animation = Animation::create(0.2f, 3);
    for (const char* frame : {"1_Scene911/Phone/signalFrame1.png", "1_Scene911/Phone/signalFrame2.png",
                              "1_Scene911/Phone/signalFrame3.png"}) {
        animation->addFrameWithFile(frame);
    }
    Animate* animate = Animate::create(animation);
    // If no animation could be made, the still signal stays on; as a child of the phone screen it
    // goes when the screen shrinks.
    signal->setVisible(true);
    if (!animate) return;
    signal->runAction(Sequence::create({animate, Hide::create()}));
}

void Scene911::startItemsMode() {
    // Touches stay off until the bubble has come and gone, 4 s in all; the last callback turns
    // them on again.
    setTouchEnabled(false);
    bubbleText->setScale(0.7f);
    bubbleText->setPosition(at(bubble->getContentSize(), 0.54f, 0.5f));
    bubbleText->setString("Good going! Now collect some things for Mommy.");
    bubble->runAction(Sequence::create({
        DelayTime::create(1.0f),
        EaseBackIn::create(ScaleTo::create(0.5f, 1.0f)),
        DelayTime::create(2.0f),
        EaseBackIn::create(ScaleTo::create(0.5f, 0)),
        CallFunc::create([this] { dummyToRunSequence(); }),
        CallFunc::create([this] { BaseScene::enableTouches(); }),
    }));
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([] { SoundManager::playGoodGoingSound(); })));
    // Set at once, long before the bubble's callbacks run, so that dummyToRunSequence() then picks
    // the items and not the phone.
    mode = kPackingMode;
    for (Item& item : items) {
        if (item.sprite) care::runHint(item.sprite, ActionHandler::getRepeatingScaleToAction(0.5f, 0.9f, 1.0f));
        if (!item.glow) continue;
        item.glow->setVisible(false);
        // Each round lasts 0.7 s: a short wait, one blink, then hidden. It runs on the glow
        // itself, so stopping the item's own actions does not end it; packItem() does.
        item.glow->runAction(
            RepeatForever::create(Sequence::create({DelayTime::create(0.2f), Blink::create(0.5f, 1), Hide::create()})));
    }
}

// Finds the item being dragged by its mark; null means that no drag is under way, which the touch
// handlers take as nothing to do.
Scene911::Item* Scene911::heldItem() {
    for (Item& item : items) {
        if (item.grab == Grab::Held) return &item;
    }
    return nullptr;
}

bool Scene911::isInBagZone(Vec2 point) const {
    const Rect zone = bagZone->boundingBox();
    // The zone's box is in the purse back's coordinates while touches are in the background's, so
    // its corner is taken through world space. With a 200 by 100 purse whose lower left corner is
    // at (190, 10) and a zone origin of (-8, 0), points from x 182 to 382 and y 10 to 160 count.
    // The size is taken over as it is, which holds as long as the purse is not scaled.
    const Vec2 origin = m_background->convertToNodeSpace(purseBack->convertToWorldSpace(zone.origin));
    return Rect(origin.x, origin.y, zone.size.width, zone.size.height).containsPoint(point);
}

void Scene911::onTouchesBegan(const TouchSet& touches) {
    if (touches.empty()) return;
    const Vec2 point = touchInBackground(touches);
    if (mode == kCallingMode) {
        if (phone && phoneGrab == Grab::Grabbable && phone->boundingBox().containsPoint(point)) {
            phoneScreen->runAction(ScaleTo::create(0.5f, 0.9f));
            phone->runAction(ScaleTo::create(0.5f, 0));
        }
        // The touch that opens the phone screen finds it still at scale 0, so the same touch
        // cannot also press the call button.
        if (callButton && !callMade && isShownAtSize(phoneScreen)) {
            // The button's box is measured inside the phone screen, so the touch is converted to
            // that space and not to the background's.
            const Vec2 onScreen = phoneScreen->convertTouchToNodeSpace(touches.front());
            if (callButton->boundingBox().containsPoint(onScreen)) {
                // Set before the 3 s call begins, so further taps during it cannot start a second
                // call.
                callMade = true;
                screenText->setString("Calling daddy...");
                phoneScreen->runAction(Sequence::create({
                    CallFunc::create([] { SoundManager::playFoneAnswerSound(); }),
                    DelayTime::create(3.0f),
                    Spawn::create(ScaleTo::create(0.5f, 0), RotateBy::create(0.5f, 360)),
                    CallFunc::create([this] { startItemsMode(); }),
                }));
                playSignalAnim();
            }
        }
    } else if (mode == kPackingMode) {
        // The release that ended the last packing drag never reached us (touches were off
        // while the item slid into the bag), so its mark is cleared here.
        justDropped = false;
        for (Item& item : items) {
            if (!item.sprite || item.grab != Grab::Grabbable || item.inBag) continue;
            if (!item.sprite->boundingBox().containsPoint(point)) continue;
            // Ends the pulse, or a slide home from an earlier drop, which would otherwise pull the
            // item away from the finger.
            item.sprite->stopAllActions();
            if (pointer) pointer->setVisible(true);
            item.grab = Grab::Held;
            // One touch takes one item: where pictures overlap, the first match in list order
            // wins.
            break;
        }
    }
}

// Moves an item from held to packed. `inBag` keeps it from being picked up or hinted again, and
// clearing the held mark makes further moves leave it alone.
void Scene911::packItem(Item& item) {
    SoundManager::playItemDropInBagEffect();
    item.grab = Grab::Grabbable;
    justDropped = true;
    item.inBag = true;
    if (item.glow) {
        item.glow->stopAllActions();
        item.glow->setVisible(false);
    }
    // Touches are off for the half second of the slide into the slot, and the callback at its end
    // turns them on again.
    setTouchEnabled(false);
    item.sprite->stopAllActions();
    item.sprite->runAction(
        Sequence::create(MoveTo::create(0.5f, item.slot), CallFunc::create([this] { BaseScene::enableTouches(); })));
    if (pointer) pointer->setVisible(false);
}

void Scene911::onTouchesMoved(const TouchSet& touches) {
    if (touches.empty()) return;
    const Vec2 point = touchInBackground(touches);
    if (Item* item = heldItem(); item && !item->inBag) {
        item->sprite->setPosition(point);
        // The finger's position decides, not the item's outline, and it does so during the move,
        // without waiting for a release.
        if (isInBagZone(point)) packItem(*item);
    }
    // Runs after the packing so that the move that packs the fifth item also starts the ending.
    showEndingText();
}

void Scene911::onTouchesEnded(const TouchSet& touches) {
    if (touches.empty()) return;
    touchInBackground(touches);
    if (Item* item = heldItem()) {
        // The mark is cleared whatever follows. An item let go short of the bag then takes 1 s to
        // slide home, and the hint restarts on arrival; if it is caught on the way, the slide and
        // its callback are both dropped.
        item->grab = Grab::Grabbable;
        if (pointer) pointer->setVisible(false);
        if (!justDropped && !item->inBag) {
            item->sprite->stopAllActions();
            item->sprite->runAction(
                Sequence::create(MoveTo::create(1.0f, item->home), CallFunc::create([this] { dummyToRunSequence(); })));
        }
    }
    justDropped = false;
}

void Scene911::showEndingText() {
    for (const Item& item : items) {
        if (!item.inBag) return;
    }
    // This runs on every move, so a next button that is already visible means the ending has begun
    // and must not start again.
    if (!m_nextButton || m_nextButton->isVisible()) return;
    bubbleText->setPosition(at(bubble->getContentSize(), 0.53f, 0.36f));
    bubbleText->setString("Thank you love, let's go!");
    bubble->runAction(Sequence::create({
        DelayTime::create(1.0f),
        EaseBackOut::create(ScaleTo::create(1.0f, 1.0f)),
        DelayTime::create(8.0f),
        EaseBackIn::create(ScaleTo::create(1.0f, 0)),
    }));
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([] { SoundManager::playThankYouLoveSound(); })));
    if (pointer) {
        pointer->stopAllActions();
        pointer->setVisible(false);
    }
    // The button does not wait for the speech, which takes 11 s from here to the end of the
    // bubble.
    showNextButton();
}

void Scene911::nextBtnPressed() {
    SoundManager::playButtonClick();
    replaceSceneWithFade(MapScene::scene());
}

// Builds a new scene, so the opening, the call and the packing all start over.
void Scene911::prevBtnPressed() { replaceSceneWithFade(Scene911::scene()); }

void Scene911::replayButtonCallback() {
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", "REPLAY");
    // The effects are stopped first so that a spoken line does not run on into the new scene; done
    // after the click, this would cut the click off as well.
    SoundManager::stopAlleffects();
    SoundManager::playButtonClick();
    prevBtnPressed();
}
