// The platform's source of 32-bit random numbers. The game never seeds it; tests and
// the player's --seed substitute a source (a fixed sequence or a seeded generator).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

std::uint32_t random32();
// Replaces the source; an empty function restores the default (seeded from the clock).
void setRandomSource(std::function<std::uint32_t()> source);
// Convenience for tests: cycle through `values`.
void setRandomSequence(std::vector<std::uint32_t> values);
// A deterministic generator seeded with `seed`.
void setRandomSeed(std::uint64_t seed);

}  // namespace engine
