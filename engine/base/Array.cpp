/*
 * Keeps raw pointers in a vector and counts references by hand: one retain for each slot filled
 * and one release for each slot emptied, so an object added twice is held twice.
 */
#include "engine/base/Array.h"

#include <algorithm>
#include <utility>

namespace engine {

Array* Array::create() { return createAutoreleased<Array>(); }

Array::~Array() { removeAllObjects(); }

Object* Array::objectAtIndex(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }

void Array::addObject(Object* object) {
    if (!object) return;
    object->retain();
    items_.push_back(object);
}

void Array::removeAllObjects() {
    std::vector<Object*> old;
    // Emptied before the releases, so a destructor that reaches back into this array finds it
    // empty rather than full of dying objects.
    old.swap(items_);
    for (Object* object : old) object->release();
}

bool Array::containsObject(const Object* object) const { return indexOfObject(object) < items_.size(); }

std::size_t Array::indexOfObject(const Object* object) const {
    auto it = std::find(items_.begin(), items_.end(), object);
    return static_cast<std::size_t>(it - items_.begin());
}

void Array::exchangeObjectsAtIndices(std::size_t i, std::size_t j) {
    if (i < items_.size() && j < items_.size()) std::swap(items_[i], items_[j]);
}

}  // namespace engine
