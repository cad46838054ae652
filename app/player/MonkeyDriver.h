// Random input for reliability runs: taps anywhere, taps on whatever picture is on show,
// drags and back keys, with short random pauses between them, spread over the scenes: once
// it has spent long enough in a scene it leaves through the scene's own buttons (the next
// arrow, the heads-up display's home button, a place open on the map, the menus' play).
// The back key is kept off the main menu and the map, where it would close the game.
// Its random numbers are its own (seeded), so the game's choices are untouched.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "Finger.h"
#include "FrameClock.h"
#include "engine/base/Geometry.h"

class MonkeyDriver {
public:
    MonkeyDriver(FrameClock& clock, std::uint64_t seed) : clock_(clock), finger_(clock), random_(seed) {}

    // Plays `events` gestures (or until the clock stops); the number played.
    long run(long events);
    // Scene changes it has seen, for the report.
    long sceneChanges() const { return changes_; }

private:
    void oneEvent();
    // A tap on a way out of the current scene; false when none is on show.
    bool leave();
    bool tapAny(const char* picture, bool prefix = false);
    engine::Vec2 anywhere();
    double uniform(double low, double high);

    FrameClock& clock_;
    Finger finger_;
    std::mt19937_64 random_;
    std::string scene_;
    double arrived_ = 0;
    long changes_ = 0;
};
