// The player's peak memory over a long monkey run: scenes come and go without end, so
// what the run holds at its worst must not grow with the number of events. Each run is
// its own process, its peak read from the kernel's account of it when it is reaped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "engine/services/PictureDecoder.h"

extern char** environ;

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The peak resident memory in KiB of a headless monkey run of `events`; -1 when it failed.
long monkeyPeakKiB(int events) {
    std::vector<std::string> words = {BRIMBLE_PLAYER, "--headless", "--monkey", std::to_string(events), "--seed", "1"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

}  // namespace

TEST(PlayerMemory, AMonkeyOf400000EventsPeaksWithinAFewMiBOfOneOf25000) {
    if (kSanitized) GTEST_SKIP() << "a sanitizer's own bookkeeping grows with the run";
    const long shortRun = monkeyPeakKiB(25000);
    const long longRun = monkeyPeakKiB(400000);
    ASSERT_GT(shortRun, 0) << "the 25,000-event run failed";
    ASSERT_GT(longRun, 0) << "the 400,000-event run failed";
    // Which scenes a run happens to visit moves its peak by a few MiB, and on a loaded
    // machine the long run may meet the decoder's queue full where the short one did not;
    // work left queued for scenes long gone grew the peak by over a GiB.
    const long marginKiB = 8 * 1024 + long(engine::PictureDecoder::kMaxQueuedBytes / 1024);
    EXPECT_LE(longRun - shortRun, marginKiB) << "peaks: " << shortRun / 1024 << " MiB and " << longRun / 1024 << " MiB";
}
