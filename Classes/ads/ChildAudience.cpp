/*
 * Holds the audience switch for the process and passes the audience to the host at most once. A
 * declare() made while the switch is off leaves no trace, so one made after it goes on still
 * reaches the host.
 */
#include "ads/ChildAudience.h"

#include "engine/base/Log.h"
#include "platform/GameSettings.h"
#include "privacy/WayOutGate.h"

namespace {
struct AudienceState {
    bool enabled = GameSettings::kChildrenAudience;
    bool declared = false;
};

AudienceState& state() {
    static AudienceState audience;
    return audience;
}
}  // namespace

bool ChildAudience::isEnabled() { return state().enabled; }
void ChildAudience::setEnabled(bool enabled) {
    state().enabled = enabled;
    // The gate goes on with the audience; it stays on when the audience goes off again.
    if (enabled) WayOutGate::setEnabled(true);
}
bool ChildAudience::isDeclared() { return state().declared; }

void ChildAudience::declare() {
    AudienceState& audience = state();
    if (!audience.enabled || audience.declared) return;
    // Set before the host call and never cleared, so switching the audience off and on again does
    // not send it twice.
    audience.declared = true;
    const AdHostMethod& method = AdHostMethods::kSetAudience;
    HostBridge::callVoid(method.classPath, method.name, method.signature, {true, true, std::string(kMaxAdRating)});
    engine::logLine("Vando Ad Services | Audience: children, under the age of consent, ads rated G at most");
}
