// Random input for reliability runs: taps anywhere, taps on whatever picture is on show,
// drags and back keys, with short random pauses between them, spread over the scenes.
//
// Each stay in a scene (its restarts included) lasts a bounded, random stretch of game
// time; then the monkey leaves through the scene's own ways out: the next arrow when it
// shows, otherwise the heads-up display's home button, the ending's play-again, the menus'
// play buttons, and on the map the open place visited least so far. A scene without any
// of them on show (the labour room has no home button) is started again with the back key
// and played to its next arrow as the story plays it. The scenes that only a finished
// task leads to (the emergency call after feeding, the dress-up after the diaper) are
// reached by playing the scene before them as the story does, whenever they lag behind it
// in visits. The back key is kept off the main menu and the map, where it
// would close the game. Its random numbers are its own (seeded), so the game's choices
// are untouched.
//
// Visits are counted from the scene changes the player reports (sceneChanged), so every
// change counts, a scene restarting itself included. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "Finger.h"
#include "FrameClock.h"
#include "StoryDriver.h"
#include "engine/base/Geometry.h"

class MonkeyDriver {
public:
    MonkeyDriver(FrameClock& clock, std::uint64_t seed)
        : clock_(clock), finger_(clock), story_(clock, 2), random_(seed) {}

    // Plays `events` gestures (or until the clock stops); the number played.
    long run(long events);
    // A scene became the running one.
    void sceneChanged(const std::string& name) { ++visits_[name]; }
    // Scene visits so far, by scene class name, and in all.
    const std::map<std::string, long>& visits() const { return visits_; }
    long sceneChanges() const;

private:
    void oneEvent();
    // A new stay began in the settled scene `name`.
    void arrive(const std::string& name);
    // A tap on a way out of the current scene; false when none is on show.
    bool leave();
    bool leaveMap();
    bool leaveHome();
    bool finishAfresh();
    void randomGesture();
    bool tapAny(const char* picture, bool prefix = false);
    engine::Vec2 anywhere();
    double uniform(double low, double high);
    long visitsOf(const std::string& name) const;

    FrameClock& clock_;
    Finger finger_;
    StoryDriver story_;
    std::mt19937_64 random_;
    std::map<std::string, long> visits_;
    std::string scene_;  // the scene of the current stay
    double leaveAt_ = 0;
};
