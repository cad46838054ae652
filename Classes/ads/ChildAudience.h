// The game maker's children's-audience switch (GameSettings::kChildrenAudience, off; the
// desktop player's option turns it on) and the one host call that tells the ad side the
// audience is children: AdsHandler.setAudience(childDirected, underAgeOfConsent,
// maxRating), made once per run before any network is started or asked for anything (a
// host without it skips it, as every host call).
//
// The switch is read where the audience changes what the kit does: the mediation
// service (certified networks only, paced interstitials, the more-games page), the
// house banner (one game at a time, the "Ad" mark), the sign-in (no account) and the
// parental gate (always on). It belongs to the process and is not saved. Main thread only.
#pragma once

#include "ads/AdNetworkBridges.h"

namespace AdHostMethods {
constexpr AdHostMethod kSetAudience{kAds, "setAudience", "(ZZLjava/lang/String;)V"};
}  // namespace AdHostMethods

class ChildAudience {
public:
    // The highest content rating an ad may carry for this audience.
    static constexpr const char* kMaxAdRating = "G";

    static bool isEnabled();
    // On also turns the parental gate on (WayOutGate), for good.
    static void setEnabled(bool enabled);
    // With the switch on, the audience call, the first time only; nothing with it off.
    static void declare();
    static bool isDeclared();
};
