/*
 * Keeps the highest number of offers seen on a shown banner and turns a waterfall report into a
 * text table or JSON fields. observe feeds that maximum while the game runs; print and
 * journalFields change nothing and add it to the figures they read from the report. Both put a
 * network row under its placement by comparing placement names.
 */
#include "AdReport.h"

#include "Journal.h"
#include "SceneProbe.h"
#include "crosspromo/HouseIconsBannerLayer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

namespace {

void printRow(std::FILE* out, const std::string& name, const AdWaterfallReport::Counts& c) {
    // The column widths repeat those of the heading in print, so the two must change together. A
    // name longer than 24 characters is not cut; it pushes its row's numbers to the right.
    std::fprintf(out, "  %-24s %8d %6d %8d %9d %6d\n", name.c_str(), c.requests, c.shows, c.failures,
                 c.houseAdFallbacks, c.heldBack);
}

// Gives the members without braces, so the caller can put a name before them and, for a placement,
// its networks after them.
std::string countFields(const AdWaterfallReport::Counts& c) {
    return "\"requests\":" + std::to_string(c.requests) + ",\"shows\":" + std::to_string(c.shows) +
           ",\"failures\":" + std::to_string(c.failures) +
           ",\"houseAdFallbacks\":" + std::to_string(c.houseAdFallbacks) + ",\"heldBack\":" + std::to_string(c.heldBack);
}

}  // namespace

void AdReport::observe(engine::Scene* running) {
    if (!running) return;
    // The strip joins a screen's layer (the scene's child) or the scene itself: looking
    // two levels down keeps the watch cheap enough for every frame of a long run.
    auto count = [this](engine::Node* node) {
        auto* banner = dynamic_cast<HouseIconsBannerLayer*>(node);
        if (!banner || !SceneProbe::isShown(banner)) return;
        int offers = 0;
        for (engine::Node* part : SceneProbe::nodesUnder(banner))
            offers += dynamic_cast<engine::MenuItem*>(part) && SceneProbe::isShown(part);
        // A maximum for a single banner, not a sum: banners with 3 and 4 offers on show leave it
        // at 4.
        if (offers > mostBannerOffers_) mostBannerOffers_ = offers;
    };
    for (engine::Node* child : running->getChildren()) {
        count(child);
        for (engine::Node* grandchild : child->getChildren()) count(grandchild);
    }
}

void AdReport::print(std::FILE* out, const AdWaterfallReport& report) const {
    std::fprintf(out, "brimble: ad waterfall\n");
    std::fprintf(out, "  %-24s %8s %6s %8s %9s %6s\n", "placement / network", "requests", "shows", "failures",
                 "house ads", "held");
    for (const AdWaterfallReport::Row& placement : report.placements()) {
        printRow(out, placement.placement, placement.counts);
        for (const AdWaterfallReport::Row& row : report.rows())
            if (row.placement == placement.placement) printRow(out, "  " + row.network, row.counts);
    }
    // A negative gap is the report's sign that there is no gap to give; 0 counts as a real one.
    if (report.shortestGap() < 0) {
        std::fprintf(out, "  interstitials shown: %d, shortest gap: none\n", report.interstitialsShown());
    } else {
        std::fprintf(out, "  interstitials shown: %d, shortest gap: %.1f s\n", report.interstitialsShown(),
                     report.shortestGap());
    }
    std::fprintf(out, "  house banner: at most %d offer(s) on show at once\n", mostBannerOffers_);
}

std::string AdReport::journalFields(const AdWaterfallReport& report) const {
    std::string placements;
    for (const AdWaterfallReport::Row& placement : report.placements()) {
        std::string networks;
        for (const AdWaterfallReport::Row& row : report.rows()) {
            if (row.placement != placement.placement) continue;
            // The comma goes before every entry but the first. The std::string in the middle is
            // needed because two character pointers cannot be added.
            networks += (networks.empty() ? "" : ",") + std::string("{\"network\":") + Journal::quote(row.network) +
                        "," + countFields(row.counts) + "}";
        }
        placements += (placements.empty() ? "" : ",") + std::string("{\"placement\":") +
                      Journal::quote(placement.placement) + "," + countFields(placement.counts) + ",\"networks\":[" +
                      networks + "]}";
    }
    // Holds the JSON word null unless there is a gap to write over it; a gap of 12.5 becomes
    // 12.500.
    char gap[32] = "null";
    if (report.shortestGap() >= 0) std::snprintf(gap, sizeof gap, "%.3f", report.shortestGap());
    return "\"placements\":[" + placements + "],\"interstitialsShown\":" + std::to_string(report.interstitialsShown()) +
           ",\"shortestGap\":" + gap + ",\"mostBannerOffers\":" + std::to_string(mostBannerOffers_);
}
