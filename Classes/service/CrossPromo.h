// One of the maker's other games as the cross-promotion screens show it: priority, title,
// icon address and local icon file, store link, service key and Android package.
//
// The record owns the strings it holds: the factory and every setter retain the new
// string and let go of the one it replaces, so a caller may hand over an autoreleased
// string and forget it.
#pragma once

#include "engine/base/Object.h"
#include "engine/base/Value.h"

class CrossPromo : public engine::Object {
public:
    // A record with six strings made from the given texts (a null text counts as empty).
    static CrossPromo* create(int priority, const char* name, const char* imageUrl, const char* localImagePath,
                              const char* marketUrl, const char* gameImplementationKey, const char* packageName);
    // An empty record: priority 0, no strings.
    static CrossPromo* create();

    ~CrossPromo() override;

    virtual int getPriority() const;
    virtual void setPriority(int priority);
    virtual engine::String* getName() const;
    virtual void setName(engine::String* name);
    virtual engine::String* getImageUrl() const;
    virtual void setImageUrl(engine::String* imageUrl);
    virtual engine::String* getLocalImagePath() const;
    virtual void setLocalImagePath(engine::String* localImagePath);
    virtual engine::String* getMarketUrl() const;
    virtual void setMarketUrl(engine::String* marketUrl);
    virtual engine::String* getGameImplementationKey() const;
    virtual void setGameImplementationKey(engine::String* gameImplementationKey);
    virtual engine::String* getPackageName() const;
    virtual void setPackageName(engine::String* packageName);
    virtual bool init();

private:
    int priority_ = 0;
    engine::Retained<engine::String> name_;
    engine::Retained<engine::String> imageUrl_;
    engine::Retained<engine::String> localImagePath_;
    engine::Retained<engine::String> marketUrl_;
    engine::Retained<engine::String> gameImplementationKey_;
    engine::Retained<engine::String> packageName_;
};
