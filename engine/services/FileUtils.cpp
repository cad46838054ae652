/*
 * Turns file names into bytes and writes files so that a reader sees either the old or the new
 * contents. A relative name goes to the host's reader when one is set, otherwise to a path under
 * the resource root; an absolute name must lie under the resource root or the writable directory.
 * Reads pass through candidatePath() and then readRegularFile(), which bounds the size. Writes go
 * to a temporary file beside the target that is then renamed over it. Refusals come back as empty
 * values or false, with a log line for the less ordinary ones.
 */
#include "engine/services/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A new file from a mkstemp pattern, open for writing and closed on exec. Android's C library
// has mkostemp only from API 23; the phone build targets API 21, where the flag is set after.
int createTemporary(std::string& pattern) {
#if defined(__ANDROID__) && __ANDROID_API__ < 23
    // mkstemp replaces the X's in place, so afterwards the caller's string holds the real name,
    // which it needs for the rename or unlink.
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
#else
    return ::mkostemp(pattern.data(), O_CLOEXEC);
#endif
}

// An empty name stays empty; a slash added to it would turn "no directory" into the file system's
// root.
std::string withSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory;
}

// Normalizes by text alone, without following links: with /app as the working directory,
// "a/../Images" becomes "/app/Images/". The closing slash matters to the prefix checks, since
// without it "/app/ImagesOld/x" would pass as lying inside "/app/Images".
std::string absoluteDirectory(const std::string& directory) {
    if (directory.empty()) return std::string();
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(directory), ec);
    if (ec) p = fs::path(directory);
    return withSlash(p.lexically_normal().string());
}

// Compares whole path components, so "a/../b" is caught while a name such as "a..b" is allowed.
bool hasDotDot(const std::string& path) {
    for (const auto& part : fs::path(path))
        if (part == "..") return true;
    return false;
}

// An empty prefix matches nothing, so a directory that is not set admits no path.
bool startsWith(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Environment values that are not absolute are ignored, because they would make the place depend
// on the working directory.
std::string defaultWritableDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return withSlash(xdg) + "brimble/";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return withSlash(home) + ".local/share/brimble/";
    return "/tmp/brimble/";
}

// write() may take fewer bytes than asked, so the loop goes on from where it stopped. On failure
// errno is left as write() set it, for the caller's message.
bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() : resourceRoot_(absoluteDirectory("Images")) {}

void FileUtils::setResourceRoot(const std::string& directory) { resourceRoot_ = absoluteDirectory(directory); }

// A NUL is refused because the C calls would stop at it and open a different, shorter name than
// the one checked.
bool FileUtils::isSafeRelativePath(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\0') != std::string::npos) return false;
    return !hasDotDot(name);
}

// Gives the path a name stands for without touching the disk, or an empty string when the name is
// refused. An absolute name is normalized before the prefix test, so with the root "/app/Images/"
// the name "/app/Images/./a.png" is accepted as "/app/Images/a.png", and "/app/other/a.png" is
// refused.
std::string FileUtils::candidatePath(const std::string& filename) const {
    if (filename.empty() || filename.find('\0') != std::string::npos) return std::string();
    if (filename.front() == '/') {
        if (hasDotDot(filename)) return std::string();
        const std::string normal = fs::path(filename).lexically_normal().string();
        const std::string writable = writablePath_.empty() ? defaultWritableDirectory() : writablePath_;
        if (!startsWith(normal, resourceRoot_) && !startsWith(normal, writable)) return std::string();
        return normal;
    }
    if (!isSafeRelativePath(filename)) return std::string();
    return resourceRoot_ + filename;
}

bool FileUtils::isReaderName(const std::string& filename) const {
    return reader_ && !filename.empty() && filename.front() != '/';
}

// Calls reader_ without testing it, so callers must have asked isReaderName() first. The size
// limit is applied to what the reader has already returned.
std::optional<std::vector<unsigned char>> FileUtils::readResource(const std::string& name) const {
    if (!isSafeRelativePath(name)) return std::nullopt;
    auto bytes = reader_(name);
    if (bytes && bytes->size() > kMaxFileBytes) {
        logLine("engine: file too large " + name);
        return std::nullopt;
    }
    return bytes;
}

std::string FileUtils::resolve(const std::string& filename) const {
    if (isReaderName(filename)) return std::string();
    const std::string candidate = candidatePath(filename);
    return !candidate.empty() && isRegularFile(candidate) ? candidate : std::string();
}

void FileUtils::noticeMissing(const std::string& filename) const {
    if (missingFileNotice_) logLine("engine: missing file " + filename);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    // A resource of the reader has no path, which does not make it missing.
    if (isReaderName(filename)) return std::string();
    std::string path = resolve(filename);
    if (path.empty()) noticeMissing(filename);
    return path;
}

// With a reader the only test is to read the whole resource, so this costs as much as loading it,
// and one over the size limit counts as absent.
bool FileUtils::isFileExist(const std::string& filename) const {
    if (isReaderName(filename)) return readResource(filename).has_value();
    return !resolve(filename).empty();
}

std::optional<std::vector<unsigned char>> FileUtils::getFileData(const std::string& filename) const {
    auto bytes = readFileData(filename);
    if (!bytes) noticeMissing(filename);
    return bytes;
}

std::optional<std::vector<unsigned char>> FileUtils::readFileData(const std::string& filename) const {
    if (isReaderName(filename)) return readResource(filename);
    const std::string path = candidatePath(filename);
    if (path.empty()) return std::nullopt;
    return readRegularFile(path);
}

