// Fuzz target: a cached game-implementation document through the parser's cache path.
//
// Input: one byte choosing the sections (all, ad placements only, games only), then the
// cached copy and optionally the shipped configuration, separated by a "\n=====\n" line.
// Checked on every input, both for the read of the cache (with its fall-back to the
// shipped copy) and for the document parsed directly: each chosen section is answered
// exactly once, ad placements first, no other; a cached copy is never written back;
// nothing outlives the parser.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "ParserFuzzDoubles.h"
#include "engine/base/Object.h"
#include "service/GameImplementationParser.h"

namespace {

std::string expectedAnswers(int selector) {
    switch (selector) {
        case GameImplementationParser::kAdPlacementsOnly: return "A";
        case GameImplementationParser::kCrossPromoOnly: return "C";
        default: return "AC";
    }
}

void readThroughCache(const std::vector<std::string>& parts, int selector) {
    FuzzEnvironment environment;
    environment.cached = parts[0];
    if (parts.size() > 1) environment.shipped = parts[1];
    FuzzDelegate delegate;
    GameImplementationParser parser(environment);
    parser.setDelegate(&delegate);

    parser.getGameImplementationFromFile(selector);

    FUZZ_CHECK(delegate.answers == expectedAnswers(selector));
    FUZZ_CHECK(environment.saved.empty());
    engine::AutoreleasePool::shared().drain();
}

void parseDirectly(const std::string& document, int selector) {
    FuzzEnvironment environment;
    FuzzDelegate delegate;
    GameImplementationParser parser(environment);
    parser.setDelegate(&delegate);

    parser.parseResponseFromFile(document.c_str(), selector);

    FUZZ_CHECK(delegate.answers == expectedAnswers(selector));
    FUZZ_CHECK(environment.saved.empty());
    FUZZ_CHECK(parser.getAdPlacementDictionay() != nullptr);
    FUZZ_CHECK(parser.getCrossPromoList() != nullptr);
    engine::AutoreleasePool::shared().drain();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    if (size == 0) return 0;
    const int selector = data[0] % 3;
    const std::vector<std::string> parts = fuzz::splitParts(data + 1, size - 1, 2);
    const long liveBefore = engine::Object::liveCount();
    readThroughCache(parts, selector);
    parseDirectly(parts[0], selector);
    engine::AutoreleasePool::shared().drain();
    FUZZ_CHECK(engine::Object::liveCount() == liveBefore);
    return 0;
}
