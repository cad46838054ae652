/*
 * Decides whether a way out runs now, after a right answer, or not at all, using one process-wide
 * record of the switch, the cover on screen, the failures in a row and the lock. open checks these
 * in order and builds a cover with a gate on it; the gate reports back through answeredRight and
 * closed. onExit clears up whichever way the cover goes, and m_closed keeps one gate from being
 * counted as two failures.
 */
#include "privacy/WayOutGate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Scene.h"
#include "platform/GameSettings.h"
#include "privacy/VandoParentalGateX.h"

namespace {

// How long the gate takes to move away once Done or Cancel closed it.
constexpr float kGateClosingSeconds = 1.5f;
constexpr std::uint8_t kCoverOpacity = 140;

struct GateState {
    // A children's audience has the gate whatever the gate's own setting says.
    bool enabled = GameSettings::kParentalGateBeforeWaysOut || GameSettings::kChildrenAudience;
    // Not owned: the scene holds the cover, and onExit clears this pointer when the cover leaves.
    WayOutGate* shown = nullptr;
    int failuresInARow = 0;
    double lockedUntil = 0;
};

GateState& state() {
    static GateState gates;
    return gates;
}

double now() { return engine::Director::shared().getTotalTime(); }

void countFailure() {
    GateState& gates = state();
    ++gates.failuresInARow;
    // The lock runs 10, 20, 40 seconds and so on; the ninth failure in a row gives 2560, and the
    // tenth would give 5120 but is cut to 3600.
    const double lock = std::min(WayOutGate::kLongestLockSeconds,
                                 WayOutGate::kFirstLockSeconds * std::pow(2.0, gates.failuresInARow - 1));
    gates.lockedUntil = now() + lock;
    engine::logf("parental gate: no right answer, the ways out stay shut for %.0f s", lock);
}

// The scene that holds `from`, else the one on screen (the incoming one of a transition).
engine::Scene* sceneFor(engine::Node* from) {
    engine::Node* root = from;
    while (root && root->getParent()) root = root->getParent();
    auto* scene = dynamic_cast<engine::Scene*>(root);
    // A null node, or one whose root is not a running scene, falls back to the running scene.
    if (!scene || !scene->isRunning()) scene = engine::Director::shared().getRunningScene();
    // A transition scene lasts only as long as its effect, so the cover goes on the scene that
    // remains.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    return scene;
}

}  // namespace

bool WayOutGate::isEnabled() { return state().enabled; }
void WayOutGate::setEnabled(bool enabled) { state().enabled = enabled; }
WayOutGate* WayOutGate::shown() { return state().shown; }
double WayOutGate::lockedSeconds() { return std::max(0.0, state().lockedUntil - now()); }

void WayOutGate::open(engine::Node* from, std::function<void()> wayOut) {
    if (!wayOut) return;
    if (!isEnabled()) {
        wayOut();
        return;
    }
    if (shown()) {
        engine::logLine("parental gate: a gate is already up, this way out is dropped");
        return;
    }
    if (lockedSeconds() > 0) {
        engine::logf("parental gate: the ways out are shut for %.0f s more", std::ceil(lockedSeconds()));
        return;
    }
    engine::Scene* scene = sceneFor(from);
    WayOutGate* cover = engine::createAutoreleased<WayOutGate>();
    // The cover is also passed as the target, because the gate calls its close callback only when
    // it has one.
    VandoParentalGateX* gate = cover ? VandoParentalGateX::create(
                                           cover, [cover](engine::Object*) { cover->answeredRight(); },
                                           [cover](engine::Object*) { cover->closed(); })
                                     : nullptr;
    // Without the gate on screen nothing may open.
    if (!scene || !gate) {
        engine::logLine("parental gate: the gate cannot be shown, this way out is dropped");
        return;
    }
    cover->m_wayOut = std::move(wayOut);
    cover->m_gate = gate;
    gate->setButtonsTouchPriority(kCoverTouchPriority - 1);
    cover->addChild(gate);
    scene->addChild(cover, kCoverZOrder);
    // Set last, so an attempt that could not show a gate does not block the next one.
    state().shown = cover;
}

bool WayOutGate::init() {
    const engine::Size window = engine::Director::shared().getWinSize();
    if (!ColorLayer::init(engine::Color4B{0, 0, 0, kCoverOpacity}, window.width, window.height)) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kCoverTouchPriority);
    // Together with onTouchBegan returning true, this makes the cover claim each touch that
    // reaches it and keep it from the screen below.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void WayOutGate::answeredRight() {
    if (m_closed || m_answeredRight) return;
    m_answeredRight = true;
    state().failuresInARow = 0;
    state().lockedUntil = 0;
    engine::logLine("parental gate: right answer, the way out opens");
    // Moved to a local first: the way out may change the scene, and the onExit that follows clears
    // m_wayOut, which would destroy the function while it runs.
    std::function<void()> wayOut = std::move(m_wayOut);
    m_wayOut = nullptr;
    if (wayOut) wayOut();
}

void WayOutGate::closed() {
    if (m_closed) return;
    m_closed = true;
    if (!m_answeredRight) countFailure();
    // The gate reports its close as its slide begins, so the cover waits as long as the slide.
    // Until onExit, shown() still returns it and new ways out are dropped.
    runAction(engine::Sequence::create({engine::DelayTime::create(kGateClosingSeconds),
                                        engine::CallFunc::create([this] { removeFromParentAndCleanup(true); })}));
}

void WayOutGate::onExit() {
    ColorLayer::onExit();
    // The screen went away with the gate still asking.
    if (!m_closed) {
        m_closed = true;
        if (!m_answeredRight) countFailure();
    }
    m_wayOut = nullptr;
    if (state().shown == this) state().shown = nullptr;
}
