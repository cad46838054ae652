/*
 * Keeps one flat list of entries and walks it by index in update(), stepping those that are not
 * removed, paused or fresh. During that walk removals only set a flag, so positions stay put, and
 * compact() erases the flagged entries at the end; outside it they are erased at once. Each entry
 * owns one reference to its action, taken in addAction() and given back by whichever path removes
 * the entry. A frame runs from beginFrame() to the end of update().
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager& ActionManager::shared() {
    static ActionManager manager;
    return manager;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    // Marked fresh inside a frame or a step, so update() passes over it until the flag is cleared.
    // The entry is stored before startWithTarget() runs, so a removal made from within the start
    // already finds it.
    entries_.push_back({action, target, paused, false, ticking_ || inFrame_});
    action->startWithTarget(target);
}

void ActionManager::release(Entry& e) {
    if (e.removed) return;
    // Flag first: if stop() leads back to a removal of the same action, this entry no longer
    // matches. The pointer is copied because compact() shifts the entries under `e`, and it is
    // released last so that stop() runs on a live action.
    e.removed = true;
    Action* action = e.action;
    action->stop();
    if (!ticking_) compact();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].action == action && !entries_[i].removed) {
            release(entries_[i]);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            release(e);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    // Collect first: stopping may not touch the vector, but compaction would.
    std::vector<Action*> doomed;
    for (Entry& e : entries_) {
        if (!e.removed && e.target == target) {
            e.removed = true;
            doomed.push_back(e.action);
        }
    }
    if (!ticking_) compact();
    for (Action* action : doomed) {
        action->stop();
        action->release();
    }
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    unsigned n = 0;
    for (const Entry& e : entries_)
        if (!e.removed && e.target == target) ++n;
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) e.paused = false;
}

void ActionManager::beginFrame() {
    for (Entry& e : entries_) e.fresh = false;
    inFrame_ = true;
}

void ActionManager::update(float dt) {
    ticking_ = true;
    // Index loop: actions started by callbacks are appended while we walk.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed || entries_[i].paused || entries_[i].fresh) continue;
        Action* action = entries_[i].action;
        // An entry that is not removed has a live target (a dying node removes its
        // actions). Holding it keeps it alive through whatever the step calls.
        Node* target = entries_[i].target;
        target->retain();
        action->retain();
        action->step(dt);
        // The step may have removed the action (or appended entries): look it up again.
        if (!entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            action->stop();
            // Gives back the list's own reference; the one taken before the step keeps `action`
            // valid until the end of this pass.
            action->release();
        }
        target->release();
        action->release();
    }
    for (Entry& e : entries_) e.fresh = false;
    ticking_ = false;
    inFrame_ = false;
    compact();
}

void ActionManager::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                   entries_.end());
}

void ActionManager::clear() {
    inFrame_ = false;
    // Swapping empties the list first, so removal calls made from stop() find nothing to release a
    // second time.
    std::vector<Entry> old;
    old.swap(entries_);
    for (Entry& e : old) {
        if (e.removed) continue;
        e.action->stop();
        e.action->release();
    }
}

std::size_t ActionManager::size() const {
    std::size_t n = 0;
    for (const Entry& e : entries_)
        if (!e.removed) ++n;
    return n;
}

}  // namespace engine
