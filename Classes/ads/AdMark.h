// The small "Ad" mark that the maker's own ads (the house interstitial, the house icons
// banner) carry for a children's audience, so a parent can tell an offer from the game.
// It is a child of the ad it marks and goes with it. Main thread only.
#pragma once

#include "engine/scene/Node.h"

class AdMark {
public:
    static constexpr const char* kNodeName = "AdMark";
    static constexpr const char* kText = "Ad";

    // With the children's audience on, adds the mark at `node`'s top-left corner (in its
    // content box) and returns it; with it off, adds nothing and returns null.
    static engine::Node* attachTo(engine::Node* node);
};
