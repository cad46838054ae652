// An ordered list of engine objects; retains what it holds.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class Array : public Object {
public:
    static Array* create();
    bool init() { return true; }
    ~Array() override;

    std::size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // Null when the index is out of range.
    Object* objectAtIndex(std::size_t index) const;
    template <class T>
    T* at(std::size_t index) const {
        return dynamic_cast<T*>(objectAtIndex(index));
    }
    Object* lastObject() const { return items_.empty() ? nullptr : items_.back(); }
    void addObject(Object* object);
    // Room for `count` objects, so adding that many allocates once.
    void reserve(std::size_t count) { items_.reserve(count); }
    void removeAllObjects();
    bool containsObject(const Object* object) const;
    // Position of the first occurrence, or count() when absent.
    std::size_t indexOfObject(const Object* object) const;
    void exchangeObjectsAtIndices(std::size_t i, std::size_t j);

    const std::vector<Object*>& items() const { return items_; }
    std::vector<Object*>::const_iterator begin() const { return items_.begin(); }
    std::vector<Object*>::const_iterator end() const { return items_.end(); }

private:
    std::vector<Object*> items_;
};

}  // namespace engine
