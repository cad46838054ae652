// Shared pieces of the fuzz targets: a check that stops the run with a message (libFuzzer
// then saves the input), splitting one input into several documents, and silencing the
// engine's log so the targets run at full speed.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"

#define FUZZ_CHECK(condition)                                                                         \
    do {                                                                                              \
        if (!(condition)) {                                                                           \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                             \
        }                                                                                             \
    } while (0)

namespace fuzz {

// The line that separates the documents of one input.
constexpr const char* kPartSeparator = "\n=====\n";

// At most `count` parts; the last one takes the rest of the input, separators included.
inline std::vector<std::string> splitParts(const unsigned char* data, size_t size, size_t count) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string separator = kPartSeparator;
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() + 1 < count) {
        const size_t found = input.find(separator, start);
        if (found == std::string::npos) break;
        parts.push_back(input.substr(start, found - start));
        start = found + separator.size();
    }
    parts.push_back(input.substr(start));
    return parts;
}

inline void quietLog() {
    static const bool done = [] {
        engine::setLogSink([](engine::LogStream, const std::string&) {});
        return true;
    }();
    (void)done;
}

}  // namespace fuzz
