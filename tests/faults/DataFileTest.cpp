// Data files that are not files: a named pipe or a folder where the game keeps its
// settings, its cached configuration or a downloaded icon. Each reads as missing and is
// logged, and the launch goes on to the promotion as it would without that file.
//
// A launch that blocks on a pipe cannot be stopped from inside the test, so a watchdog
// frees it after a few seconds by opening the pipe's other end; the test then fails
// instead of hanging.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "crosspromo/PlayGameScene.h"
#include "engine/host/NativeHost.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/ImageCodec.h"
#include "engine/services/SettingsStore.h"
#include "game/service/ServiceDoubles.h"
#include "launch/GameApplication.h"
#include "launch/RendererEntry.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

constexpr auto kPatience = std::chrono::seconds(5);

// The cached configuration of an earlier online run: one game, whose icon was saved.
const std::string kCachedDocument =
    R"({"adPlacementPriorities": [{"adPlacementTag": "at_launch", "adPriorities": )"
    R"([{"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1}]}], )"
    R"("crossPromo": {"crossPromoDetails": [{"priority": 1, "gameImpl": {"gameImplementationName": "Cached", )"
    R"("icon": "http://127.0.0.1:1/c.png", "link": "market://details?id=com.net.cached"}}]}})";

class Watchdog {
public:
    explicit Watchdog(std::string fifo) : fifo_(std::move(fifo)), thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    bool fired() const { return fired_.load(); }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, kPatience, [this] { return done_; })) return;
        fired_ = true;
        // A reader blocked in open() on the pipe gets its writer, and end of file.
        const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    std::string fifo_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

class DataFiles : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Director::shared().setGLView(nullptr);
        auto host = std::make_unique<engine::NativeHost>();
        host->setIntHandler("com/vandoapps/AdNetworks/AdsHandler", "NetworkIsPresent", "()I",
                            [](const engine::HostArgs&) { return 0; });
        engine::Host::install(std::move(host));
        dir_.write("ads.data", kCachedDocument);
        dir_.write("Cached.png", engine::encodePng(engine::Image::filled(50, 50, 0, 0, 200, 255), false).value());
        config_.resourceRoot = BRIMBLE_TEST_IMAGES;
        config_.writablePath = dir_.path();
    }
    void TearDown() override {
        engine::Host::install(nullptr);
        EngineFixture::TearDown();
    }
    bool logged(const std::string& line) const {
        return std::find(streams_.log.begin(), streams_.log.end(), line) != streams_.log.end();
    }
    static PlayGameScene* promotion() {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* shown = dynamic_cast<PlayGameScene*>(child)) return shown;
        }
        return nullptr;
    }

    TempDir dir_;
    LaunchConfig config_;
    StreamCapture streams_;
};

struct Misplaced {
    const char* what;
    const char* file;
    bool pipe;
};

void PrintTo(const Misplaced& misplaced, std::ostream* out) { *out << misplaced.what; }

class MisplacedDataFile : public DataFiles, public ::testing::WithParamInterface<Misplaced> {};

// One launch per process: the application is made once and lives for the run.
TEST_P(MisplacedDataFile, ReadsAsMissingIsLoggedAndTheLaunchGoesOnToThePromotion) {
    const Misplaced& c = GetParam();
    const std::string path = dir_.file(c.file);
    std::filesystem::remove(path);
    if (c.pipe) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
        std::filesystem::create_directory(path);
    }
    {
        Watchdog watchdog(path);
        RendererEntry::rendererInitialised(768, 1024, config_);
        seconds(3.0 + 0.6);
        EXPECT_FALSE(watchdog.fired()) << "the launch blocked on the " << c.file << " it found";
    }
    EXPECT_TRUE(logged("engine: not a regular file " + path));
    EXPECT_NE(promotion(), nullptr) << "the launch did not reach the promotion";
}

INSTANTIATE_TEST_SUITE_P(DataFiles, MisplacedDataFile,
                         ::testing::Values(Misplaced{"PipeAsSettings", GameApplication::kSettingsFile, true},
                                           Misplaced{"PipeAsCachedConfiguration", "ads.data", true},
                                           Misplaced{"PipeAsSavedIcon", "Cached.png", true},
                                           Misplaced{"FolderAsSettings", GameApplication::kSettingsFile, false}),
                         [](const ::testing::TestParamInfo<Misplaced>& info) { return std::string(info.param.what); });

TEST_F(DataFiles, SettingsOverAPipeAreReplacedByARealFileAtTheNextFlush) {
    const std::string path = dir_.file("settings");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    engine::SettingsStore& store = engine::SettingsStore::shared();
    {
        Watchdog watchdog(path);
        store.open(path);
        EXPECT_FALSE(watchdog.fired());
    }
    EXPECT_EQ(store.getIntegerForKey("GameSessionCount", 7), 7);
    store.setIntegerForKey("GameSessionCount", 3);
    ASSERT_TRUE(store.flush());
    store.open(path);
    EXPECT_EQ(store.getIntegerForKey("GameSessionCount", 7), 3);
}

}  // namespace
