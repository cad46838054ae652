// The key-value settings store: bool and integer keys with defaults, kept in memory and
// written to one file behind the main thread: flush() hands a copy of every value to the
// store's writer thread and returns at once, as a phone's apply() does, so the main
// thread never waits for the disk (a write is two fsyncs). The writer replaces the file
// atomically (temporary file in the same directory, flushed to disk, renamed over,
// directory synced), so a kill at any moment leaves the old file or the new one, never
// half of one; a write queued and not yet begun is replaced by the next flush's. Reopening,
// waitForWrites() (the app's pause) and the end of the process wait for what was handed
// over. A missing or damaged file reads as all defaults, and the next flush writes a good
// one; so does anything but a regular file (a named pipe, a directory), which is logged
// and never opened in a way that could block. A failed write logs one line, leaves the old
// file in place and keeps the values in memory. Main thread only, but for the writer.
//
// File: a "brimble-settings 1" line, one "b <key> <0|1>" or "i <key> <value>" line per key,
// then "end <count>". Keys are kept only when they have no whitespace.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class SettingsStore {
public:
    static SettingsStore& shared();

    // Reads `path` (replacing whatever is in memory) and remembers it for flush(). A path
    // that is empty or relative (to wherever the process stands) is not a place for the
    // settings: they are then kept in memory only, and flush() writes nothing.
    void open(const std::string& path);
    const std::string& path() const { return path_; }

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);

    // Hands every value to the writer; false when the store has no file to write.
    bool flush();
    // Waits until what was handed over is on disk; false when a write since the last wait
    // failed (each failure has logged its line).
    bool waitForWrites();

    // What the writer does with a path and the text for it (FileUtils::writeFileAtomically
    // unless replaced; tests put a slow disk here). Set while no write is pending.
    using Writer = std::function<bool(const std::string& path, const std::string& text)>;
    void setWriter(Writer writer);

    ~SettingsStore();

private:
    SettingsStore();
    void writeLoop();

    struct Entry {
        bool isBool = false;
        long long value = 0;
    };
    bool load(const std::string& text);
    std::string serialise() const;

    std::string path_;
    std::map<std::string, Entry> values_;

    struct Write {
        std::string path;
        std::string text;
    };
    std::mutex mutex_;
    std::condition_variable wake_;  // a write queued, or the end
    std::condition_variable idle_;  // nothing queued or being written
    Writer writer_;
    std::optional<Write> queued_;
    bool writing_ = false;
    bool failed_ = false;
    bool stopping_ = false;
    std::thread thread_;  // started by the first flush
};

}  // namespace engine
