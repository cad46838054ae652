// Routes touches: targeted handlers first, in priority order (lower number first; among
// equal priorities the one registered last goes first), one touch at a time; a handler
// that claims a touch in onTouchBegan gets its moves and end, and when it swallows, no
// later handler sees that touch. The touches nobody swallowed then go, as sets, to the
// standard handlers (layers) in the same order.
//
// Handlers may register or leave while a touch is being dispatched: the walk goes over a
// snapshot and skips handlers that left. The handler's owner is retained while it is
// registered, so a layer that removes itself from its touch callback stays alive until
// the dispatch is over. A targeted handler that is not touchable when a touch begins (a
// layer shrunk to nothing) is passed over for that touch: it neither claims nor swallows.
//
// Main thread only: the GL view calls the entry points from the frame loop's thread.
#pragma once

#include <map>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class TargetedTouchHandler {
public:
    virtual ~TargetedTouchHandler() = default;
    // Asked before onTouchBegan.
    virtual bool isTouchable() const { return true; }
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

class StandardTouchHandler {
public:
    virtual ~StandardTouchHandler() = default;
    virtual void onTouchesBegan(const TouchSet&) {}
    virtual void onTouchesMoved(const TouchSet&) {}
    virtual void onTouchesEnded(const TouchSet&) {}
    virtual void onTouchesCancelled(const TouchSet&) {}
};

class TouchDispatcher {
public:
    static TouchDispatcher& shared();

    void addTargetedHandler(TargetedTouchHandler* handler, Object* owner, int priority, bool swallows);
    void addStandardHandler(StandardTouchHandler* handler, Object* owner, int priority);
    void removeHandler(const void* handler);
    void removeAllHandlers();
    bool hasHandler(const void* handler) const;

    // Off while a scene transition runs: events are dropped and touches in progress are
    // forgotten (their ends reach nobody).
    void setDispatchEvents(bool enabled);
    bool isDispatchEvents() const { return enabled_; }

    // Entry points of the GL view: (touch id, location already in engine space).
    using TouchPoints = std::vector<std::pair<int, Vec2>>;
    void touchesBegan(const TouchPoints& touches);
    void touchesMoved(const TouchPoints& touches);
    void touchesEnded(const TouchPoints& touches);
    void touchesCancelled(const TouchPoints& touches);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        TargetedTouchHandler* targeted = nullptr;
        StandardTouchHandler* standard = nullptr;
        Object* owner = nullptr;
        int priority = 0;
        bool swallows = false;
        unsigned long serial = 0;
        std::vector<int> claimed;  // touch ids
    };
    void insert(Handler handler);
    void dispatch(Phase phase, const TouchPoints& touches);
    // The Touch objects of an event: new ones for fingers coming down, the tracked ones
    // moved to their new places otherwise; unknown or repeated fingers are dropped.
    TouchSet resolveTouches(Phase phase, const TouchPoints& touches);
    // Targeted handlers in order; the touches they swallow leave `remaining`.
    void offerToTargeted(Phase phase, const std::vector<unsigned long>& order, TouchSet& remaining);
    // One touch to one targeted handler; true when the handler swallowed it.
    bool deliverTargeted(unsigned long serial, Phase phase, Touch* touch);
    void offerToStandard(Phase phase, const std::vector<unsigned long>& order, const TouchSet& remaining);
    // Fingers that lifted are no longer tracked.
    void forgetTouches(const TouchSet& touches);
    Handler* find(unsigned long serial);

    std::vector<Handler> handlers_;
    std::map<int, Touch*> active_;
    unsigned long nextSerial_ = 1;
    bool enabled_ = true;
};

}  // namespace engine
