// The four catalogues of the pickers. Each call builds a new autoreleased array of eight
// new items, numbered "1" to "8" in array order.
#pragma once

#include "engine/base/Array.h"

class DataProvider {
public:
    static engine::Array* getFoodData();
    static engine::Array* getClothesData();
    static engine::Array* getGirlHairData();
    static engine::Array* getBoyHairData();
};
