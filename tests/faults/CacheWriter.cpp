// Helper program of the killed-writer fault test: writes the game-service cache and the
// settings file over and over, as fast as it can, alternating between two versions of
// each, until it is killed. Its arguments are the writable folder and how many games the
// large cache version lists.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CacheDocuments.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "service/FileOperation.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cache_writer WRITABLE_DIR\n");
        return 2;
    }
    engine::setLogPrinting(false);
    engine::FileUtils::shared().setWritablePath(argv[1]);
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.open(std::string(argv[1]) + "/settings");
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
