/*
 * Makes an autoreleased layer that takes touches one by one from the moment it is initialised.
 */
#include "ads/VandoHouseAdsBGX.h"

VandoHouseAdsBGX* VandoHouseAdsBGX::create() {
    auto* layer = new VandoHouseAdsBGX();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool VandoHouseAdsBGX::init() {
    if (!ColorLayer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// Claiming the touch here is what lets swallowing keep it from later handlers.
bool VandoHouseAdsBGX::onTouchBegan(engine::Touch*) { return true; }
