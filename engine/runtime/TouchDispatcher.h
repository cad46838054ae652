// Routes touches: targeted handlers first, in priority order (lower number first; among
// equal priorities the one registered last goes first), one touch at a time; a handler
// that claims a touch in onTouchBegan gets its moves and end, and when it swallows, no
// later handler sees that touch. The touches nobody swallowed then go, as sets, to the
// standard handlers (layers) in the same order.
//
// Handlers may register or leave while a touch is being dispatched: the walk goes over a
// snapshot and skips handlers that left. The handler's owner is retained while it is
// registered, so a layer that removes itself from its touch callback stays alive until
// the dispatch is over.
#pragma once

#include <map>
#include <vector>

#include "engine/runtime/Touch.h"

namespace engine {

class TargetedTouchHandler {
public:
    virtual ~TargetedTouchHandler() = default;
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

    // Entry points of the GL view, locations already in engine space.
    void touchesBegan(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesMoved(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesEnded(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesCancelled(const std::vector<std::pair<int, Vec2>>& touches);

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
    void dispatch(Phase phase, const std::vector<std::pair<int, Vec2>>& touches);
    Handler* find(unsigned long serial);

    std::vector<Handler> handlers_;
    std::map<int, Touch*> active_;
    unsigned long nextSerial_ = 1;
    bool enabled_ = true;
};

}  // namespace engine
