// The key-value settings store: bool and integer keys with defaults, kept in memory and
// written to one file by flush(). The file is replaced atomically (temporary file in the
// same directory, flushed to disk, renamed over, directory synced), so a crash leaves the
// old file or the new one, never half of one. A missing or damaged file reads as all
// defaults, and the next flush writes a good one; so does anything but a regular file (a
// named pipe, a directory), which is logged and never opened in a way that could block. A failed flush logs one line,
// leaves the old file in place and keeps the values in memory. Main thread only.
//
// File: a "brimble-settings 1" line, one "b <key> <0|1>" or "i <key> <value>" line per key,
// then "end <count>". Keys are kept only when they have no whitespace.
#pragma once

#include <map>
#include <string>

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

    // Writes every value; false (and one log line) when the file could not be replaced.
    bool flush();

private:
    struct Entry {
        bool isBool = false;
        long long value = 0;
    };
    bool load(const std::string& text);
    std::string serialise() const;

    std::string path_;
    std::map<std::string, Entry> values_;
};

}  // namespace engine
