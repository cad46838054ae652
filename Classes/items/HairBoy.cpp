#include "items/HairBoy.h"

HairBoy* HairBoy::create() { return engine::createAutoreleased<HairBoy>(); }

HairBoy* HairBoy::create(const char* itemName, const char* itemCategory, const char* number) {
    return createItem<HairBoy>(itemName, itemCategory, number);
}

engine::String* HairBoy::getGridImageName() {
    return pictureFromPattern("4_DressupScene/Dressup/GridItems/BoyHair/%s.png");
}

engine::String* HairBoy::getInGameImageName() { return pictureFromPattern("4_DressupScene/Dressup/BoyHair/%s.png"); }
