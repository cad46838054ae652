// The player's `--ad-report`: what the ad waterfall did over the run (the mediation
// service's AdWaterfallReport), as a table for the maker on standard output and as the
// journal's one "ads" line; beside it the most offers the house icons banner had on show
// at once, which the player watches after every frame. Main thread.
#pragma once

#include <cstdio>
#include <string>

#include "ads/AdWaterfallReport.h"

namespace engine {
class Scene;
}

class AdReport {
public:
    // Counts the banner's offers on show in `running`.
    void observe(engine::Scene* running);
    int mostBannerOffers() const { return mostBannerOffers_; }

    void print(std::FILE* out, const AdWaterfallReport& report) const;
    // The fields of the journal line: "placements" (each with its sums and its
    // "networks"), "interstitialsShown", "shortestGap" (null until two were shown) and
    // "mostBannerOffers".
    std::string journalFields(const AdWaterfallReport& report) const;

private:
    int mostBannerOffers_ = 0;
};
