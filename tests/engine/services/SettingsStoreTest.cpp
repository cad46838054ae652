// The settings store with real files: values survive a reopen, damaged files read as
// defaults and are repaired by the next flush, an unwritable place keeps values in memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/services/SettingsStore.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class Settings : public ::testing::Test {
protected:
    void SetUp() override { path_ = dir_.file("settings.txt"); }
    void TearDown() override { setLogSink(nullptr); }

    // A file as the game would leave it after a first session.
    void writeGoodFile() {
        SettingsStore& store = SettingsStore::shared();
        store.open(path_);
        store.setBoolForKey("isAfterFirstSession", true);
        store.setIntegerForKey("GameSessionCount", 7);
        store.setIntegerForKey("Negative", -42);
        store.setBoolForKey("VandoPrivacyPolicy", false);
        ASSERT_TRUE(store.flush());
        ASSERT_TRUE(store.waitForWrites());
    }

    TempDir dir_;
    std::string path_;
};

TEST_F(Settings, ValuesSurviveAReopen) {
    writeGoodFile();
    SettingsStore& store = SettingsStore::shared();
    store.open(dir_.file("other.txt"));
    EXPECT_EQ(store.getIntegerForKey("GameSessionCount", 0), 0);
    store.open(path_);
    EXPECT_TRUE(store.getBoolForKey("isAfterFirstSession", false));
    EXPECT_EQ(store.getIntegerForKey("GameSessionCount", 0), 7);
    EXPECT_EQ(store.getIntegerForKey("Negative", 0), -42);
    EXPECT_FALSE(store.getBoolForKey("VandoPrivacyPolicy", true));
    EXPECT_EQ(store.getIntegerForKey("Missing", 99), 99);
    EXPECT_TRUE(store.getBoolForKey("Missing", true));
    // No temporary file is left beside the settings.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(Settings, MissingFileReadsAsDefaultsAndFlushCreatesIt) {
    SettingsStore& store = SettingsStore::shared();
    store.open(path_);
    EXPECT_EQ(store.getIntegerForKey("GameSessionCount", 3), 3);
    store.setIntegerForKey("GameSessionCount", 4);
    EXPECT_TRUE(store.flush());
    store.open(path_);
    EXPECT_EQ(store.getIntegerForKey("GameSessionCount", 3), 4);
}

TEST_F(Settings, DamagedFileReadsAsAllDefaultsAndTheNextFlushRepairsIt) {
    writeGoodFile();
    const std::string good = readText(path_);
    const std::string damaged[] = {
        good.substr(0, good.size() / 2),                                // cut mid-line
        good.substr(0, good.rfind("end")),                              // cut at a line boundary
        "",                                                             // emptied
        std::string("\x00\xff\x13garbage\n", 11),                       // not ours at all
        "brimble-settings 1\ni GameSessionCount 99999999999\nend 1\n",  // out of range
        "brimble-settings 1\nb isAfterFirstSession 2\nend 1\n",         // not a bool
        good + "trailing\n",                                            // something after the end
    };
    for (const auto& text : damaged) {
        writeText(path_, text);
        SettingsStore& store = SettingsStore::shared();
        store.open(path_);
        EXPECT_FALSE(store.getBoolForKey("isAfterFirstSession", false)) << text;
        EXPECT_EQ(store.getIntegerForKey("GameSessionCount", -1), -1) << text;
        EXPECT_EQ(store.getIntegerForKey("Negative", 5), 5) << text;
        store.setIntegerForKey("GameSessionCount", 1);
        EXPECT_TRUE(store.flush());
        store.open(path_);
        EXPECT_EQ(store.getIntegerForKey("GameSessionCount", -1), 1) << text;
    }
}

TEST_F(Settings, UnwritablePlaceFailsQuietlyAndKeepsValuesInMemory) {
    writeGoodFile();
    const std::string before = readText(path_);
    std::vector<std::string> lines;
    setLogSink([&](LogStream, const std::string& line) { lines.push_back(line); });

    // Root ignores directory permissions, so it gets a place no one can create files in.
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool root = geteuid() == 0;
    SettingsStore& store = SettingsStore::shared();
    if (root) store.open("/proc/brimble-settings.txt");
    store.setIntegerForKey("GameSessionCount", 8);
    store.setBoolForKey("isAfterFirstSession", false);
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.waitForWrites());
    EXPECT_EQ(store.getIntegerForKey("GameSessionCount", 0), 8);
    EXPECT_FALSE(store.getBoolForKey("isAfterFirstSession", true));
    EXPECT_EQ(readText(path_), before) << "the old file stays as it was";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("could not write"), std::string::npos);
}

TEST_F(Settings, KeysWithWhitespaceAreNotStoredSoTheFileStaysReadable) {
    SettingsStore& store = SettingsStore::shared();
    store.open(path_);
    store.setIntegerForKey("two words", 1);
    store.setBoolForKey("line\nbreak", true);
    store.setIntegerForKey("Fine", 2);
    ASSERT_TRUE(store.flush());
    store.open(path_);
    EXPECT_EQ(store.getIntegerForKey("two words", 0), 0);
    EXPECT_FALSE(store.getBoolForKey("line\nbreak", false));
    EXPECT_EQ(store.getIntegerForKey("Fine", 0), 2);
}

// Without a writable directory the game opens no path at all; a relative one would put
// the settings wherever the process stands. Either way nothing is written there.
TEST_F(Settings, ARelativeOrEmptyPathKeepsTheValuesInMemoryAndWritesNothing) {
    TempDir working;
    const std::string before = std::filesystem::current_path().string();
    std::filesystem::current_path(working.path());
    for (const std::string path : {"settings.dat", ""}) {
        SCOPED_TRACE(path);
        SettingsStore& store = SettingsStore::shared();
        store.open(path);
        store.setBoolForKey("VandoPrivacyPolicy", true);
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(store.getBoolForKey("VandoPrivacyPolicy"));
    }
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_empty(working.path()));
}
}  // namespace
