// What the parsing of a game-implementation document needs from the platform: the cached
// and the shipped copies of the document, a place to cache a fully good answer, the icon
// download, and the writable directory where downloaded icons land. The service client
// implements it over the engine's files and HTTP client; tools implement it over plain
// files or nothing at all.
#pragma once

#include <optional>
#include <string>

class GameImplementationEnvironment {
public:
    // Text of the cached answer, or nothing when there is none.
    virtual std::optional<std::string> readCachedDocument() = 0;
    // Text of the configuration shipped with the app, or nothing.
    virtual std::optional<std::string> readShippedDocument() = 0;
    // Replaces the cached answer with `text`.
    virtual void saveDocument(const std::string& text) = 0;
    // Starts fetching one game's icon; it is saved as "<gameName>.png" in the writable
    // directory when the name is usable as a file name.
    virtual void downloadIcon(const std::string& url, const std::string& gameName) = 0;
    // The writable directory, ending with a separator.
    virtual std::string writableDirectory() const = 0;

protected:
    ~GameImplementationEnvironment() = default;
};
