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

#include "CacheDocuments.h"
#include "engine/services/SettingsStore.h"
#include "game/service/ServiceDoubles.h"
#include "service/GameImplementationParser.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

// Starts the writer and returns once it has begun writing.
pid_t startWriter(const std::string& folder) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = BRIMBLE_CACHE_WRITER;
    std::string dir = folder;
    char* argv[] = {program.data(), dir.data(), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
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

}  // namespace
