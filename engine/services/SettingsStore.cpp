/*
 * Keeps typed settings in a map and saves them as text through a background thread. The map
 * belongs to the calling thread and is used without a lock; flush turns it into a string, and that
 * copy is what the writer thread sees. The mutex guards what the two threads share: the queued
 * write, the writer function and the writing, failed and stopping flags. Loading checks the whole
 * text before it replaces the map.
 */
#include "engine/services/SettingsStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace {

const char* const kHeader = "brimble-settings 1";

bool usableKey(const std::string& key) {
    if (key.empty()) return false;
    // The bytes are taken as unsigned so that UTF-8 bytes from 0x80 up pass; as negative chars
    // they would compare below the space and be refused.
    for (unsigned char c : key) {
        if (c <= ' ' || c == 0x7f) return false;
    }
    return true;
}

}  // namespace

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

SettingsStore::SettingsStore()
    : writer_([](const std::string& path, const std::string& text) {
          return FileUtils::writeFileAtomically(path, text);
      }) {}

SettingsStore::~SettingsStore() {
    // The end of the process: what was handed over is written first.
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The thread exists only after a first flush, so it may not be joinable.
    if (thread_.joinable()) thread_.join();
}

void SettingsStore::setWriter(Writer writer) {
    waitForWrites();
    std::lock_guard<std::mutex> lock(mutex_);
    writer_ = std::move(writer);
}

void SettingsStore::open(const std::string& path) {
    // A write still on its way would land after this read.
    waitForWrites();
    values_.clear();
    // A relative path would put the settings wherever the process happens to stand.
    if (path.empty() || path.front() != '/') {
        path_.clear();
        if (!path.empty()) logLine("engine: settings not kept in a relative path " + path);
        return;
    }
    path_ = path;
    // Anything but a regular file there (a named pipe would block the launch) reads as
    // no file; the next flush puts a real one in its place.
    const auto bytes = FileUtils::readRegularFile(path);
    if (!bytes) return;
    if (!load(std::string(bytes->begin(), bytes->end()))) values_.clear();
}

// Entries gather in a local map and reach values_ only once the end line fits. A file with "b
// sound 1", "i level 3" and "end 2" after the header loads two entries.
bool SettingsStore::load(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    std::map<std::string, Entry> read;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind, key, value, extra;
        if (!(fields >> kind >> key)) return false;
        if (kind == "end") {
            // The count guards against a file cut off at a line boundary.
            char* stop = nullptr;
            const unsigned long count = std::strtoul(key.c_str(), &stop, 10);
            // Comparing with the size of the map also refuses repeated keys: two lines for one key
            // leave one entry, which does not match "end 2".
            if (*stop != '\0' || count != read.size() || (fields >> extra)) return false;
            if (std::getline(in, line)) return false;
            values_ = std::move(read);
            return true;
        }
        if (!(fields >> value) || (fields >> extra) || !usableKey(key)) return false;
        Entry entry;
        if (kind == "b" && (value == "0" || value == "1")) {
            entry.isBool = true;
            entry.value = value == "1";
        } else if (kind == "i") {
            // strtoll sets errno on overflow but does not clear it on success, so a value left by
            // an earlier call would look like a failure.
            errno = 0;
            char* stop = nullptr;
            const long long number = std::strtoll(value.c_str(), &stop, 10);
            // Keeping to the range of int lets getIntegerForKey cast the stored value without
            // loss.
            if (errno != 0 || *stop != '\0' || number < INT_MIN || number > INT_MAX) return false;
            entry.value = number;
        } else {
            return false;
        }
        read[key] = entry;
    }
    // The lines ran out before an end line, so the text is incomplete.
    return false;
}

std::string SettingsStore::serialise() const {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [key, entry] : values_) {
        text += entry.isBool ? "b " : "i ";
        text += key + " " + std::to_string(entry.value) + "\n";
    }
    text += "end " + std::to_string(values_.size()) + "\n";
    return text;
}

// The type has to match as well as the key: an integer 1 is not read as true but gives the
// default. Setting a key again replaces its type along with its value.
bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end() || !found->second.isBool) return defaultValue;
    return found->second.value != 0;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    if (!usableKey(key)) return;
    values_[key] = Entry{true, value ? 1 : 0};
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end() || found->second.isBool) return defaultValue;
    return static_cast<int>(found->second.value);
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    if (!usableKey(key)) return;
    values_[key] = Entry{false, value};
}

bool SettingsStore::flush() {
    if (path_.empty()) return false;
    Write write{path_, serialise()};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The write is queued before the thread starts, and the loop tests for it before sleeping,
        // so a notification sent too early loses nothing. If flushes B and C come while A is being
        // written, C replaces B and the file gets A, then C.
        queued_ = std::move(write);
        if (!thread_.joinable()) thread_ = std::thread([this] { writeLoop(); });
    }
    wake_.notify_one();
    return true;
}

bool SettingsStore::waitForWrites() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !queued_ && !writing_; });
    const bool written = !failed_;
    // Reading the result clears it, so a failure is reported to one wait.
    failed_ = false;
    return written;
}

void SettingsStore::writeLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || queued_; });
        // Testing the queue rather than stopping_ lets a write queued just before the end still be
        // carried out.
        if (!queued_) return;  // stopping, and everything is written
        const Write write = std::move(*queued_);
        // A moved-from optional still counts as full, hence the reset. It and writing_ change
        // under one lock, so a waiter can't see the store idle in between.
        queued_.reset();
        writing_ = true;
        const Writer writer = writer_;
        // The lock is released during the write so that flush can queue the next one without
        // waiting for the disk.
        lock.unlock();
        // A failed write has said why in the log; the values stay in memory for the next try.
        const bool written = writer(write.path, write.text);
        lock.lock();
        writing_ = false;
        if (!written) failed_ = true;
        // With another write queued the store isn't idle yet; the loop takes that one first.
        if (!queued_) idle_.notify_all();
    }
}

}  // namespace engine
