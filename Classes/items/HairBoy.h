// A boy's hair style.
#pragma once

#include "items/BaseItem.h"

class HairBoy : public BaseItem {
public:
    static HairBoy* create();
    static HairBoy* create(const char* itemName, const char* itemCategory, const char* number);
    engine::String* getInGameImageName() override;
    engine::String* getGridImageName() override;
};
