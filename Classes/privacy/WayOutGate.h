// The parental gate in front of the ways out of the app: store and game links, the
// more-apps wall, the rating page, the privacy link, house ads and banner icons. The game
// maker's setting (GameSettings::kParentalGateBeforeWaysOut, off) and the desktop player's
// option turn it on, and so does a children's audience (GameSettings::kChildrenAudience,
// ChildAudience::setEnabled). Off, a way out opens at once.
// On, a way out shows the parental gate (VandoParentalGateX) over a dim cover that takes every touch meant for the
// screen under it, and the link opens only after the gate's right answer.
//
// One gate at a time: a way out asked for while a gate is up is dropped. A gate that
// closes without the right answer (a wrong answer, Cancel, or its screen going away) shuts
// every way out for a while, twice as long after each such gate in a row, at most an
// hour; a right answer opens them again. A parent who mistypes waits seconds, while
// random tapping, which would pass a keypad question now and then over thousands of
// tries, meets only a few gates an hour.
//
// The cover (this layer) is added to the scene that asked and goes with it; the switch
// and the lock belong to the process and are not saved. Main thread only.
#pragma once

#include <functional>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"

class VandoParentalGateX;

class WayOutGate : public engine::ColorLayer {
public:
    // Ahead of every menu of the screen under the cover; the gate's buttons come first.
    static constexpr int kCoverTouchPriority = engine::Menu::kHandlerPriority - 1;
    static constexpr int kCoverZOrder = 1000;
    static constexpr double kFirstLockSeconds = 10;
    static constexpr double kLongestLockSeconds = 3600;

    static bool isEnabled();
    static void setEnabled(bool enabled);
    // Runs `wayOut` now when the gate is off; otherwise puts the gate over the scene that
    // holds `from` (the running scene when `from` is null or in none) and runs `wayOut`
    // after the right answer, or never.
    static void open(engine::Node* from, std::function<void()> wayOut);
    // The cover on screen, or null.
    static WayOutGate* shown();
    // How long the ways out stay shut after failed gates; 0 when they are open.
    static double lockedSeconds();

    VandoParentalGateX* getGate() const { return m_gate; }

    using engine::ColorLayer::init;
    bool init() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch*) override { return true; }

private:
    void answeredRight();
    void closed();

    std::function<void()> m_wayOut;
    VandoParentalGateX* m_gate = nullptr;
    bool m_answeredRight = false;
    bool m_closed = false;
};
