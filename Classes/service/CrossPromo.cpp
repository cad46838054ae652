/*
 * Builds the record of one promoted game and gives access to its priority and six texts. The long
 * factory gets a bare record from the short one, then fills each slot with a string of its own,
 * while the setters share the string the caller passes.
 */
#include "service/CrossPromo.h"

namespace {
// The record is the text's only owner from the start: no trip through the autorelease
// pool for each of the six (a document lists thousands of games).
void setText(engine::Retained<engine::String>& slot, const char* text) {
    auto* value = new engine::String();
    value->init(text ? text : "");
    slot.reset(value);
    // Gives up the reference that came with new; before the reset it would free the string while
    // the slot still needed it.
    value->release();
}
}  // namespace

CrossPromo* CrossPromo::create(int priority, const char* name, const char* imageUrl, const char* localImagePath,
                               const char* marketUrl, const char* gameImplementationKey, const char* packageName) {
    // The record comes back autoreleased, so a caller that keeps it must retain it, as the parser
    // does by adding it to its list.
    CrossPromo* record = create();
    if (!record) return nullptr;
    record->priority_ = priority;
    setText(record->name_, name);
    setText(record->imageUrl_, imageUrl);
    // Empty when the game's name cannot be a file name: "a/b" gets no local picture.
    setText(record->localImagePath_, localImagePath);
    setText(record->marketUrl_, marketUrl);
    setText(record->gameImplementationKey_, gameImplementationKey);
    setText(record->packageName_, packageName);
    return record;
}

CrossPromo* CrossPromo::create() { return engine::createAutoreleased<CrossPromo>(); }

CrossPromo::~CrossPromo() = default;

bool CrossPromo::init() { return true; }

// The parser sorts by this in ascending order: 5, 0, 2 become 0, 2, 5, and equal values keep the
// document's order.
int CrossPromo::getPriority() const { return priority_; }
void CrossPromo::setPriority(int priority) { priority_ = priority; }
// The pointer is borrowed and may dangle once the name is replaced or the record dies; it is null
// on a bare record until a name is set.
engine::String* CrossPromo::getName() const { return name_.get(); }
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
