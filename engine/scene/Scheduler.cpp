/*
 * Keeps timed callbacks in a list and fires those that are due on each tick. Callbacks may change
 * the list while it is being walked, so during a tick entries are only marked as removed, and the
 * sweep at its end erases them.
 */
#include "engine/scene/Scheduler.h"

#include <utility>

namespace engine {

Scheduler& Scheduler::shared() {
    static Scheduler scheduler;
    return scheduler;
}

void Scheduler::schedule(const Node* target, const std::string& key, Callback callback, float interval, int repeat,
                         float delay, bool paused) {
    unschedule(target, key);
    Entry e;
    e.target = target;
    e.key = key;
    e.callback = std::move(callback);
    e.interval = interval < 0 ? 0 : interval;
    e.repeatsLeft = repeat;
    e.delay = delay < 0 ? 0 : delay;
    e.paused = paused;
    // An entry added by a callback lands at the end of the list being walked; this flag makes the
    // current tick skip it.
    e.fresh = ticking_;
    entries_.push_back(std::move(e));
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    for (Entry& e : entries_)
        if (!e.removed && e.target == target && e.key == key) e.removed = true;
    // Erasing during a tick could destroy the entry update() is standing on.
    if (!ticking_) entries_.remove_if([](const Entry& e) { return e.removed; });
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    for (const Entry& e : entries_)
        if (!e.removed && e.target == target && e.key == key) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) e.removed = true;
    if (!ticking_) entries_.remove_if([](const Entry& e) { return e.removed; });
}

// The elapsed time is kept, so a resumed entry continues where it stopped.
void Scheduler::pauseTarget(const Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) e.paused = true;
}

void Scheduler::resumeTarget(const Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) e.paused = false;
}

void Scheduler::update(float dt) {
    ticking_ = true;
    for (Entry& e : entries_) e.fresh = false;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        Entry& e = *it;
        if (e.removed || e.paused || e.fresh) continue;
        e.elapsed += dt;
        // With delay 5 and interval 2 the waits are 5, 2, 2 and so on.
        const float due = e.started ? e.interval : (e.delay > 0 ? e.delay : e.interval);
        // The small tolerance keeps float rounding from postponing a firing by a frame.
        if (e.elapsed + 1e-6f < due) continue;
        const float fired = e.interval == 0 && !e.started && e.delay == 0 ? dt : e.elapsed;
        // Interval 1 reached at 1.3 carries 0.3 over. An entry fires at most once per tick,
        // however long the step.
        e.elapsed = due > 0 ? e.elapsed - due : 0;
        e.started = true;
        // The count is of extra firings: 0 fires once, 2 fires three times, and a negative count
        // never runs out.
        if (e.repeatsLeft == 0) e.removed = true;
        else if (e.repeatsLeft > 0) --e.repeatsLeft;
        // Copy: the callback may unschedule (and so invalidate) its own entry's function.
        Callback callback = e.callback;
        callback(fired);
    }
    ticking_ = false;
    entries_.remove_if([](const Entry& e) { return e.removed; });
}

void Scheduler::clear() {
    if (ticking_) {
        for (Entry& e : entries_) e.removed = true;
    } else {
        entries_.clear();
    }
}

}  // namespace engine
