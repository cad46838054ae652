// Fuzz target: an answer of the game service through the parser's network path.
//
// Input: the answer's body, then optionally the cached copy and the shipped configuration,
// separated by "\n=====\n" lines. Checked on every input: the delegate hears the ad
// placements exactly once and then the games exactly once; the body's text (all of it up
// to its first zero byte) becomes the cache exactly when the parser calls the answer good,
// and only when that text, to its last byte, is one JSON document; nothing outlives the
// parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include <jansson.h>

#include "FuzzCheck.h"
#include "ParserFuzzDoubles.h"
#include "engine/base/Object.h"
#include "service/GameImplementationParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const std::vector<std::string> parts = fuzz::splitParts(data, size, 3);
    const long liveBefore = engine::Object::liveCount();
    {
        FuzzEnvironment environment;
        if (parts.size() > 1) environment.cached = parts[1];
        if (parts.size() > 2) environment.shipped = parts[2];
        FuzzDelegate delegate;
        GameImplementationParser parser(environment);
        parser.setDelegate(&delegate);

        const bool good = parser.parseResponseFromNetwork(parts[0]);

        FUZZ_CHECK(delegate.answers == "AC");
        FUZZ_CHECK(environment.saved.size() == (good ? 1u : 0u));
        if (good) {
            const std::string text = parts[0].substr(0, parts[0].find('\0'));
            FUZZ_CHECK(environment.saved[0] == text);
            json_t* whole = json_loadb(text.data(), text.size(), 0, nullptr);
            FUZZ_CHECK(whole != nullptr);
            json_decref(whole);
        }
        FUZZ_CHECK(parser.getAdPlacementDictionay() != nullptr);
        FUZZ_CHECK(parser.getCrossPromoList() != nullptr);
        engine::AutoreleasePool::shared().drain();
    }
    engine::AutoreleasePool::shared().drain();
    FUZZ_CHECK(engine::Object::liveCount() == liveBefore);
    return 0;
}
