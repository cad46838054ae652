/*
 * Decides whether an interstitial may go ahead from the rules, the count of shows and the time of
 * the last one; only shown() changes that count and time.
 */
#include "ads/InterstitialPacing.h"

#include "platform/GameSettings.h"

InterstitialPacingRules InterstitialPacingRules::forChildren() {
    return {GameSettings::kChildrenFirstInterstitialSeconds, GameSettings::kChildrenInterstitialGapSeconds,
            GameSettings::kChildrenInterstitialsPerSession};
}

const char* InterstitialPacing::refusal(double now) const {
    if (now < rules_.firstAfterSeconds) return "too early in the launch";
    if (shown_ >= rules_.mostPerSession) return "the session's last one was shown";
    // Needs an earlier show, as lastShown_ starts at 0. With a gap of 60 and a show at 100, 159 is
    // refused and 160 passes.
    if (shown_ > 0 && now - lastShown_ < rules_.leastGapSeconds) return "too soon after the last one";
    return nullptr;
}

void InterstitialPacing::shown(double now) {
    ++shown_;
    lastShown_ = now;
}
