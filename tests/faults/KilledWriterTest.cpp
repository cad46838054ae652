// A process killed (SIGKILL) while it writes the game-service cache and the settings, over
// and over at different moments: every cache that survives is one of the two whole
// versions and parses into both sections, and the settings read back as one whole version,
// never as defaults or a mixture.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "CacheDocuments.h"
#include "engine/services/SettingsStore.h"
#include "game/service/ServiceDoubles.h"
#include "service/GameImplementationParser.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

// Starts the writer and returns once it has begun writing (or, with `more`, once it
// has said its one line).
pid_t startWriter(const std::string& folder, std::vector<std::string> more = {}) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = BRIMBLE_CACHE_WRITER;
    std::string dir = folder;
    std::vector<char*> argv = {program.data(), dir.data()};
    for (std::string& word : more) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char line[16] = {0};
    FILE* stream = fdopen(out[0], "r");
    if (rc != 0 || !stream || !std::fgets(line, sizeof line, stream)) pid = -1;
    if (stream) std::fclose(stream);
    return pid;
}

TEST(KilledWriter, EverySurvivingCacheAndSettingsFileIsOneWholeVersion) {
    TempDir dir;
    const std::string versions[2] = {cacheDocument(1, 20), cacheDocument(2, 3000)};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t writer = startWriter(dir.path());
        ASSERT_GT(writer, 0) << "the writer did not start";
        // Kills land at many different points of the write cycle.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + 1777 * round));
        kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string cache = TempDir::read(dir.file("ads.data"));
        if (cache.empty()) continue;  // killed before its first write finished
        ASSERT_TRUE(cache == versions[0] || cache == versions[1]) << "torn cache of " << cache.size() << " bytes";
        FakeEnvironment environment;
        RecordingDelegate delegate;
        GameImplementationParser parser(environment);
        parser.setDelegate(&delegate);
        EXPECT_TRUE(parser.parseResponseFromFile(cache.c_str(), GameImplementationParser::kAllSections));
        ASSERT_EQ(delegate.answers.size(), 2u);
        EXPECT_TRUE(delegate.answers[0] == "ads:version1" || delegate.answers[0] == "ads:version2");
        delegate.lastPlacements.reset();
        delegate.lastGames.reset();
        engine::AutoreleasePool::shared().drain();

        engine::SettingsStore& store = engine::SettingsStore::shared();
        store.open(dir.file("settings"));
        const int version = store.getIntegerForKey("version", 0);
        if (version == 0) continue;  // no settings written yet
        for (int k = 0; k < 100; ++k) ASSERT_EQ(store.getIntegerForKey("key" + std::to_string(k), -1), version - 1);
    }
}

// The settings as the game changes them: a change handed to the writer thread, and the
// process killed the moment flush() has returned. What is read back is always a whole
// version, the one before the change or the change itself; a process that ends by
// itself right after a change has written it.
TEST(KilledWriter, AProcessKilledRightAfterASettingsChangeKeepsTheOldOrTheNewSettingsWhole) {
    TempDir dir;
    int onDisk = 0;  // the version the file holds, 0 before the first
    for (int version = 1; version <= 40; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        const pid_t writer = startWriter(dir.path(), {"settings-once", std::to_string(version)});
        ASSERT_GT(writer, 0) << "the writer did not start";
        kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::SettingsStore& store = engine::SettingsStore::shared();
        store.open(dir.file("settings"));
        const int read = store.getIntegerForKey("version", 0);
        ASSERT_TRUE(read == onDisk || read == version) << "read back version " << read << ", on disk was " << onDisk;
        for (int k = 0; k < 100; ++k) ASSERT_EQ(store.getIntegerForKey("key" + std::to_string(k), -1), read - 1);
        onDisk = read;
    }
    const pid_t writer = startWriter(dir.path(), {"settings-once", "99", "exit"});
    ASSERT_GT(writer, 0);
    int status = 0;
    waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    engine::SettingsStore::shared().open(dir.file("settings"));
    EXPECT_EQ(engine::SettingsStore::shared().getIntegerForKey("version", 0), 99) << "the end waited for the write";
}

}  // namespace
