#include "engine/input/TouchDispatcher.h"

#include <algorithm>

namespace engine {

TouchDispatcher& TouchDispatcher::shared() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

void TouchDispatcher::insert(Handler handler) {
    const void* key =
        handler.targeted ? static_cast<const void*>(handler.targeted) : static_cast<const void*>(handler.standard);
    if (hasHandler(key)) return;
    handler.serial = nextSerial_++;
    if (handler.owner) handler.owner->retain();
    auto pos = std::find_if(handlers_.begin(), handlers_.end(),
                            [&](const Handler& h) { return h.priority >= handler.priority; });
    handlers_.insert(pos, std::move(handler));
}

void TouchDispatcher::addTargetedHandler(TargetedTouchHandler* handler, Object* owner, int priority, bool swallows) {
    Handler h;
    h.targeted = handler;
    h.owner = owner;
    h.priority = priority;
    h.swallows = swallows;
    insert(std::move(h));
}

void TouchDispatcher::addStandardHandler(StandardTouchHandler* handler, Object* owner, int priority) {
    Handler h;
    h.standard = handler;
    h.owner = owner;
    h.priority = priority;
    insert(std::move(h));
}

void TouchDispatcher::removeHandler(const void* handler) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
        if (it->targeted == handler || it->standard == handler) {
            Object* owner = it->owner;
            handlers_.erase(it);
            if (owner) owner->autorelease();  // may be inside its own callback
            return;
        }
    }
}

void TouchDispatcher::removeAllHandlers() {
    std::vector<Handler> old;
    old.swap(handlers_);
    for (Handler& h : old)
        if (h.owner) h.owner->autorelease();
}

bool TouchDispatcher::hasHandler(const void* handler) const {
    for (const Handler& h : handlers_)
        if (h.targeted == handler || h.standard == handler) return true;
    return false;
}

void TouchDispatcher::setDispatchEvents(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        for (auto& [id, touch] : active_) touch->release();
        active_.clear();
        for (Handler& h : handlers_) h.claimed.clear();
    }
}

TouchDispatcher::Handler* TouchDispatcher::find(unsigned long serial) {
    for (Handler& h : handlers_)
        if (h.serial == serial) return &h;
    return nullptr;
}

void TouchDispatcher::touchesBegan(const TouchPoints& t) { dispatch(Phase::Began, t); }
void TouchDispatcher::touchesMoved(const TouchPoints& t) { dispatch(Phase::Moved, t); }
void TouchDispatcher::touchesEnded(const TouchPoints& t) { dispatch(Phase::Ended, t); }
void TouchDispatcher::touchesCancelled(const TouchPoints& t) { dispatch(Phase::Cancelled, t); }

void TouchDispatcher::dispatch(Phase phase, const TouchPoints& input) {
    if (!enabled_) return;
    const TouchSet touches = resolveTouches(phase, input);
    if (touches.empty()) return;
    for (Touch* touch : touches) touch->retain();

    // Handlers that register during the walk wait for the next event.
    std::vector<unsigned long> order;
    order.reserve(handlers_.size());
    for (const Handler& h : handlers_) order.push_back(h.serial);

    TouchSet remaining = touches;
    offerToTargeted(phase, order, remaining);
    offerToStandard(phase, order, remaining);
    if (phase == Phase::Ended || phase == Phase::Cancelled) forgetTouches(touches);
    for (Touch* touch : touches) touch->release();
}

TouchSet TouchDispatcher::resolveTouches(Phase phase, const TouchPoints& input) {
    TouchSet touches;
    for (const auto& [id, location] : input) {
        auto it = active_.find(id);
        if (phase == Phase::Began) {
            if (it != active_.end()) continue;  // a second begin for a finger already down
            Touch* touch = new Touch(id, location);
            active_[id] = touch;
            touches.push_back(touch);
        } else {
            if (it == active_.end()) continue;
            it->second->moveTo(location);
            touches.push_back(it->second);
        }
    }
    return touches;
}

void TouchDispatcher::offerToTargeted(Phase phase, const std::vector<unsigned long>& order, TouchSet& remaining) {
    for (unsigned long serial : order) {
        if (remaining.empty()) return;
        const Handler* h = find(serial);
        if (!h || !h->targeted) continue;
        Object* owner = h->owner;
        if (owner) owner->retain();
        for (auto it = remaining.begin(); it != remaining.end();) {
            if (!find(serial)) break;
            if (deliverTargeted(serial, phase, *it)) it = remaining.erase(it);
            else ++it;
        }
        if (owner) owner->release();
    }
}

bool TouchDispatcher::deliverTargeted(unsigned long serial, Phase phase, Touch* touch) {
    Handler* h = find(serial);
    // Read before the call: a handler that leaves in its own callback (a menu removed by
    // its item) still swallowed the touch it had claimed.
    const bool swallows = h->swallows;
    TargetedTouchHandler* handler = h->targeted;
    if (phase == Phase::Began) {
        if (!handler->isTouchable() || !handler->onTouchBegan(touch)) return false;
        if ((h = find(serial))) h->claimed.push_back(touch->getId());
        return swallows;
    }
    auto claim = std::find(h->claimed.begin(), h->claimed.end(), touch->getId());
    if (claim == h->claimed.end()) return false;
    if (phase != Phase::Moved) h->claimed.erase(claim);
    switch (phase) {
        case Phase::Moved: handler->onTouchMoved(touch); break;
        case Phase::Ended: handler->onTouchEnded(touch); break;
        case Phase::Cancelled: handler->onTouchCancelled(touch); break;
        case Phase::Began: break;
    }
    return swallows;
}

void TouchDispatcher::offerToStandard(Phase phase, const std::vector<unsigned long>& order, const TouchSet& remaining) {
    if (remaining.empty()) return;
    for (unsigned long serial : order) {
        const Handler* h = find(serial);
        if (!h || !h->standard) continue;
        Object* owner = h->owner;
        if (owner) owner->retain();
        StandardTouchHandler* handler = h->standard;
        switch (phase) {
            case Phase::Began: handler->onTouchesBegan(remaining); break;
            case Phase::Moved: handler->onTouchesMoved(remaining); break;
            case Phase::Ended: handler->onTouchesEnded(remaining); break;
            case Phase::Cancelled: handler->onTouchesCancelled(remaining); break;
        }
        if (owner) owner->release();
    }
}

void TouchDispatcher::forgetTouches(const TouchSet& touches) {
    for (Touch* touch : touches) {
        auto it = active_.find(touch->getId());
        if (it != active_.end() && it->second == touch) {
            active_.erase(it);
            touch->release();
        }
    }
}

}  // namespace engine
