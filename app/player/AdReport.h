// The player's `--ad-report`: what the ad waterfall did over the run (the mediation
// service's AdWaterfallReport), as a table for the maker on standard output and as the
// journal's one "ads" line. Main thread, at the end of a run.
#pragma once

#include <cstdio>
#include <string>

#include "ads/AdWaterfallReport.h"

class AdReport {
public:
    static void print(std::FILE* out, const AdWaterfallReport& report);
    // The fields of the journal line: "placements" (each with its sums and its
    // "networks"), "interstitialsShown" and "shortestGap" (null until two were shown).
    static std::string journalFields(const AdWaterfallReport& report);
};
