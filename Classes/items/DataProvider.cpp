#include "items/DataProvider.h"

#include <string>

#include "items/Dress.h"
#include "items/Food.h"
#include "items/HairBoy.h"
#include "items/HairGirl.h"

namespace {
constexpr int kItemsPerCatalogue = 8;

// `nameOf(i)` gives the name of item i (1-based).
template <class Item, class NameOf>
engine::Array* catalogue(const char* category, NameOf nameOf) {
    engine::Array* items = engine::Array::create();
    for (int i = 1; i <= kItemsPerCatalogue; ++i) {
        const std::string number = std::to_string(i);
        items->addObject(Item::create(nameOf(i).c_str(), category, number.c_str()));
    }
    return items;
}
}  // namespace

engine::Array* DataProvider::getFoodData() {
    // Foods 5 to 8 repeat the names of 1 to 4; their pictures follow the number.
    return catalogue<Food>("Food", [](int i) { return "Food" + std::to_string((i - 1) % 4 + 1); });
}

engine::Array* DataProvider::getClothesData() {
    return catalogue<Dress>("Dress", [](int) { return std::string("Dress"); });
}

engine::Array* DataProvider::getGirlHairData() {
    return catalogue<HairGirl>("HairGirl", [](int) { return std::string("HairGirl"); });
}

engine::Array* DataProvider::getBoyHairData() {
    return catalogue<HairBoy>("HairBoy", [](int) { return std::string("HairBoy"); });
}
