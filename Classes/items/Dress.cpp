#include "items/Dress.h"

Dress* Dress::create() { return engine::createAutoreleased<Dress>(); }

Dress* Dress::create(const char* itemName, const char* itemCategory, const char* number) {
    return createItem<Dress>(itemName, itemCategory, number);
}

engine::String* Dress::getGridImageName() {
    return pictureFromPattern("4_DressupScene/Dressup/GridItems/Clothes/%s.png");
}

engine::String* Dress::getInGameImageName() { return pictureFromPattern("4_DressupScene/Dressup/Clothes/%s.png"); }
