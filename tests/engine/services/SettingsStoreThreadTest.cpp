// The settings store's writer thread: flush() returns while the disk is still busy with
// an earlier write, a write queued behind a busy one is replaced by the newest values,
// and whatever the interleaving the file ends with the last values handed over.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A disk that holds each write until the test lets it go.
class HeldDisk {
public:
    SettingsStore::Writer writer() {
        return [this](const std::string& path, const std::string& text) {
            std::unique_lock<std::mutex> lock(mutex_);
            texts_.push_back(text);
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
            return FileUtils::writeFileAtomically(path, text);
        };
    }
    void waitForWriteCount(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return texts_.size() >= count; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    std::vector<std::string> texts() {
        std::lock_guard<std::mutex> lock(mutex_);
        return texts_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> texts_;
    bool released_ = false;
};

class SettingsWriter : public ::testing::Test {
protected:
    void TearDown() override {
        SettingsStore::shared().waitForWrites();
        SettingsStore::shared().setWriter([](const std::string& path, const std::string& text) {
            return FileUtils::writeFileAtomically(path, text);
        });
    }
    TempDir dir_;
};

TEST_F(SettingsWriter, FlushReturnsWhileTheDiskIsBusyAndOnlyTheNewestQueuedValuesAreWritten) {
    HeldDisk disk;
    SettingsStore& store = SettingsStore::shared();
    store.setWriter(disk.writer());
    store.open(dir_.file("settings"));
    store.setIntegerForKey("GameSessionCount", 1);
    ASSERT_TRUE(store.flush());
    disk.waitForWriteCount(1);  // the first write holds the disk
    // The main thread goes on: two more changes, each handed over at once.
    store.setIntegerForKey("GameSessionCount", 2);
    ASSERT_TRUE(store.flush());
    store.setBoolForKey("VandoPrivacyPolicy", true);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(disk.texts().size(), 1u) << "nothing more has reached the disk";
    disk.release();
    EXPECT_TRUE(store.waitForWrites());

    const std::vector<std::string> texts = disk.texts();
    ASSERT_EQ(texts.size(), 2u) << "the second flush's values were replaced by the third's before being written";
    EXPECT_EQ(TempDir::read(dir_.file("settings")), texts[1]);
    store.open(dir_.file("settings"));
    EXPECT_EQ(store.getIntegerForKey("GameSessionCount"), 2);
    EXPECT_TRUE(store.getBoolForKey("VandoPrivacyPolicy"));
}

TEST_F(SettingsWriter, FlushesRacingTheWriterEndWithTheLastValuesInTheFile) {
    SettingsStore& store = SettingsStore::shared();
    store.open(dir_.file("settings"));
    for (int n = 1; n <= 300; ++n) {
        store.setIntegerForKey("GameSessionCount", n);
        store.setIntegerForKey("key" + std::to_string(n % 17), n);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_TRUE(store.waitForWrites());
    store.open(dir_.file("settings"));
    EXPECT_EQ(store.getIntegerForKey("GameSessionCount"), 300);
    for (int k = 0; k < 17; ++k) EXPECT_EQ(store.getIntegerForKey("key" + std::to_string(k)) % 17, k);
}

}  // namespace
