#include "items/BaseItem.h"

BaseItem* BaseItem::create() { return engine::createAutoreleased<BaseItem>(); }

BaseItem::~BaseItem() = default;

bool BaseItem::init() { return true; }

engine::String* BaseItem::getInGameImageName() { return engine::String::create(""); }

engine::String* BaseItem::getGridImageName() { return engine::String::create(""); }

bool BaseItem::setFields(const char* itemName, const char* itemCategory, const char* number) {
    if (!itemName || !itemCategory || !number) return false;
    name.reset(engine::String::create(itemName));
    category.reset(engine::String::create(itemCategory));
    itemId.reset(engine::String::create(number));
    return true;
}

engine::String* BaseItem::pictureFromPattern(const char* pattern) const {
    std::string text(pattern);
    const std::string number = itemId ? itemId->text() : std::string();
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, number);
    return engine::String::create(text);
}
