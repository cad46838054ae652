/*
 * Builds and holds the record of one promoted game: a priority and six strings. The long create()
 * gets an empty record from the short one and fills it through the setters. The getters hand out
 * the holders' raw pointers without giving up the record's hold on the strings.
 */
#include "crosspromo/CrossPromo.h"

namespace {
// Replaces a null text with an empty engine::String, so the long create() can take null for any of
// its texts.
engine::String* textOrEmpty(const char* text) { return engine::String::create(text ? text : ""); }
}  // namespace

// Returns null before any setter runs when no record could be made. The record is autoreleased, so
// a caller that keeps it must retain it.
CrossPromo* CrossPromo::create(int priority, const char* name, const char* imageUrl, const char* localImagePath,
                               const char* marketUrl, const char* gameImplementationKey, const char* packageName) {
    CrossPromo* record = create();
    if (!record) return nullptr;
    record->setPriority(priority);
    record->setName(textOrEmpty(name));
    record->setImageUrl(textOrEmpty(imageUrl));
    record->setLocalImagePath(textOrEmpty(localImagePath));
    record->setMarketUrl(textOrEmpty(marketUrl));
    record->setGameImplementationKey(textOrEmpty(gameImplementationKey));
    record->setPackageName(textOrEmpty(packageName));
    return record;
}

CrossPromo* CrossPromo::create() { return engine::createAutoreleased<CrossPromo>(); }

CrossPromo::~CrossPromo() = default;

bool CrossPromo::init() { return true; }

int CrossPromo::getPriority() const { return priority_; }
void CrossPromo::setPriority(int priority) { priority_ = priority; }
engine::String* CrossPromo::getName() const { return name_.get(); }
// Unlike the long create(), the string setters replace nothing: a null pointer goes into the
// holder as it is, so readers check for null.
void CrossPromo::setName(engine::String* name) { name_.reset(name); }
engine::String* CrossPromo::getImageUrl() const { return imageUrl_.get(); }
void CrossPromo::setImageUrl(engine::String* imageUrl) { imageUrl_.reset(imageUrl); }
engine::String* CrossPromo::getLocalImagePath() const { return localImagePath_.get(); }
void CrossPromo::setLocalImagePath(engine::String* localImagePath) { localImagePath_.reset(localImagePath); }
engine::String* CrossPromo::getMarketUrl() const { return marketUrl_.get(); }
void CrossPromo::setMarketUrl(engine::String* marketUrl) { marketUrl_.reset(marketUrl); }
engine::String* CrossPromo::getGameImplementationKey() const { return gameImplementationKey_.get(); }
void CrossPromo::setGameImplementationKey(engine::String* gameImplementationKey) {
    gameImplementationKey_.reset(gameImplementationKey);
}
engine::String* CrossPromo::getPackageName() const { return packageName_.get(); }
void CrossPromo::setPackageName(engine::String* packageName) { packageName_.reset(packageName); }
