// The main-thread queue under several producer threads: nothing runs before a frame,
// every item runs exactly once on the main thread, each producer's items in its order.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/common/MainThreadQueue.h"
#include "engine/runtime/Director.h"
#include "support/EngineFixture.h"

using namespace engine;

using MainThreadQueueThreads = EngineFixture;

TEST_F(MainThreadQueueThreads, WorkFromManyThreadsRunsOnceOnTheMainThreadInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kItems = 500;
    const auto main = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);  // touched on the main thread only
    int offMain = 0;
    std::atomic<int> started{0};

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            started.fetch_add(1);
            for (int i = 0; i < kItems; ++i) {
                MainThreadQueue::shared().post([&, t, i] {
                    if (std::this_thread::get_id() != main) ++offMain;
                    seen[t].push_back(i);
                });
            }
        });
    }
    // Frames run while the producers post: items land in this frame or a later one.
    while (started.load() < kThreads) frames(1);
    for (int f = 0; f < 50; ++f) frames(1);
    for (auto& p : producers) p.join();
    frames(1);

    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kItems));
        for (int i = 0; i < kItems; ++i) EXPECT_EQ(seen[t][i], i);
    }
    EXPECT_EQ(MainThreadQueue::shared().pending(), 0u);
}

TEST_F(MainThreadQueueThreads, WorkPostedWhileDrainingWaitsForTheNextFrame) {
    int ran = 0;
    MainThreadQueue::shared().post([&] {
        ++ran;
        MainThreadQueue::shared().post([&] { ++ran; });
    });
    frames(1);
    EXPECT_EQ(ran, 1);
    frames(1);
    EXPECT_EQ(ran, 2);
}
