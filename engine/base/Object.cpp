#include "engine/base/Object.h"

#include <atomic>
#include <cassert>

namespace engine {

namespace {
std::atomic<long> g_live{0};
}

Object::Object() { g_live.fetch_add(1, std::memory_order_relaxed); }

Object::~Object() { g_live.fetch_sub(1, std::memory_order_relaxed); }

void Object::retain() {
    assert(references_ > 0 && "retain of a dead object");
    ++references_;
}

void Object::release() {
    assert(references_ > 0 && "release of a dead object");
    if (--references_ == 0) delete this;
}

Object* Object::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

long Object::liveCount() { return g_live.load(std::memory_order_relaxed); }

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Object* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others: loop until empty.
    std::vector<Object*> batch;
    while (!objects_.empty()) {
        batch.swap(objects_);
        for (Object* object : batch) object->release();
        batch.clear();
    }
    // The emptied list keeps its room for the next frame's objects.
    if (batch.capacity() > objects_.capacity()) batch.swap(objects_);
}

}  // namespace engine
