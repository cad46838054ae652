// The phone library's natives as an Android app drives them, in-process on a recording
// host: a native called from inside another, the frame time, pause and resume with sound
// playing, quitting and starting again in the same process, and a surface of another
// shape than the frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Natives.h"
#include "PhoneSurface.h"
#include "crosspromo/PlayGameScene.h"
#include "engine/base/Log.h"
#include "engine/host/HostLog.h"
#include "engine/runtime/Director.h"
#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"
#include "menus/LoadingScene.h"
#include "menus/MainMenuScene.h"
#include "menus/MapScene.h"

namespace {

using engine::Director;

constexpr const char* kAudio = engine::HostAudio::kAudioClass;
constexpr const char* kGameHost = engine::HostLog::kHostClass;
constexpr const char* kAds = "com/vandoapps/AdNetworks/AdsHandler";

class ErrorLines {
public:
    ErrorLines() {
        engine::setLogSink([this](engine::LogStream stream, const std::string& line) {
            if (stream == engine::LogStream::Error) lines.push_back(line);
        });
    }
    ~ErrorLines() { engine::setLogSink(nullptr); }
    std::vector<std::string> lines;
};

class PhoneNatives : public ::testing::Test {
protected:
    void launch(int width = 768, int height = 1024) {
        natives::init();
        natives::surfaceChanged(width, height);
        phone.frame();
    }
    // Offline and signed out: the loading screen hands over to the promotion at 3.5 s.
    void toPromotion() { phone.frames(int(3.8 * 60)); }
    void toMainMenu() {
        toPromotion();
        phone.tap(467, 425);
        phone.frames(42);
    }
    void toMap() {
        toMainMenu();
        phone.tap(307, 645);
        phone.frames(90);
    }

