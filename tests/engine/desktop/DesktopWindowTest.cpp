// The desktop window under a virtual X server (Xvfb on a free display; the tests skip when
// it cannot start): a mouse click lands as one touch at the right engine position, the
// keys reach the keypad, F12 writes a PNG of the shown frame; and without a display the
// window refuses to open so a player runs headless. The sound output runs on SDL's
// dummy audio driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/common/DrawList.h"
#include "engine/desktop/DesktopAudio.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Audio.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace engine;

namespace {

// SDL's X11 and D-Bus libraries keep a few allocations for the life of the process
// (some in libraries SDL unloads again); they are not ours to free.
struct ForeignAllocations {
#if defined(__SANITIZE_ADDRESS__)
    ForeignAllocations() { __lsan_disable(); }
    ~ForeignAllocations() { __lsan_enable(); }
#endif
};

// A virtual X server on the first free display number from :90, stopped at the end.
class VirtualDisplay {
public:
    VirtualDisplay() {
        for (int n = 90; n < 130 && pid_ <= 0; ++n) {
            if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock") ||
                std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)))
                continue;
            const std::string display = ":" + std::to_string(n);
            const pid_t pid = fork();
            if (pid == 0) {
                const int devnull = ::open("/dev/null", O_WRONLY);
                if (devnull >= 0) dup2(devnull, 2), dup2(devnull, 1);
                execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            if (pid < 0) return;
            for (int i = 0; i < 100; ++i) {
                if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                    pid_ = pid;
                    display_ = display;
                    return;
                }
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) break;  // it gave up (display taken)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool running() const { return pid_ > 0; }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

class TouchRecorder : public Layer {
public:
    static TouchRecorder* create() { return createAutoreleased<TouchRecorder>(); }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchMode(TouchMode::OneByOne);
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    bool onTouchBegan(Touch* touch) override {
        began.push_back(touch->getLocation());
        return true;
    }
    void onTouchMoved(Touch* touch) override { moved.push_back(touch->getLocation()); }
    void onTouchEnded(Touch* touch) override { ended.push_back(touch->getLocation()); }
    void keyBackClicked() override { ++backs; }
    void keyMenuClicked() override { ++menus; }

    std::vector<Vec2> began, moved, ended;
    int backs = 0, menus = 0;
};

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

class DesktopWindows : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const char* display = std::getenv("DISPLAY");
        savedDisplay_ = display ? display : "";
    }
    void TearDown() override {
        if (savedDisplay_.empty()) unsetenv("DISPLAY");
        else setenv("DISPLAY", savedDisplay_.c_str(), 1);
        EngineFixture::TearDown();
    }
    std::string savedDisplay_;
};

TEST_F(DesktopWindows, ClickLandsAsOneTouchKeysReachTheSceneAndF12WritesAPicture) {
    VirtualDisplay x;
    if (!x.running()) GTEST_SKIP() << "Xvfb cannot start here";
    setenv("DISPLAY", x.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setFrameSize(200, 300);
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(0, 128, 255, 255)));
    TouchRecorder* recorder = TouchRecorder::create();
    scene->addChild(recorder);
    runScene(scene);

    [[maybe_unused]] ForeignAllocations ignored;
    DesktopWindow window;
    ASSERT_TRUE(window.open(200, 300, Director::shared().getGLView()));
    EXPECT_EQ(window.displayScale(), 1.0f);
    SoftwareRenderer renderer;
    Framebuffer frame(200, 300);
    Director::shared().setRenderer([&](const DrawList& list) {
        const bool changed = renderer.render(list, frame);
        window.present(frame, changed);
    });
    frames(1);

    pushMouse(SDL_MOUSEBUTTONDOWN, 50, 100);
    pushMouse(SDL_MOUSEMOTION, 60, 120);
    pushMouse(SDL_MOUSEBUTTONUP, 60, 120);
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_F1);
    EXPECT_TRUE(window.pollEvents());
    ASSERT_EQ(recorder->began.size(), 1u);
    EXPECT_EQ(recorder->began[0], Vec2(50, 200));  // y up from the bottom of a 300-high frame
    ASSERT_EQ(recorder->moved.size(), 1u);
    EXPECT_EQ(recorder->moved[0], Vec2(60, 180));
    ASSERT_EQ(recorder->ended.size(), 1u);
    EXPECT_EQ(recorder->ended[0], Vec2(60, 180));
    EXPECT_EQ(recorder->backs, 2);
    EXPECT_EQ(recorder->menus, 1);

    // Motion without a pressed button is no touch.
    pushMouse(SDL_MOUSEMOTION, 70, 70);
    window.pollEvents();
    EXPECT_EQ(recorder->moved.size(), 1u);

    TempDir shots;
    window.setScreenshotFolder(shots.path());
    pushKey(SDLK_F12);
    window.pollEvents();
    const std::string png = shots.file("screenshot-1.png");
    std::ifstream in(png, std::ios::binary);
    ASSERT_TRUE(in) << png;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto picture = decodeImage(bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 200);
    EXPECT_EQ(picture->height, 300);
    EXPECT_EQ(picture->pixels[0], 0);
    EXPECT_EQ(picture->pixels[1], 128);
    EXPECT_EQ(picture->pixels[2], 255);

    // The camera's named screenshot keeps only a safe file name.
    const std::string named = window.saveScreenshot("../Brimble photo");
    EXPECT_EQ(named, shots.file("Brimblephoto-2.png"));
    EXPECT_TRUE(std::filesystem::exists(named));

    // A frame the renderer left unchanged is not shown again: the window keeps what it shows.
    auto firstRed = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        const std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto image = decodeImage(data);
        return image ? int(image->pixels[0]) : -1;
    };
    Framebuffer red(200, 300);
    red.clear(Color4B(255, 0, 0, 255));
    window.present(frame, true);
    window.present(red, false);
    EXPECT_EQ(firstRed(window.saveScreenshot("unchanged")), 0);
    window.present(red, true);
    EXPECT_EQ(firstRed(window.saveScreenshot("changed")), 255);
    Director::shared().setRenderer(nullptr);
}

TEST_F(DesktopWindows, WithoutADisplayTheWindowDoesNotOpen) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    DesktopWindow window;
    EXPECT_FALSE(window.open(200, 300, Director::shared().getGLView()));
    EXPECT_FALSE(window.isOpen());
    EXPECT_FALSE(window.pollEvents());
    window.present(Framebuffer(200, 300));  // harmless
}

TEST_F(DesktopWindows, SoundFollowsTheAudioPlayer) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    DesktopAudio output;
    if (!output.start()) GTEST_SKIP() << "no SDL audio driver";
    Audio& audio = Audio::shared();
    const unsigned looped = audio.playEffect("test/click.wav", true);
    audio.playEffect("missing.wav");
    EXPECT_EQ(output.voiceCount(), 1u);  // a missing file is silence
    audio.playBackgroundMusic("test/click.wav", true);
    EXPECT_EQ(output.voiceCount(), 2u);
    audio.stopEffect(looped);
    audio.stopBackgroundMusic();
    EXPECT_EQ(output.voiceCount(), 0u);
    output.stop();
    audio.playEffect("test/click.wav", true);  // no observer any more: nothing breaks
    EXPECT_EQ(output.voiceCount(), 0u);
    audio.stopAllEffects();
}

}  // namespace
