// The pickers' catalogues: what each item is called and which pictures stand for it.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Array.h"
#include "items/BaseItem.h"
#include "items/DataProvider.h"
#include "items/Food.h"
#include "support/EngineFixture.h"

using Items = EngineFixture;

// Every item is checked for category and number, but names and pictures just for the fifth, which
// shows how the number enters the path.
TEST_F(Items, EachCatalogueHoldsEightItemsWithPicturesByNumber) {
    // Holding the builder as a function pointer lets one loop run the same checks on all four
    // catalogues.
    struct Case {
        engine::Array* (*build)();
        const char* category;
        const char* fifthName;
        const char* fifthGrid;
        const char* fifthInGame;
    };
    // The name does not follow the position: the fifth food is still called "Food1", and only its
    // pictures carry the 5.
    const Case cases[] = {
        {DataProvider::getFoodData, "Food", "Food1", "1_FoodScene/Bubble/BubbleFood/5.png",
         "1_FoodScene/Grid/GridItems/5.png"},
        {DataProvider::getClothesData, "Dress", "Dress", "4_DressupScene/Dressup/GridItems/Clothes/5.png",
         "4_DressupScene/Dressup/Clothes/5.png"},
        {DataProvider::getGirlHairData, "HairGirl", "HairGirl", "4_DressupScene/Dressup/GridItems/GirlHair/5.png",
         "4_DressupScene/Dressup/GirlHair/5.png"},
        {DataProvider::getBoyHairData, "HairBoy", "HairBoy", "4_DressupScene/Dressup/GridItems/BoyHair/5.png",
         "4_DressupScene/Dressup/BoyHair/5.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        engine::Array* items = c.build();
        // Asserted, not expected, because the fetch of index 4 below relies on the size.
        ASSERT_EQ(items->count(), 8u);
        for (std::size_t i = 0; i < items->count(); ++i) {
            auto* item = items->at<BaseItem>(i);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->category->text(), c.category);
            // Numbers start at one and are kept as text, so index 0 has "1" and index 7 has "8".
            EXPECT_EQ(item->itemId->text(), std::to_string(i + 1));
        }
        auto* fifth = items->at<BaseItem>(4);
        EXPECT_EQ(fifth->name->text(), c.fifthName);
        EXPECT_EQ(fifth->getGridImageName()->text(), c.fifthGrid);
        EXPECT_EQ(fifth->getInGameImageName()->text(), c.fifthInGame);
    }
}

// Two calls must give different objects, so a caller may change its items without touching another
// catalogue.
TEST_F(Items, CataloguesAreBuiltAnewAndReleasedWithTheirArray) {
    engine::Array* first = DataProvider::getFoodData();
    engine::Array* second = DataProvider::getFoodData();
    EXPECT_NE(first->objectAtIndex(0), second->objectAtIndex(0));
    frames(1);  // both arrays were autoreleased: items and their strings go with them
    // A static cache or a reference too many on any item or string would leave this count above
    // the one taken at the start.
    EXPECT_EQ(engine::Object::liveCount(), liveAtStart_);
}

// A missing text makes the factory return null instead of a half-filled item, so callers can test
// the result.
TEST_F(Items, BaseKindHasNoPicturesAndFactoryRefusesMissingText) {
    EXPECT_EQ(BaseItem::create()->getGridImageName()->text(), "");
    EXPECT_EQ(Food::create("Food1", nullptr, "1"), nullptr);
}
