// One ad-network entry of one placement in the game service's configuration: the
// network's configuration name, its index in the placement's list, its rank and its ad
// type ("Interstitial", "Banner" or "Video"). The record keeps its own copies of the texts.
#pragma once

#include <string>

#include "engine/base/Object.h"

class NetworkAdObj : public engine::Object {
public:
    static NetworkAdObj* create();
    static NetworkAdObj* create(const char* name, int id, int priority, const char* type);

    virtual const char* getAdName() const;
    virtual void setAdName(const char* name);
    virtual int getAdID() const;
    virtual void setAdID(int id);
    virtual int getAdPriority() const;
    virtual void setAdPriority(int priority);
    virtual const char* getAdType() const;
    virtual void setAdType(const char* type);

    bool init();

private:
    std::string name_;
    int id_ = 0;
    int priority_ = 0;
    std::string type_;
};