    natives::Phone phone;
};

TEST_F(PhoneNatives, ANativeCalledInsideAnotherOnTheSameThreadDoesNothingAndSaysSoOnce) {
    // A misbehaving host: each resource read steps a frame, all through the launch.
    ErrorLines errors;
    engine::FileUtils& files = engine::FileUtils::shared();
    bool misbehaving = true;
    int nested = 0;
    files.setResourceReader([&](const std::string& name) -> std::optional<std::vector<unsigned char>> {
        if (misbehaving) {
            ++nested;
            natives::step(natives::kFrameNanos);
        }
        std::ifstream in(std::string(BRIMBLE_TEST_IMAGES) + "/" + name, std::ios::binary);
        if (!in) return std::nullopt;
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    });
    launch();
    misbehaving = false;
    ASSERT_GT(nested, 1);
    // One line for each call refused.
    EXPECT_EQ(errors.lines,
              std::vector<std::string>(
                  nested, "brimble: nativeStep called while nativeSurfaceChanged runs on the same thread is ignored"));
    // The launch it interrupted stands, and the game plays on.
    toMainMenu();
    EXPECT_NE(natives::Phone::showing<MainMenuScene>(), nullptr);
    files.setResourceReader(nullptr);
}

TEST_F(PhoneNatives, AFrameAdvancesTheGameByTheDisplaysTimeWhateverItsRate) {
    launch();
    const double start = Director::shared().getTotalTime();
    long long now = natives::kFrameNanos;
    std::map<int, double> gameTime;
    // Ten seconds of frames at each rate, one after the other.
    for (int hertz : {30, 60, 120}) {
        const double before = Director::shared().getTotalTime();
        const long long period = 1000000000LL / hertz;
        for (int i = 0; i < 10 * hertz; ++i) natives::step(now += period);
        gameTime[hertz] = Director::shared().getTotalTime() - before;
        std::printf("10 s of frames at %d Hz: %.4f s of game time\n", hertz, gameTime[hertz]);
        EXPECT_NEAR(gameTime[hertz], 10.0, 1e-3) << hertz << " Hz";
    }
    // A debugger stop of 5 s is one short step, not a jump.
    const double beforeStall = Director::shared().getTotalTime();
    natives::step(now += 5000000000LL);
    EXPECT_LE(Director::shared().getTotalTime() - beforeStall, engine::FrameClock::kMaxStep + 1e-6);
    EXPECT_GT(Director::shared().getTotalTime(), start);
}

TEST_F(PhoneNatives, WithoutAFrameTimeTheLibrarysClockTimesTheFrames) {
    double seconds = 100;
    PhoneSurface::shared().clock() = engine::FrameClock([&seconds] { return seconds; });
    natives::init();
    natives::surfaceChanged(768, 1024);
    natives::step(0);
    const double before = Director::shared().getTotalTime();
    for (int i = 0; i < 120; ++i) {
        seconds += 1.0 / 120;
        natives::step(0);
    }
    EXPECT_NEAR(Director::shared().getTotalTime() - before, 1.0, 1e-4);
    PhoneSurface::shared().clock() = engine::FrameClock();
}

TEST_F(PhoneNatives, PauseSilencesTheMusicAndEveryPlayingEffectAndResumeBringsThemBack) {
    launch();
    toMainMenu();
    // A looping effect, as the clinic's X-ray plays until it is stopped.
    const unsigned id = engine::Audio::shared().playEffect("Sounds/SFX/X_Ray.wav", true);
    phone.frame();
    natives::pause();
    auto pauses = phone.host().callsTo(kAudio, "pauseEffect");
    ASSERT_FALSE(pauses.empty());
    EXPECT_EQ(std::get<std::int32_t>(pauses.back().args.at(0)), std::int32_t(id));
    EXPECT_FALSE(engine::Audio::shared().isBackgroundMusicPlaying());
    EXPECT_TRUE(Director::shared().isPaused());

    natives::resume();
    auto resumes = phone.host().callsTo(kAudio, "resumeEffect");
    ASSERT_FALSE(resumes.empty());
    EXPECT_EQ(std::get<std::int32_t>(resumes.back().args.at(0)), std::int32_t(id));
    EXPECT_FALSE(Director::shared().isPaused());
}

struct QuitWay {
    const char* name;
    bool fromMap;
};

class Quitting : public PhoneNatives, public ::testing::WithParamInterface<QuitWay> {};

TEST_P(Quitting, StopsEverySoundTellsTheHostOnceAndTheNextStartLaunchesAFreshGame) {
    launch();
    if (GetParam().fromMap) {
        toMap();
        ASSERT_NE(natives::Phone::showing<MapScene>(), nullptr);
    } else {
        toMainMenu();
        ASSERT_NE(natives::Phone::showing<MainMenuScene>(), nullptr);
    }
    engine::Audio::shared().playEffect("Sounds/SFX/X_Ray.wav", true);
    phone.frame();
    ASSERT_FALSE(engine::Audio::shared().currentMusic().empty()) << "the menu music plays";

    if (GetParam().fromMap) {
        natives::key(natives::kKeyBack);
    } else {
        // The back key asks; "yes" quits.
        natives::key(natives::kKeyBack);
        phone.frames(70);
        MainMenuScene* menu = natives::Phone::showing<MainMenuScene>();
        ASSERT_NE(menu, nullptr);
        menu->yesButtonCallback();
    }
    phone.frames(3);
    EXPECT_EQ(phone.callsTo(kGameHost, "finish"), 1u);
    EXPECT_TRUE(engine::Audio::shared().currentMusic().empty());
    EXPECT_TRUE(engine::Audio::shared().effects().empty());
    EXPECT_GE(phone.callsTo(kAudio, "stopMusic"), 1u);
    EXPECT_GE(phone.callsTo(kAudio, "stopEffect"), 1u);
    // A frame or a key after the end changes nothing and ends nothing again.
    natives::key(natives::kKeyBack);
    phone.frames(2);
    EXPECT_EQ(phone.callsTo(kGameHost, "finish"), 1u);

    // Android keeps the process: the next activity's surface starts the game again.
    const std::size_t launches = phone.callsTo(kAds, "GAStartServices");
    natives::init();
    natives::surfaceChanged(768, 1024);
    phone.frame();
    EXPECT_EQ(phone.callsTo(kAds, "GAStartServices"), launches + 1);
    EXPECT_NE(natives::Phone::showing<LoadingScene>(), nullptr);
    toMainMenu();
    EXPECT_NE(natives::Phone::showing<MainMenuScene>(), nullptr);
    EXPECT_FALSE(engine::Audio::shared().currentMusic().empty()) << "the new game's menu music plays";
}

INSTANTIATE_TEST_SUITE_P(BothWays, Quitting,
                         ::testing::Values(QuitWay{"YesOnTheQuitQuestion", false}, QuitWay{"MapBackKey", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhoneNatives, OnALandscapeSurfaceAButtonIsPressedWhereItIsShown) {
    launch();
    toPromotion();
    ASSERT_NE(natives::Phone::showing<PlayGameScene>(), nullptr);
    // The frame, 768 x 1024, is shown 576 x 768 between bars 224 pixels wide.
    natives::surfaceChanged(1024, 768);
    phone.frame();
    const Letterbox& box = PhoneSurface::shared().letterbox();
    EXPECT_EQ(box.x(), 224);
    EXPECT_EQ(box.width(), 576);
    // Where the promotion's play button (467, 425 in the frame) is shown.
    phone.tap(224 + 467 * 0.75f, 425 * 0.75f);
    phone.frames(42);
    EXPECT_NE(natives::Phone::showing<MainMenuScene>(), nullptr);
}

}  // namespace
