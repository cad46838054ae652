// Fuzz target: the settings file as it may be found on disk (torn, edited, damaged),
// read by the settings store.
//
// Checked on every input: reading never fails loudly; whatever was read, the file that
// flush() writes reads back to the same values (a second flush writes the same bytes).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "engine/services/SettingsStore.h"

namespace {

// A private folder on a memory file system when there is one, so the run does not wear
// the disk.
const std::string& settingsPath() {
    static const std::string path = [] {
        std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
        pattern += "/brimble-fuzz-settings-XXXXXX";
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
        return pattern + "/settings";
    }();
    return path;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const std::string& path = settingsPath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        FUZZ_CHECK(out.good());
    }
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.open(path);
    FUZZ_CHECK(store.flush());
    FUZZ_CHECK(store.waitForWrites());
    const std::string first = readAll(path);

    store.open(path);
    FUZZ_CHECK(store.flush());
    FUZZ_CHECK(store.waitForWrites());
    FUZZ_CHECK(readAll(path) == first);
    return 0;
}
