// The player's --fail-ads: chosen ad networks of the in-process host have no ads. Each
// host call that asks such a network for an interstitial (a request or a show) is
// answered, as a host thread would answer it, with the failure report for the placement
// the game asked for, which the ad mediation service handles at the start of the next
// frame; each call that asks it for a banner is answered with a banner failure. Nothing
// else is reported, so a run shows the waterfall's host calls exactly as the game makes
// them. The networks and their host calls are the game's network table.
#pragma once

#include <string>
#include <vector>

namespace engine {
class NativeHost;
}

// Names are the ad service's network names ("AdMob", "Heyzap", "Chartboost", ...).
// Returns the names it does not know, and those of networks without host calls to fail
// (house ads and the networks wired in without an active call).
std::vector<std::string> installFailingAdNetworks(engine::NativeHost& host, const std::vector<std::string>& names);
// "AdMob,Heyzap" split at the commas, blanks trimmed, empty parts dropped.
std::vector<std::string> splitAdNetworkNames(const std::string& list);
