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
// On a phone the resources are not files: they are packed in the app's package, and a
// resource reader installed here (the host's, see HostResources) reads each resource name
// from there. The same checks hold: only safe relative names are asked for, and nothing
// larger than kMaxFileBytes is taken. Full paths (the writable directory's files) are
// still read from disk. A resource then has no full path: fullPathForFilename answers
// empty for it.
//
// Every file is read only when it is a regular file, and without ever blocking on it: a
// named pipe or a device put in place of a data file (the writable directory is the
// world's to fill) would otherwise hold the launch in open() or read() for ever. Such a
// file reads as missing and is logged as "engine: not a regular file <path>", whatever
// the notice switch below says. A file or resource over kMaxFileBytes reads as missing
// too and is logged as "engine: file too large <name>".
//
// When the missing-file notice is on (the default), every failed lookup logs
// "engine: missing file <name>".
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    // The most bytes one file or resource may hold: as much as the largest picture the
    // image codecs accept once decoded, so no legal resource is refused.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

    // The bytes of one resource name (a safe relative path, checked before the call), or
    // nullopt when there is no such resource. It must not hand over more than
    // kMaxFileBytes (a larger resource is refused all the same).
    using ResourceReader = std::function<std::optional<std::vector<unsigned char>>(const std::string& name)>;

    static FileUtils& shared();

    // The folder resource names are relative to; stored with a trailing '/'.
    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return resourceRoot_; }
    // With a reader, every resource name is read through it instead of under the
    // resource root; an empty one goes back to the root.
    void setResourceReader(ResourceReader reader) { reader_ = std::move(reader); }
    bool hasResourceReader() const { return static_cast<bool>(reader_); }

    // The full path of an existing regular file, or empty when it is missing or refused
    // (or is a resource of the reader, which has no path).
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
    // demand; an empty string when it cannot be (a data file is then not written at all,
    // never to a path relative to the working folder), said once in the log as "engine:
    // cannot create writable directory <path>" until it can be again.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& directory);

    // Why `directory` cannot be a writable directory, or empty when it can, after creating
    // it when missing: an empty name, a NUL inside (the system would read only the part
    // before it), a name too long for a file in it to fit in PATH_MAX or with a part longer
    // than NAME_MAX, a folder that cannot be created, anything else in its place.
    static std::string makeWritableDirectory(const std::string& directory);

    void setMissingFileNotice(bool on) { missingFileNotice_ = on; }
    bool isMissingFileNotice() const { return missingFileNotice_; }

    // True when `name` is a non-empty relative path without any ".." component.
    static bool isSafeRelativePath(const std::string& name);

    // The bytes of the file at `path` when it is a regular file: opened without blocking
    // and checked on the open descriptor, so what is read is what was checked. nullopt
    // when it is missing (not logged), anything but a regular file, over kMaxFileBytes or
    // unreadable (all three logged).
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
    // A resource name that the reader answers for (every relative name, once one is set).
    bool isReaderName(const std::string& filename) const;
    std::optional<std::vector<unsigned char>> readResource(const std::string& name) const;

    std::string resourceRoot_;
    ResourceReader reader_;
    mutable std::string writablePath_;
    mutable bool writableRefusalSaid_ = false;
    bool missingFileNotice_ = true;
};

}  // namespace engine
