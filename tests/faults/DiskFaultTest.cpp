// The cache and the settings written to storage that fails under them: a full disk and
// a writable folder that turned read-only. Every write must fail cleanly (false, one log
// line), leave the previous file whole, leave no stray temporary file, and keep the
// game's values in memory; once the storage recovers, the next write succeeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "SmallFilesystem.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "game/service/ServiceDoubles.h"
#include "service/FileOperation.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const std::string kOldCache = R"({"adPlacementPriorities": [], "crossPromo": {"crossPromoDetails": []}})";

// Larger than anything a full 64 KiB file system can take in one more page.
std::string bigDocument() {
    std::string details;
    for (int i = 0; i < 400; ++i) {
        details += std::string(i ? "," : "") + R"({"priority": )" + std::to_string(i) +
                   R"(, "gameImpl": {"gameImplementationName": "Game)" + std::to_string(i) + R"("}})";
    }
    return R"({"adPlacementPriorities": [], "crossPromo": {"crossPromoDetails": [)" + details + "]}}";
}

class DiskFaults : public ::testing::Test {
protected:
    void SetUp() override {
        if (!disk_.available()) GTEST_SKIP() << disk_.whyNot();
        engine::FileUtils::shared().setWritablePath(disk_.path());
        ASSERT_TRUE(FileOperation::saveToFile(kOldCache));
        engine::SettingsStore& store = engine::SettingsStore::shared();
        store.open(disk_.path() + "settings");
        store.setIntegerForKey("stage", 2);
        store.setBoolForKey("music", true);
        ASSERT_TRUE(store.flush());
        ASSERT_TRUE(store.waitForWrites());
        oldSettings_ = TempDir::read(disk_.path() + "settings");
    }

    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(disk_.path())) names.insert(entry.path().filename().string());
        return names;
    }
    bool logged(const std::string& line) const {
        return std::find(streams_.log.begin(), streams_.log.end(), line) != streams_.log.end();
    }

    // Writes a new cache and new settings while the storage is broken, then again after
    // `recover` has repaired it.
    void writeThroughFailureAndRecovery(const std::function<void()>& recover, const std::set<std::string>& present) {
        const std::string cachePath = FileOperation::cacheFilePath();
        engine::SettingsStore& store = engine::SettingsStore::shared();
        for (int i = 0; i < 200; ++i) store.setIntegerForKey("key" + std::to_string(i), i);
        store.setIntegerForKey("stage", 3);

        EXPECT_FALSE(FileOperation::saveToFile(bigDocument()));
        EXPECT_TRUE(logged("can not create file " + cachePath));
        EXPECT_EQ(TempDir::read(cachePath), kOldCache);
        EXPECT_TRUE(store.flush());
        EXPECT_FALSE(store.waitForWrites()) << "the write behind the main thread failed";
        EXPECT_EQ(TempDir::read(disk_.path() + "settings"), oldSettings_);
        EXPECT_EQ(store.getIntegerForKey("stage"), 3) << "the game's values stay in memory";
        EXPECT_EQ(files(), present) << "no temporary file is left behind";

        recover();
        EXPECT_TRUE(FileOperation::saveToFile(bigDocument()));
        EXPECT_EQ(TempDir::read(cachePath), bigDocument());
        EXPECT_TRUE(store.flush());
        EXPECT_TRUE(store.waitForWrites());
        store.open(disk_.path() + "settings");
        EXPECT_EQ(store.getIntegerForKey("stage"), 3);
        EXPECT_EQ(store.getIntegerForKey("key199"), 199);
    }

    SmallFilesystem disk_;
    StreamCapture streams_;
    std::string oldSettings_;
};

TEST_F(DiskFaults, FullDiskKeepsThePreviousCacheAndSettingsWhole) {
    disk_.fill();
    writeThroughFailureAndRecovery([this] { disk_.freeSpace(); }, {"ads.data", "settings", "filler"});
}

TEST_F(DiskFaults, ReadOnlyFolderKeepsThePreviousCacheAndSettingsWhole) {
    ASSERT_TRUE(disk_.setReadOnly(true));
    writeThroughFailureAndRecovery([this] { ASSERT_TRUE(disk_.setReadOnly(false)); }, {"ads.data", "settings"});
}

}  // namespace
