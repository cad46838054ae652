/*
 * Keeps one list of observers, in the order they were added, and calls those whose name matches a
 * post. Entries are shared between the list and the snapshot each running post() holds, and the
 * removed flag is how a removal reaches such a snapshot.
 */
#include "engine/services/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

// Duplicates are kept: a target added twice under one name is called twice per post.
void NotificationCenter::addObserver(Object* target, const std::string& name, Callback callback) {
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(Object* target) {
    for (auto& o : observers_) {
        // Flagged as well as erased: a post under way may still hold this entry and must skip it.
        if (o->target == target) o->removed = true;
    }
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const auto& o) { return o->removed; }),
                     observers_.end());
}

void NotificationCenter::removeObserver(Object* target, const std::string& name) {
    for (auto& o : observers_) {
        if (o->target == target && o->name == name) o->removed = true;
    }
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const auto& o) { return o->removed; }),
                     observers_.end());
}

void NotificationCenter::post(const std::string& name, Object* object) {
    // A snapshot of shared entries: a callback may change the list while we walk it.
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& o : observers_) {
        if (o->name == name) snapshot.push_back(o);
    }
    // The snapshot also keeps a callback alive while it runs, even if it removes its own observer.
    for (const auto& o : snapshot) {
        if (o->removed) continue;
        o->callback(object);
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(), [&](const auto& o) { return o->name == name; }));
}

}  // namespace engine
