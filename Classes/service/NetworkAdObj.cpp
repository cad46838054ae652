/*
 * Plain storage for one ad-network entry, filled in one step by the four-argument factory or later
 * through the setters.
 */
#include "service/NetworkAdObj.h"

NetworkAdObj* NetworkAdObj::create() { return engine::createAutoreleased<NetworkAdObj>(); }

NetworkAdObj* NetworkAdObj::create(const char* name, int id, int priority, const char* type) {
    NetworkAdObj* entry = create();
    if (!entry) return nullptr;
    entry->setAdName(name);
    entry->setAdID(id);
    entry->setAdPriority(priority);
    entry->setAdType(type);
    return entry;
}

bool NetworkAdObj::init() { return true; }

const char* NetworkAdObj::getAdName() const { return name_.c_str(); }
// A null name becomes an empty text, since a std::string must not be assigned a null pointer.
// Pointers from the getter last only until the next change.
void NetworkAdObj::setAdName(const char* name) { name_ = name ? name : ""; }
int NetworkAdObj::getAdID() const { return id_; }
void NetworkAdObj::setAdID(int id) { id_ = id; }
int NetworkAdObj::getAdPriority() const { return priority_; }
void NetworkAdObj::setAdPriority(int priority) { priority_ = priority; }
const char* NetworkAdObj::getAdType() const { return type_.c_str(); }
void NetworkAdObj::setAdType(const char* type) { type_ = type ? type : ""; }
