/*
 * Pairs entries_, which holds keys and values in insertion order, with index_, which maps each key
 * to its position there. Changes must keep the two in step, and entries_ owns one reference to
 * each value.
 */
#include "engine/base/Dictionary.h"

namespace engine {

Dictionary* Dictionary::create() { return createAutoreleased<Dictionary>(); }

Dictionary::~Dictionary() { removeAllObjects(); }

Object* Dictionary::objectForKey(const std::string& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].value;
}

void Dictionary::setObject(Object* object, const std::string& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    // Retained before the old value is released, so setting the object already stored under the
    // key cannot destroy it.
    object->retain();
    const auto [it, added] = index_.emplace(key, entries_.size());
    if (added) {
        entries_.push_back({key, object});
        return;
    }
    Object* old = entries_[it->second].value;
    entries_[it->second].value = object;
    old->release();
}

void Dictionary::removeObjectForKey(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return;
    const std::size_t at = found->second;
    Object* old = entries_[at].value;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    index_.erase(found);
    // Erasing moves later entries down by one: with positions 0, 1 and 2, removing 1 turns 2 into
    // 1.
    for (auto& [k, position] : index_)
        if (position > at) --position;
    // Released last, so a destructor that calls back in sees entries_ and index_ agreeing again.
    old->release();
}

void Dictionary::removeAllObjects() {
    std::vector<Entry> old;
    old.swap(entries_);
    index_.clear();
    for (Entry& e : old) e.value->release();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& e : entries_) keys.push_back(e.key);
    return keys;
}

}  // namespace engine
