// A girl's hair style.
#pragma once

#include "items/BaseItem.h"

class HairGirl : public BaseItem {
public:
    static HairGirl* create();
    static HairGirl* create(const char* itemName, const char* itemCategory, const char* number);
    engine::String* getInGameImageName() override;
    engine::String* getGridImageName() override;
};
