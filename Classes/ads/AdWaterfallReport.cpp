/*
 * Counts ad events in a flat list of rows, one for each pair of placement and network, made when
 * the pair is first met. Rows of one placement stay next to each other, and placements() relies on
 * that to sum them in one pass. The gap between interstitials is kept apart from the rows, so
 * interstitialShown() changes no row.
 */
#include "ads/AdWaterfallReport.h"

AdWaterfallReport::Counts& AdWaterfallReport::Counts::operator+=(const Counts& other) {
    requests += other.requests;
    shows += other.shows;
    failures += other.failures;
    houseAdFallbacks += other.houseAdFallbacks;
    heldBack += other.heldBack;
    return *this;
}

// The reference points into rows_ and holds only until the next insertion, so use it at once and
// don't store it. A null name counts as an empty one.
AdWaterfallReport::Counts& AdWaterfallReport::at(const char* placement, const char* network) {
    const std::string place = placement ? placement : "";
    const std::string name = network ? network : "";
    for (Row& row : rows_)
        if (row.placement == place && row.network == name) return row.counts;
    // A new network of a known placement goes after that placement's others, so the rows
    // read placement by placement.
    auto position = rows_.end();
    // Runs to the last match: with rows A, A, B, a new network of A goes in at index 2, before B.
    for (auto it = rows_.begin(); it != rows_.end(); ++it)
        if (it->placement == place) position = it + 1;
    return rows_.insert(position, Row{place, name, {}})->counts;
}

void AdWaterfallReport::requested(const char* placement, const char* network, bool houseAdFallback) {
    Counts& counts = at(placement, network);
    ++counts.requests;
    if (houseAdFallback) ++counts.houseAdFallbacks;
}

void AdWaterfallReport::showAsked(const char* placement, const char* network, bool houseAdFallback) {
    Counts& counts = at(placement, network);
    ++counts.shows;
    if (houseAdFallback) ++counts.houseAdFallbacks;
}

void AdWaterfallReport::interstitialShown(double now) {
    // The first show only sets the time. Shows at 10, 70 and 100 give gaps of 60 and 30, so 30 is
    // kept.
    if (shown_ > 0 && (shortestGap_ < 0 || now - lastShown_ < shortestGap_)) shortestGap_ = now - lastShown_;
    ++shown_;
    lastShown_ = now;
}

void AdWaterfallReport::failed(const char* placement, const char* network) { ++at(placement, network).failures; }

void AdWaterfallReport::heldBack(const char* placement, const char* network) { ++at(placement, network).heldBack; }

std::vector<AdWaterfallReport::Row> AdWaterfallReport::placements() const {
    std::vector<Row> sums;
    for (const Row& row : rows_) {
        if (sums.empty() || sums.back().placement != row.placement) sums.push_back(Row{row.placement, "", {}});
        sums.back().counts += row.counts;
    }
    return sums;
}
