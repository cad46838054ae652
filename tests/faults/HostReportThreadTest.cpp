// Ad and sign-in reports from four host threads at once while the game runs its frames,
// through the library's real JNI entry points (the Java host calls exactly these). Every
// report must run once, on the main thread, with its arguments intact; the ThreadSanitizer
// build runs this test to prove the hand-over race-free.
#include <gtest/gtest.h>
#include <jni.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/common/MainThreadQueue.h"
#include "engine/host/NativeHost.h"
#include "engine/runtime/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/MessageBox.h"

extern "C" {
// Declared by hand so that the test can call the entry points as plain functions. C linkage leaves
// parameter types out of the symbol name, so a signature that drifts from its definition would
// still link; keep the two in step.
void Java_org_brimble_game_GameRenderer_nativeInit(JNIEnv*, jclass);
void Java_org_brimble_game_GameRenderer_nativeSurfaceChanged(JNIEnv*, jclass, jint width, jint height);
jboolean Java_org_brimble_game_GameRenderer_nativeStep(JNIEnv*, jclass, jlong frameTimeNanos);
jint Java_org_brimble_game_GameRenderer_nativePendingWork(JNIEnv*, jclass);
void Java_com_vandoapps_AdNetworks_AdsHandler_checkApplicationInstalled(JNIEnv*, jclass, jint flag);
void Java_com_vandoapps_AdNetworks_AdsHandler_rewardUser(JNIEnv*, jclass);
void Java_com_vandoapps_AdNetworks_AdsHandler_bannerLoaded(JNIEnv*, jclass, jint network);
void Java_com_vandoapps_AdNetworks_AdsHandler_bannerFailedToLoad(JNIEnv*, jclass, jint network);
void Java_com_vandoapps_AdNetworks_AdsHandler_interstitialFailedToLoad(JNIEnv*, jclass, jint network, jstring placement);
}

namespace {

// Keep this even: threads are split by t % 2, and the expected counts take exactly half for each
// flag value.
constexpr int kThreads = 4;
constexpr int kReportsPerThread = 150;

// Log lines with whether they were written on the main thread.
class LogRecord {
public:
    // The constructing thread counts as the main one, so build this on the thread that will call
    // nativeStep.
    LogRecord() : main_(std::this_thread::get_id()) {
        // The sink runs on whichever thread logs, hence the lock around both containers.
        engine::setLogSink([this](engine::LogStream, const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            ++counts_[line];
            if (std::this_thread::get_id() != main_) offMain_.push_back(line);
        });
    }
    // The sink holds a bare `this`, so it is removed before the members it writes to are
    // destroyed.
    ~LogRecord() { engine::setLogSink(nullptr); }
    // A line never logged reads as 0, because operator[] adds an empty entry for it.
    int count(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        return counts_[line];
    }
    std::vector<std::string> offMain() {
        std::lock_guard<std::mutex> lock(mutex_);
        return offMain_;
    }

private:
    const std::thread::id main_;
    std::mutex mutex_;
    std::map<std::string, int> counts_;
    std::vector<std::string> offMain_;
};

TEST(HostReportThreads, ReportsFromFourHostThreadsRunOnceEachOnTheMainThread) {
    engine::Host::install(std::make_unique<engine::NativeHost>());
    LogRecord log;
    Java_org_brimble_game_GameRenderer_nativeInit(nullptr, nullptr);
    Java_org_brimble_game_GameRenderer_nativeSurfaceChanged(nullptr, nullptr, 768, 1024);
    // Boxes shown earlier in the process are subtracted later, so only this test's rewards count.
    const size_t boxesBefore = engine::MessageBox::shown().size();

    std::atomic<int> ready{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> hostThreads;
    for (int t = 0; t < kThreads; ++t) {
        hostThreads.emplace_back([t, &ready, &finished] {
            // A starting gate: each thread spins until all four have arrived, so that their
            // reports overlap instead of running one thread after another.
            ++ready;
            while (ready.load() < kThreads) std::this_thread::yield();
            for (int i = 0; i < kReportsPerThread; ++i) {
                Java_com_vandoapps_AdNetworks_AdsHandler_checkApplicationInstalled(nullptr, nullptr, t % 2);
                Java_com_vandoapps_AdNetworks_AdsHandler_bannerLoaded(nullptr, nullptr, i % 4);
                Java_com_vandoapps_AdNetworks_AdsHandler_bannerFailedToLoad(nullptr, nullptr, i % 4);
                Java_com_vandoapps_AdNetworks_AdsHandler_interstitialFailedToLoad(nullptr, nullptr, i % 4, nullptr);
                if (i % 10 == 0) Java_com_vandoapps_AdNetworks_AdsHandler_rewardUser(nullptr, nullptr);
                // The result is ignored; the call makes host threads read the pending count while
                // others add reports.
                Java_org_brimble_game_GameRenderer_nativePendingWork(nullptr, nullptr);
            }
            ++finished;
        });
    }
    // The renderer keeps drawing frames while the reports arrive.
    while (finished.load() < kThreads) Java_org_brimble_game_GameRenderer_nativeStep(nullptr, nullptr, 0);
    // Once joined, no host thread can add a report, so the loop below can drain what was still
    // queued when the last thread finished.
    for (std::thread& thread : hostThreads) thread.join();
    while (Java_org_brimble_game_GameRenderer_nativePendingWork(nullptr, nullptr) > 0) {
        Java_org_brimble_game_GameRenderer_nativeStep(nullptr, nullptr, 0);
    }

    // 4 / 2 * 150 = 300 reports for each flag value, 600 calls in all.
    const int each = kThreads / 2 * kReportsPerThread;
    EXPECT_EQ(log.count("isAppInstalled TRUE!"), each);
    EXPECT_EQ(log.count("isAppInstalled FALSE!"), each);
    EXPECT_EQ(log.count("isAppInstalled called!"), 2 * each);
    // Rewards go out at i = 0, 10, ..., 140. Rounding up gives (150 + 9) / 10 = 15 per thread, 60
    // in total.
    const int rewards = kThreads * ((kReportsPerThread + 9) / 10);
    EXPECT_EQ(log.count("Reward Called!"), rewards);
    EXPECT_EQ(engine::MessageBox::shown().size() - boxesBefore, static_cast<size_t>(rewards));
    // Comparing with an empty list, rather than checking a size, prints the offending lines on
    // failure.
    EXPECT_EQ(log.offMain(), std::vector<std::string>{}) << "reports must run on the main thread";
    // This state is process-wide and would carry over into the next test. The checks above are
    // EXPECTs, which do not return, so the cleanup runs even when one fails.
    engine::Director::shared().reset();
    engine::TextureCache::shared().removeAll();
    engine::AutoreleasePool::shared().drain();
    engine::Host::install(nullptr);
}

}  // namespace
