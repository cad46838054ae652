/*
 * Keeps the handlers in one list sorted by priority and carries touch events through it, with one
 * Touch object per finger from begin to end. The four entry points share dispatch, which turns ids
 * into Touch objects, offers them to targeted handlers and passes what is left to standard ones.
 * Callbacks may change the list, so dispatch finds a handler again by its serial after a call.
 * active_ holds a reference to the Touch of each finger that is down, and a list entry holds one
 * to its owner.
 */
#include "engine/runtime/TouchDispatcher.h"

#include <algorithm>

namespace engine {

TouchDispatcher& TouchDispatcher::shared() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

void TouchDispatcher::insert(Handler handler) {
    const void* key = handler.targeted ? static_cast<const void*>(handler.targeted)
                                       : static_cast<const void*>(handler.standard);
    // The first registration stands: adding the same handler again changes neither its priority
    // nor its swallowing.
    if (hasHandler(key)) return;
    // A handler that leaves and comes back gets a new serial, so a dispatch already under way does
    // not reach it again.
    handler.serial = nextSerial_++;
    if (handler.owner) handler.owner->retain();
    // Stops at the first entry whose priority is not lower: a new 0 added to -1, 0, 5 lands
    // between -1 and the old 0.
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
    // Emptying the list first means a dispatch under way finds none of its remaining serials.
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
        // A claim left behind would send a later finger with the same id to a handler that never
        // claimed it.
        for (Handler& h : handlers_) h.claimed.clear();
    }
}

// The pointer is good only until handlers_ next changes, because inserting or erasing moves
// entries.
TouchDispatcher::Handler* TouchDispatcher::find(unsigned long serial) {
    for (Handler& h : handlers_)
        if (h.serial == serial) return &h;
    return nullptr;
}

void TouchDispatcher::touchesBegan(const std::vector<std::pair<int, Vec2>>& t) { dispatch(Phase::Began, t); }
void TouchDispatcher::touchesMoved(const std::vector<std::pair<int, Vec2>>& t) { dispatch(Phase::Moved, t); }
void TouchDispatcher::touchesEnded(const std::vector<std::pair<int, Vec2>>& t) { dispatch(Phase::Ended, t); }
void TouchDispatcher::touchesCancelled(const std::vector<std::pair<int, Vec2>>& t) { dispatch(Phase::Cancelled, t); }

void TouchDispatcher::dispatch(Phase phase, const std::vector<std::pair<int, Vec2>>& input) {
    if (!enabled_) return;

    // Resolve the Touch objects of this event.
    TouchSet touches;
    for (const auto& [id, location] : input) {
        auto it = active_.find(id);
        if (phase == Phase::Began) {
            if (it != active_.end()) continue;  // a second begin for a finger already down
            // The reference from new belongs to active_, which gives it up when the finger ends or
            // dispatching is turned off.
            Touch* touch = new Touch(id, location);
            active_[id] = touch;
            touches.push_back(touch);
        } else {
            // Drops ids with no begin on record, such as a finger that was down when dispatching
            // was turned off.
            if (it == active_.end()) continue;
            it->second->moveTo(location);
            touches.push_back(it->second);
        }
    }
    if (touches.empty()) return;
    // The event's own reference keeps these touches alive if a callback turns dispatching off and
    // active_ lets go of them.
    for (Touch* touch : touches) touch->retain();

    std::vector<unsigned long> order;
    order.reserve(handlers_.size());
    for (const Handler& h : handlers_) order.push_back(h.serial);

    TouchSet remaining = touches;
    for (unsigned long serial : order) {
        Handler* h = find(serial);
        if (!h || !h->targeted || remaining.empty()) continue;
        Object* owner = h->owner;
        if (owner) owner->retain();
        for (auto it = remaining.begin(); it != remaining.end();) {
            Touch* touch = *it;
            h = find(serial);
            if (!h) break;
            bool claimed = false;
            // Read before the call: a handler that leaves in its own callback (a menu
            // removed by its item) still swallowed the touch it had claimed.
            const bool swallows = h->swallows;
            if (phase == Phase::Began) {
                claimed = h->targeted->onTouchBegan(touch);
                h = find(serial);
                if (claimed && h) h->claimed.push_back(touch->getId());
            } else {
                auto c = std::find(h->claimed.begin(), h->claimed.end(), touch->getId());
                if (c != h->claimed.end()) {
                    claimed = true;
                    // The callback may change the list and leave c and h dangling, so the claim is
                    // erased and the handler pointer copied out beforehand.
                    if (phase != Phase::Moved) h->claimed.erase(c);
                    TargetedTouchHandler* handler = h->targeted;
                    if (phase == Phase::Moved) handler->onTouchMoved(touch);
                    else if (phase == Phase::Ended) handler->onTouchEnded(touch);
                    else handler->onTouchCancelled(touch);
                    h = find(serial);
                }
            }
            // A touch claimed without swallowing stays in the set, so later handlers can claim it
            // too.
            if (claimed && swallows) it = remaining.erase(it);
            else ++it;
        }
        if (owner) owner->release();
    }

    for (unsigned long serial : order) {
        if (remaining.empty()) break;
        Handler* h = find(serial);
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

    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (Touch* touch : touches) {
            auto it = active_.find(touch->getId());
            // A callback that turned dispatching off has already emptied active_, so the reference
            // is released only if the entry still holds this touch.
            if (it != active_.end() && it->second == touch) {
                active_.erase(it);
                touch->release();
            }
        }
    }
    for (Touch* touch : touches) touch->release();
}

}  // namespace engine
