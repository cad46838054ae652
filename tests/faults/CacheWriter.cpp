// Helper program of the killed-writer fault test: writes the game-service cache and the
// settings file over and over, as fast as it can, alternating between two versions of
// each, until it is killed; or, given "settings-once VERSION", changes the settings once
// and waits to be killed (or exits, given "exit" too). Its first argument is the writable
// folder.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "CacheDocuments.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "service/FileOperation.h"

namespace {

// One change of the settings, as the game makes one: every key set to `version`, handed
// to the writer; "changed" once flush() returned. Then the process waits to be killed,
// or with "exit" ends at once.
int changeSettingsOnce(engine::SettingsStore& store, int version, bool exitAfter) {
    for (int k = 0; k < 100; ++k) store.setIntegerForKey("key" + std::to_string(k), version - 1);
    store.setIntegerForKey("version", version);
    store.flush();
    std::puts("changed");
    std::fflush(stdout);
    if (exitAfter) return 0;
    for (;;) pause();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: cache_writer WRITABLE_DIR [settings-once VERSION [exit]]\n");
        return 2;
    }
    engine::setLogPrinting(false);
    engine::FileUtils::shared().setWritablePath(argv[1]);
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.open(std::string(argv[1]) + "/settings");
    if (argc >= 4) return changeSettingsOnce(store, std::atoi(argv[3]), argc == 5);
    const std::string versions[2] = {cacheDocument(1, 20), cacheDocument(2, 3000)};
    std::puts("writing");
    std::fflush(stdout);
    for (unsigned long i = 0;; ++i) {
        FileOperation::saveToFile(versions[i % 2]);
        for (int k = 0; k < 100; ++k) store.setIntegerForKey("key" + std::to_string(k), static_cast<int>(i % 2));
        store.setIntegerForKey("version", static_cast<int>(i % 2) + 1);
        store.flush();
    }
}
