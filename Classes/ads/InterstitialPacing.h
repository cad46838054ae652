// How often a children's audience may be shown an interstitial: none in the first
// seconds of a launch, a least gap between two shown, and a most per session. Times are
// seconds of the game's clock (the director's), so a run on the virtual clock paces as a
// phone would. The mediation service keeps one; it asks before each show and reports
// each show that reached a network. Main thread only.
#pragma once

struct InterstitialPacingRules {
    double firstAfterSeconds = 0;
    double leastGapSeconds = 0;
    int mostPerSession = 0;

    // The settings' defaults for a children's audience.
    static InterstitialPacingRules forChildren();
};

class InterstitialPacing {
public:
    explicit InterstitialPacing(InterstitialPacingRules rules = InterstitialPacingRules::forChildren())
        : rules_(rules) {}

    // Null when a show may go ahead at `now`, else why not (for the log).
    const char* refusal(double now) const;
    void shown(double now);
    int shownCount() const { return shown_; }
    const InterstitialPacingRules& rules() const { return rules_; }
    void setRules(InterstitialPacingRules rules) { rules_ = rules; }

private:
    InterstitialPacingRules rules_;
    int shown_ = 0;
    double lastShown_ = 0;
};
