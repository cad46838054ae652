#include "engine/input/KeypadDispatcher.h"

#include "engine/base/Object.h"

namespace engine {

KeypadDispatcher& KeypadDispatcher::shared() {
    static KeypadDispatcher dispatcher;
    return dispatcher;
}

void KeypadDispatcher::addHandler(KeypadHandler* handler, Object* owner) {
    if (hasHandler(handler)) return;
    if (owner) owner->retain();
    handlers_.push_back({handler, owner});
}

void KeypadDispatcher::removeHandler(const KeypadHandler* handler) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
        if (it->handler == handler) {
            Object* owner = it->owner;
            handlers_.erase(it);
            if (owner) owner->autorelease();
            return;
        }
    }
}

bool KeypadDispatcher::hasHandler(const KeypadHandler* handler) const {
    for (const Entry& e : handlers_)
        if (e.handler == handler) return true;
    return false;
}

void KeypadDispatcher::removeAllHandlers() {
    std::vector<Entry> old;
    old.swap(handlers_);
    for (Entry& e : old)
        if (e.owner) e.owner->autorelease();
}

void KeypadDispatcher::dispatch(Key key) {
    const std::vector<Entry> snapshot = handlers_;
    for (const Entry& e : snapshot) {
        if (!hasHandler(e.handler)) continue;
        if (e.owner) e.owner->retain();
        if (key == Key::Back) e.handler->keyBackClicked();
        else e.handler->keyMenuClicked();
        if (e.owner) e.owner->release();
    }
}

}  // namespace engine
