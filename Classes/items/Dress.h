// A dress for the baby.
#pragma once

#include "items/BaseItem.h"

class Dress : public BaseItem {
public:
    static Dress* create();
    static Dress* create(const char* itemName, const char* itemCategory, const char* number);
    engine::String* getInGameImageName() override;
    engine::String* getGridImageName() override;
};
