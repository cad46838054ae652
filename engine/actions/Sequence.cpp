/*
 * Chains children on a single timeline: current_ marks the child in progress, and childRunning_
 * tells whether it has been started and still needs a stop. advance() starts, steps and stops
 * children in a loop, while update() turns a progress fraction into a time step and feeds it to
 * advance(). startWithTarget() must come first, since advance() hands the time back untouched when
 * there is no target.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

Sequence* Sequence::create(FiniteTimeAction* first, FiniteTimeAction* second) { return create({first, second}); }

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty() || std::find(actions.begin(), actions.end(), nullptr) != actions.end()) return false;
    float total = 0;
    for (FiniteTimeAction* action : actions) {
        actions_.emplace_back(action);
        total += action->getDuration();
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    // A sequence restarted from inside one of its own children lets go of that child.
    if (childRunning_) actions_[current_]->stop();
    IntervalAction::startWithTarget(target);
    current_ = 0;
    childRunning_ = false;
}

void Sequence::stop() {
    if (childRunning_) {
        // Cleared first, so that a stop() reached again from within the child's own stop() does
        // not stop the child twice.
        childRunning_ = false;
        actions_[current_]->stop();
    }
    IntervalAction::stop();
}

double Sequence::advance(double dt) {
    if (done_ || !target_) return dt;
    const unsigned long token = runToken();
    double left = std::max(0.0, dt);
    elapsed_ += left;
    while (current_ < actions_.size()) {
        FiniteTimeAction* child = actions_[current_].get();
        if (!childRunning_) {
            child->startWithTarget(target_);
            childRunning_ = true;
        }
        // With children of 1 s and 2 s, a step of 1.5 s leaves 0.5 from the first, which the next
        // pass hands to the second.
        left = child->advance(left);
        // The child may have stopped or restarted this sequence (a call that stops the
        // target's actions or removes it): this run is over, touch nothing more.
        if (token != runToken()) return 0;
        if (!child->isDone()) return 0;
        childRunning_ = false;
        child->stop();
        ++current_;
    }
    done_ = true;
    elapsed_ = duration_;
    return left;
}

void Sequence::update(float t) {
    if (t >= 1.0f) {
        // The added kTimeEpsilon keeps rounding from leaving the last child just short of its end.
        advance(std::max(0.0, duration_ - elapsed_) + kTimeEpsilon);
        return;
    }
    // For a duration of 2 s with 0.5 s elapsed, t = 0.5 gives a step of 0.5 s, while t = 0.2 gives
    // -0.1 and is ignored.
    const double delta = t * duration_ - elapsed_;
    if (delta > 0) advance(delta);
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_) copies.push_back(action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

}  // namespace engine
