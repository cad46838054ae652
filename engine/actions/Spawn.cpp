/*
 * Drives a group of children from one clock. advance() gives each unfinished child the same full
 * step, and the group is done once no child is left unfinished. update() maps a progress fraction
 * onto that clock and goes through advance(), so both ways of driving share elapsed_.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createAutoreleased<Spawn>(actions); }

Spawn* Spawn::create(FiniteTimeAction* first, FiniteTimeAction* second) { return create({first, second}); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty() || std::find(actions.begin(), actions.end(), nullptr) != actions.end()) return false;
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        actions_.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    for (auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    // Finished children are included, since advance() does not stop them when they end.
    for (auto& action : actions_) action->stop();
    IntervalAction::stop();
}

double Spawn::advance(double dt) {
    if (done_ || !target_) return dt;
    const unsigned long token = runToken();
    const double step = std::max(0.0, dt);
    elapsed_ += step;
    double left = step;
    bool allDone = true;
    for (auto& action : actions_) {
        if (action->isDone()) continue;
        const double childLeft = action->advance(step);
        // The child's step may have stopped or restarted this spawn, and then done_ and elapsed_
        // belong to another run.
        if (token != runToken()) return 0;
        // The smallest leftover is that of the child that ended last: with children of 1 s and 3
        // s, a step of 4 s leaves 3 and 1, so 1 is returned.
        if (action->isDone()) left = std::min(left, childLeft);
        else allDone = false;
    }
    if (!allDone) return 0;
    done_ = true;
    elapsed_ = duration_;
    return left;
}

void Spawn::update(float t) {
    if (t >= 1.0f) {
        advance(std::max(0.0, duration_ - elapsed_) + kTimeEpsilon);
        return;
    }
    const double delta = t * duration_ - elapsed_;
    if (delta > 0) advance(delta);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_) copies.push_back(action->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : actions_) {
        FiniteTimeAction* back = action->reverse();
        if (!back) return nullptr;
        const float wait = duration_ - action->getDuration();
        // With children of 1 s and 3 s, the first waits 2 s before its reverse runs and the second
        // gets no delay. The threshold avoids wrapping a child over a mere rounding difference.
        if (wait > kTimeEpsilon) back = Sequence::create(DelayTime::create(wait), back);
        reversed.push_back(back);
    }
    return create(reversed);
}

}  // namespace engine
