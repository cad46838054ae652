// Resource and writable-file access for the engine and the game.
//
// Resources are looked up under one resource root (the app's "Images" folder). A
// resource name is a relative path; a name with a ".." component is refused, so a name
// that came from outside (a server, a file) can never reach above the root. An absolute
// path is accepted only when it lies inside the resource root or the writable directory
// (the game keeps files it wrote itself there and reads them back by full path); every
// other absolute path is refused. The check is on the text of the path: links inside the
// root are trusted, as the root's content ships with the app.
//
// The writable directory is where the game keeps its own files (caches, settings,
// downloaded icons); it is created on first use and always ends with '/'.
//
// Every file is read only when it is a regular file, and without ever blocking on it: a
// named pipe or a device put in place of a data file (the writable directory is the
// world's to fill) would otherwise hold the launch in open() or read() for ever. Such a
// file reads as missing and is logged as "engine: not a regular file <path>", whatever
// the notice switch below says.
//
// When the missing-file notice is on (the default), every failed lookup logs
// "engine: missing file <name>".
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& shared();

    // The folder resource names are relative to; stored with a trailing '/'.
    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    // The full path of an existing regular file, or empty when it is missing or refused.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // The file's bytes, looked up as fullPathForFilename does; nullopt when missing,
    // refused or unreadable.
    std::optional<std::vector<unsigned char>> getFileData(const std::string& filename) const;
    // The same read without the missing-file notice, for callers that report a missing
    // file in their own words.
    std::optional<std::vector<unsigned char>> readFileData(const std::string& filename) const;
    std::optional<std::string> getStringFromFile(const std::string& filename) const;

    // Desktop default: $XDG_DATA_HOME/brimble/, else ~/.local/share/brimble/. Created on
    // demand (an empty string when it cannot be created).
    std::string getWritablePath() const;
    void setWritablePath(const std::string& directory);

    void setMissingFileNotice(bool on) { missingFileNotice_ = on; }
    bool isMissingFileNotice() const { return missingFileNotice_; }

    // True when `name` is a non-empty relative path without any ".." component.
    static bool isSafeRelativePath(const std::string& name);

    // The bytes of the file at `path` when it is a regular file: opened without blocking
    // and checked on the open descriptor, so what is read is what was checked. nullopt
    // when it is missing (not logged), anything but a regular file, or unreadable (both
    // logged).
    static std::optional<std::vector<unsigned char>> readRegularFile(const std::string& path);

    // Replaces `path` with `bytes` so that a crash or power loss leaves either the old or
    // the new content, never a torn file: a temporary file in the same directory is
    // written and synced, renamed over `path`, and the directory is synced. On failure
    // the old file is untouched, the failure is logged and the result is false.
    static bool writeFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes);
    static bool writeFileAtomically(const std::string& path, const std::string& text);

private:
    FileUtils();
    // The path `filename` names, checked as text only; empty when refused.
    std::string candidatePath(const std::string& filename) const;
    // candidatePath, when a regular file is there.
    std::string resolve(const std::string& filename) const;
    void noticeMissing(const std::string& filename) const;

    std::string resourceRoot_;
    mutable std::string writablePath_;
    bool missingFileNotice_ = true;
};

}  // namespace engine
