#include "engine/base/Dictionary.h"

namespace engine {

Dictionary* Dictionary::create() { return createAutoreleased<Dictionary>(); }

Dictionary::~Dictionary() { removeAllObjects(); }

Object* Dictionary::objectForKey(const std::string& key) const {
    for (const Entry& e : entries_)
        if (e.key == key) return e.value;
    return nullptr;
}

void Dictionary::setObject(Object* object, const std::string& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    object->retain();
    for (Entry& e : entries_) {
        if (e.key == key) {
            Object* old = e.value;
            e.value = object;
            old->release();
            return;
        }
    }
    entries_.push_back({key, object});
}

void Dictionary::removeObjectForKey(const std::string& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->key == key) {
            Object* old = it->value;
            entries_.erase(it);
            old->release();
            return;
        }
    }
}

void Dictionary::removeAllObjects() {
    std::vector<Entry> old;
    old.swap(entries_);
    for (Entry& e : old) e.value->release();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& e : entries_) keys.push_back(e.key);
    return keys;
}

}  // namespace engine
