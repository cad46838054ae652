// The player's clock: steps the director in frames of 1/60 s on the virtual clock until a
// time limit or the end of the game, and calls a hook after every frame (screenshots, the
// window). Everything that plays input (scripts, the story, the monkey) moves time only
// through it.
#pragma once

#include <functional>

class FrameClock {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit FrameClock(double limit) : limit_(limit) {}

    // False once the limit is reached or the game has ended.
    bool running() const;
    // One frame; false (nothing done) when no longer running.
    bool step();
    // Whole frames for `seconds` of game time (or until no longer running).
    void wait(double seconds);
    double now() const;
    void setLimit(double limit) { limit_ = limit; }
    double limit() const { return limit_; }
    // Called after each frame the clock steps.
    void setAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }

private:
    double limit_;
    std::function<void()> afterFrame_;
};
