// What the ad waterfall did over a run, for the maker to read: per placement and network
// the requests and shows the game asked of the network, the failures the host reported,
// the asks that fell through to house ads, the shows held back by the children's pacing,
// and the shortest gap between two interstitial shows. The banner counts as a placement
// of its own, "banner". The mediation service fills it as it works; the desktop player
// prints it. Main thread only.
#pragma once

#include <string>
#include <vector>

class AdWaterfallReport {
public:
    static constexpr const char* kBanner = "banner";

    struct Counts {
        int requests = 0;
        int shows = 0;
        int failures = 0;
        int houseAdFallbacks = 0;
        int heldBack = 0;
        Counts& operator+=(const Counts& other);
    };
    struct Row {
        std::string placement;
        std::string network;
        Counts counts;
    };

    // `houseAdFallback`: the placement's own networks were used up and house ads took the ask.
    void requested(const char* placement, const char* network, bool houseAdFallback);
    void showAsked(const char* placement, const char* network, bool houseAdFallback);
    // An interstitial show that reached its network at `now` (game seconds).
    void interstitialShown(double now);
    void failed(const char* placement, const char* network);
    void heldBack(const char* placement, const char* network);

    // Placement then network, in the order each was first met.
    const std::vector<Row>& rows() const { return rows_; }
    // The placements in first-met order, each with the sum of its networks' counts.
    std::vector<Row> placements() const;
    int interstitialsShown() const { return shown_; }
    // Negative until two interstitials were shown.
    double shortestGap() const { return shortestGap_; }

private:
    Counts& at(const char* placement, const char* network);

    std::vector<Row> rows_;
    int shown_ = 0;
    double lastShown_ = 0;
    double shortestGap_ = -1;
};
