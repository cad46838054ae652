// The cached game-implementation answer: the file "ads.data" in the engine's writable
// directory, and the configuration "SampleJson.txt" that ships among the resources for
// the first run without network. The cache is replaced atomically, so a crash or a full
// disk in the middle of a write leaves the previous copy whole.
#pragma once

#include <optional>
#include <string>

class FileOperation {
public:
    // Replaces the cache with `text`; when it cannot be written, logs
    // "can not create file <path>" and the previous copy stays.
    static bool saveToFile(const std::string& text);
    // The cache's text when it exists and can be read, else the shipped configuration's,
    // else nothing.
    static std::optional<std::string> readFile();

    static std::optional<std::string> readCacheFile();
    static std::optional<std::string> readShippedFile();
    static std::string cacheFilePath();
};
