// A selectable item of the pickers: a name, a category and its number in its catalogue,
// and the pictures that stand for it in the picker and in the scene. Immutable once built.
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/base/Value.h"

class BaseItem : public engine::Object {
public:
    static BaseItem* create();
    ~BaseItem() override;

    virtual bool init();
    // New autoreleased strings; empty for the base kind.
    virtual engine::String* getInGameImageName();
    virtual engine::String* getGridImageName();

    engine::Retained<engine::String> name;
    engine::Retained<engine::String> category;
    engine::Retained<engine::String> itemId;

protected:
    // Stores the three texts (retained); false when any is null.
    bool setFields(const char* itemName, const char* itemCategory, const char* number);
    // `pattern` with the item's number in place of its "%s".
    engine::String* pictureFromPattern(const char* pattern) const;

    // Builds a T through its create() and fills it; null when either step fails.
    template <class T>
    static T* createItem(const char* itemName, const char* itemCategory, const char* number) {
        T* item = T::create();
        if (!item || !item->setFields(itemName, itemCategory, number)) return nullptr;
        return item;
    }
};
