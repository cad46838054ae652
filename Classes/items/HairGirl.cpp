#include "items/HairGirl.h"

HairGirl* HairGirl::create() { return engine::createAutoreleased<HairGirl>(); }

HairGirl* HairGirl::create(const char* itemName, const char* itemCategory, const char* number) {
    return createItem<HairGirl>(itemName, itemCategory, number);
}

engine::String* HairGirl::getGridImageName() {
    return pictureFromPattern("4_DressupScene/Dressup/GridItems/GirlHair/%s.png");
}

engine::String* HairGirl::getInGameImageName() { return pictureFromPattern("4_DressupScene/Dressup/GirlHair/%s.png"); }
