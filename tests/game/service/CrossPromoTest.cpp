// The promoted-game record and the ad-network entry as the lists and the ad service use them.
#include <gtest/gtest.h>

#include "engine/base/Object.h"
#include "service/CrossPromo.h"
#include "service/NetworkAdObj.h"

namespace {
// Empties the autorelease pool, so that objects nothing else retains are released here and not at
// some later point.
void drain() { engine::AutoreleasePool::shared().drain(); }
}  // namespace

TEST(CrossPromoRecord, EmptyTextsGiveSixEmptyStringsAndNullTextsToo) {
    CrossPromo* fromEmpty = CrossPromo::create(3, "", "", "", "", "", "");
    CrossPromo* fromNull = CrossPromo::create(4, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (CrossPromo* record : {fromEmpty, fromNull}) {
        for (engine::String* text :
             {record->getName(), record->getImageUrl(), record->getLocalImagePath(), record->getMarketUrl(),
              record->getGameImplementationKey(), record->getPackageName()}) {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text(), "");
        }
    }
    EXPECT_EQ(fromEmpty->getPriority(), 3);
    // The form without arguments sets no texts, so getName() is null here, while the form with six
    // texts turns even null arguments into empty strings.
    CrossPromo* empty = CrossPromo::create();
    EXPECT_EQ(empty->getPriority(), 0);
    EXPECT_EQ(empty->getName(), nullptr);
    drain();
}

TEST(CrossPromoRecord, KeepsWhatASetterHandsItAndLetsGoOfTheOldValue) {
    const long before = engine::Object::liveCount();
    {
        engine::Retained<CrossPromo> record(CrossPromo::create(1, "Old", "u", "p", "m", "k", "pkg"));
        record->setName(engine::String::create("New"));
        drain();  // the autoreleased "New" and the replaced "Old" would die here if not kept
        ASSERT_NE(record->getName(), nullptr);
        EXPECT_EQ(record->getName()->text(), "New");
        EXPECT_EQ(record->getPackageName()->text(), "pkg");
        // Seven objects are the record and its six strings, with "New" in the place of "Old". A
        // leaked "Old" would make eight.
        EXPECT_EQ(engine::Object::liveCount(), before + 7);
    }
    // The Retained let go of the record at the end of the block. The drain releases what the pool
    // may still hold, so that the count can return to its start.
    drain();
    EXPECT_EQ(engine::Object::liveCount(), before);
}

TEST(NetworkAdEntry, KeepsItsOwnCopiesOfTheTexts) {
    std::string name = "ADMOB";
    std::string type = "Banner";
    NetworkAdObj* entry = NetworkAdObj::create(name.c_str(), 2, 7, type.c_str());
    // Overwrites the text behind the pointers passed to create(), so an entry that had kept the
    // pointers would no longer read ADMOB.
    name = "CHANGED";
    type = "CHANGED";
    EXPECT_STREQ(entry->getAdName(), "ADMOB");
    EXPECT_STREQ(entry->getAdType(), "Banner");
    EXPECT_EQ(entry->getAdID(), 2);
    EXPECT_EQ(entry->getAdPriority(), 7);
    NetworkAdObj* empty = NetworkAdObj::create(nullptr, 0, 0, nullptr);
    EXPECT_STREQ(empty->getAdName(), "");
    drain();
}
