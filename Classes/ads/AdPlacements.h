// The names of the four interstitial placements, as the game service's configuration,
// the mediation service's lists, its log lines and analytics spell them. Every piece of
// the game and its tools names a placement through these.
#pragma once

namespace AdPlacements {
constexpr const char* kGameStart = "game_start";
constexpr const char* kGameMid = "game_mid";
constexpr const char* kGameEnd = "game_end";
constexpr const char* kGameIncentive = "game_incentive";
}  // namespace AdPlacements
