#include "items/Food.h"

Food* Food::create() { return engine::createAutoreleased<Food>(); }

Food* Food::create(const char* itemName, const char* itemCategory, const char* number) {
    return createItem<Food>(itemName, itemCategory, number);
}

engine::String* Food::getGridImageName() { return pictureFromPattern("1_FoodScene/Bubble/BubbleFood/%s.png"); }

engine::String* Food::getInGameImageName() { return pictureFromPattern("1_FoodScene/Grid/GridItems/%s.png"); }
