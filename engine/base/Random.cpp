/*
 * Keeps one process-wide generator function, which random32() calls and the setters replace. While
 * it is empty, the next draw first fills it with a Mersenne Twister seeded from the steady clock.
 */
#include "engine/base/Random.h"

#include <chrono>
#include <memory>
#include <random>
#include <utility>

namespace engine {

namespace {
std::function<std::uint32_t()>& source() {
    static std::function<std::uint32_t()> s;
    return s;
}

std::function<std::uint32_t()> seeded(std::uint64_t seed) {
    // Copying a std::function copies its target, so the engine is shared to let copies continue
    // one sequence. Only the low 32 bits of the seed count.
    auto engine = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(seed));
    return [engine]() { return static_cast<std::uint32_t>((*engine)()); };
}
}  // namespace

std::uint32_t random32() {
    if (!source()) {
        source() = seeded(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    }
    return source()();
}

void setRandomSource(std::function<std::uint32_t()> s) { source() = std::move(s); }

void setRandomSequence(std::vector<std::uint32_t> values) {
    // With no values the generator below would read past the end and take a modulo by zero.
    if (values.empty()) values.push_back(0);
    auto state = std::make_shared<std::pair<std::vector<std::uint32_t>, std::size_t>>(std::move(values), 0);
    source() = [state]() {
        std::uint32_t v = state->first[state->second];
        state->second = (state->second + 1) % state->first.size();
        return v;
    };
}

void setRandomSeed(std::uint64_t seed) { source() = seeded(seed); }

}  // namespace engine
