// A map from text keys to engine objects; retains what it holds and remembers the order
// in which keys were first set (so walks over it are repeatable).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class Array;

class Dictionary : public Object {
public:
    static Dictionary* create();
    bool init() { return true; }
    ~Dictionary() override;

    std::size_t count() const { return entries_.size(); }
    // Null when absent.
    Object* objectForKey(const std::string& key) const;
    template <class T>
    T* get(const std::string& key) const {
        return dynamic_cast<T*>(objectForKey(key));
    }
    // Replaces an existing value in place (its position stays); null removes the key.
    void setObject(Object* object, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    std::vector<std::string> allKeys() const;

private:
    struct Entry {
        std::string key;
        Object* value;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