// Non-blocking open keeps a named pipe without a writer from hanging the call. The type and size
// are then checked on the open descriptor, not the path, so they describe the very file that is
// read.
std::optional<std::vector<unsigned char>> FileUtils::readRegularFile(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Plain absence is left to the callers to report; other causes, such as missing
        // permission, are logged here.
        if (errno != ENOENT && errno != ENOTDIR) {
            logLine("engine: cannot open " + path + " (" + std::strerror(errno) + ")");
        }
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        logLine("engine: not a regular file " + path);
        return std::nullopt;
    }
    auto tooLarge = [&] {
        ::close(fd);
        logLine("engine: file too large " + path);
        return std::nullopt;
    };
    if (st.st_size > static_cast<off_t>(kMaxFileBytes)) return tooLarge();
    std::vector<unsigned char> bytes;
    // Only a hint that saves regrowth; the loop below reads until the end of the file whatever
    // size was reported.
    bytes.reserve(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)));
    unsigned char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved before close(), which may overwrite errno.
            const int error = errno;
            ::close(fd);
            logLine("engine: cannot read " + path + " (" + std::strerror(error) + ")");
            return std::nullopt;
        }
        if (n == 0) break;
        // The file may have grown since it was checked.
        if (bytes.size() + static_cast<std::size_t>(n) > kMaxFileBytes) return tooLarge();
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
    auto bytes = getFileData(filename);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Returns the reason for a refusal, or an empty string once the directory exists.
std::string FileUtils::makeWritableDirectory(const std::string& directory) {
    if (directory.empty()) return "an empty name";
    if (directory.find('\0') != std::string::npos) return "a NUL inside the name";
    // Room for the longest file name the game gives its files, so every one of them fits.
    constexpr std::size_t kLongestFileName = 64;
    // With a PATH_MAX of 4096, a directory of 4031 characters passes and one of 4032 is refused,
    // since 4032 + 64 reaches the limit.
    if (absoluteDirectory(directory).size() + kLongestFileName >= PATH_MAX) return "a name too long for a path";
    for (const auto& part : fs::path(directory))
        if (part.native().size() > NAME_MAX) return "a part of the name longer than NAME_MAX";
    std::error_code ec;
    if (fs::exists(directory, ec) && !fs::is_directory(directory, ec)) return "something else is in its place";
    std::error_code made;
    fs::create_directories(directory, made);
    // Success is judged by the folder being there, because create_directories() also returns false
    // when it already existed.
    if (fs::is_directory(directory, ec)) return std::string();
    return "cannot be created (" + (made ? made.message() : std::string("not a folder afterwards")) + ")";
}

// Creates the directory again on each call if it has gone, so callers must be ready for an empty
// result at any time.
std::string FileUtils::getWritablePath() const {
    if (writablePath_.empty()) writablePath_ = defaultWritableDirectory();
    if (!makeWritableDirectory(writablePath_).empty()) {
        // A folder replaced by a file stays so for every later call: one line says it.
        if (!writableRefusalSaid_) logLine("engine: cannot create writable directory " + writablePath_);
        writableRefusalSaid_ = true;
        return std::string();
    }
    // Cleared on success, so a later failure is logged anew.
    writableRefusalSaid_ = false;
    return writablePath_;
}

// Nothing is created until getWritablePath() runs; an empty name brings back the default
// directory.
void FileUtils::setWritablePath(const std::string& directory) {
    writablePath_ = absoluteDirectory(directory);
    writableRefusalSaid_ = false;
}

namespace {
// A writer killed between creating its temporary file and the rename leaves that file
// behind; the next write of the same file clears them, so crashes cannot fill the disk.
void removeStaleTemporaries(const std::string& directory, const std::string& name) {
    // For "save" the prefix is ".save." and a match has exactly 6 more characters, the length of
    // the XXXXXX that the temporary's pattern ends in.
    const std::string prefix = "." + name + ".";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        const std::string file = entry.path().filename().string();
        if (file.size() == prefix.size() + 6 && file.compare(0, prefix.size(), prefix) == 0 &&
            entry.is_regular_file(error)) {
            fs::remove(entry.path(), error);
        }
    }
}
}  // namespace

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& text) {
    return writeFileAtomically(path, std::vector<unsigned char>(text.begin(), text.end()));
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes) {
    const fs::path target(path);
    const std::string directory = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    // The temporary sits in the target's own directory because rename() works only within one file
    // system.
    std::string temp = directory + "/." + target.filename().string() + ".XXXXXX";
    // Takes errno before the clean-up can change it. A valid fd means the temporary still has to
    // be closed and removed; -1 means there is nothing left to clean up.
    auto fail = [&](const char* what, int fd) {
        const int error = errno;
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
        }
        logLine("engine: could not write file " + path + " (" + what + ": " + std::strerror(error) + ")");
        return false;
    };
    if (target.filename().empty()) {
        // No system call has failed here, so errno is set by hand to give the message a cause; a
        // path ending in a slash leads here.
        errno = EISDIR;
        return fail("name", -1);
    }
    removeStaleTemporaries(directory, target.filename().string());
    const int fd = createTemporary(temp);
    if (fd < 0) return fail("create", -1);
    if (!writeAll(fd, bytes.data(), bytes.size())) return fail("write", fd);
    // mkstemp creates files that only the owner can read, so the usual mode is set before the file
    // takes its final name.
    if (::fchmod(fd, 0644) != 0) return fail("mode", fd);
    // The bytes must reach the disk before the rename, or a power failure could leave the final
    // name on an incomplete file.
    if (::fsync(fd) != 0) return fail("sync", fd);
    // After close() the descriptor must not be used again even if it failed, so the temporary is
    // removed here and fail() gets -1.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        errno = error;
        return fail("close", -1);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        errno = error;
        return fail("rename", -1);
    }
    // Without syncing the directory the rename itself can be lost on power failure.
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so failing to open or sync the directory does not change
    // the result.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace engine
