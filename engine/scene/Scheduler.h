// Timed callbacks per target node, ticked by the director once per frame.
//
// A callback scheduled with interval i fires when its accumulated time reaches i (every
// frame when i is 0); with a delay d the first firing waits d instead. Time left over
// past a firing carries into the next interval. A callback may unschedule itself or
// schedule others while firing; new entries start counting on the next tick.
#pragma once

#include <functional>
#include <list>
#include <string>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    static Scheduler& shared();

    // Replaces an entry with the same key on the same target.
    void schedule(const Node* target, const std::string& key, Callback callback, float interval, int repeat,
                  float delay, bool paused);
    void unschedule(const Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAllForTarget(const Node* target);
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    void update(float dt);
    void clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        const Node* target = nullptr;
        std::string key;
        Callback callback;
        float interval = 0;
        int repeatsLeft = -1;  // -1 = for ever
        float delay = 0;
        float elapsed = 0;
        bool paused = false;
        bool removed = false;
        bool fresh = true;  // added during the current tick
        bool started = false;
    };
    std::list<Entry> entries_;
    bool ticking_ = false;
};

}  // namespace engine
