// A food for the mother.
// The picker buttons come from "Bubble/BubbleFood" and the scene's picture from
// "Grid/GridItems": the resources are laid out that way round.
#pragma once

#include "items/BaseItem.h"

class Food : public BaseItem {
public:
    static Food* create();
    static Food* create(const char* itemName, const char* itemCategory, const char* number);
    engine::String* getInGameImageName() override;
    engine::String* getGridImageName() override;
};
