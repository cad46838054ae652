// Reference-counted root of every engine object, and the autorelease pool that the
// director drains at the end of each frame.
//
// Ownership rules: `new` gives a count of one owned by the caller; `create()` factories
// call autorelease() so the object lives until the end of the frame unless someone
// retains it. A container or parent that keeps an object retains it and releases it when
// it lets go. liveCount() is the number of objects alive, for leak checks in tests.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain();
    void release();
    // Hands one reference to the current autorelease pool; returns this.
    Object* autorelease();
    unsigned referenceCount() const { return references_; }

    // Objects constructed and not yet destroyed, across the process.
    static long liveCount();

private:
    unsigned references_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& shared();
    void add(Object* object);
    // Releases every object handed over so far (objects autoreleased while draining
    // are released too).
    void drain();
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Object*> objects_;
};

// The create() pattern: construct, run init(args...), autorelease; null when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// A retaining pointer for C++ owners of engine objects (members, locals that must
// outlive the frame). Never adopts: it retains what it is given.
template <class T>
class Retained {
public:
    Retained() = default;
    Retained(T* object) : object_(object) {  // NOLINT(google-explicit-constructor)
        if (object_) object_->retain();
    }
    Retained(const Retained& other) : Retained(other.object_) {}
    Retained(Retained&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    Retained& operator=(Retained other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Retained() {
        if (object_) object_->release();
    }
    void reset(T* object = nullptr) { *this = Retained(object); }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

}  // namespace engine
