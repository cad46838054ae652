// Sound, dialogs and log lines on a phone: each audio command becomes one call on the
// host's audio class with its arguments, message boxes (the game's "Assert error", the
// host's own message-box report) reach the host's dialog method, and log lines its log
// method with their priority, without ever calling themselves round.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/VandoAdServiceX.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/host/HostAudio.h"
#include "engine/host/HostLog.h"
#include "engine/host/HostMessageBox.h"
#include "engine/host/NativeHost.h"
#include "engine/services/Audio.h"
#include "engine/services/MessageBox.h"
#include "scenes/PushBreatheScene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Class paths are in the JNI form, with slashes instead of dots, and are compared as text with
// what each call recorded.
constexpr const char* kAudio = "org/brimble/game/GameAudio";
constexpr const char* kGameHost = "org/brimble/game/GameHost";

// Gives each audio method an empty handler on a recording host, so the calls can be delivered and
// inspected without any sound. The log method is left out here; the test that needs it registers
// its own.
class HostOutputs : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<NativeHost>();
        // The plain pointer is taken before ownership moves into Host::install, since the
        // unique_ptr is empty afterwards. It may be used only while this host stays installed.
        host = owned.get();
        // Handlers are grouped by JNI signature, in which the brackets hold the parameters and the
        // last letter is the result: (ILjava/lang/String;Z)V takes an int, a string and a boolean
        // and returns nothing.
        for (const char* method : {"preloadMusic", "preloadEffect", "unloadEffect"})
            host->setVoidHandler(kAudio, method, "(Ljava/lang/String;)V", [](const HostArgs&) {});
        host->setVoidHandler(kAudio, "playMusic", "(Ljava/lang/String;Z)V", [](const HostArgs&) {});
        host->setVoidHandler(kAudio, "playEffect", "(ILjava/lang/String;Z)V", [](const HostArgs&) {});
        for (const char* method : {"pauseMusic", "resumeMusic", "stopMusic"})
            host->setVoidHandler(kAudio, method, "()V", [](const HostArgs&) {});
        for (const char* method : {"pauseEffect", "resumeEffect", "stopEffect"})
            host->setVoidHandler(kAudio, method, "(I)V", [](const HostArgs&) {});
        for (const char* method : {"setMusicVolume", "setEffectsVolume"})
            host->setVoidHandler(kAudio, method, "(F)V", [](const HostArgs&) {});
        host->setVoidHandler(kGameHost, "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V",
                             [](const HostArgs&) {});
        Host::install(std::move(owned));
    }
    void TearDown() override {
        // Forwarding stops first, so silencing the shared player below is not sent on to the host.
        // The player is shared between tests, so sounds left running would carry over. The host
        // goes last, after the hooks that call it.
        audio.stop();
        Audio::shared().stopAllEffects();
        Audio::shared().stopBackgroundMusic();
        HostMessageBox::uninstall();
        HostLog::uninstall();
        Host::install(nullptr);
        EngineFixture::TearDown();
    }

    NativeHost* host = nullptr;
    // The tests that need forwarding start it themselves, while TearDown stops it whether it was
    // started or not.
    HostAudio audio;
};

TEST_F(HostOutputs, EveryAudioCommandIsOneCallOnTheHostsAudioClass) {
    audio.start();
    Audio& player = Audio::shared();
    const std::string click = "Sounds/SFX/Click.wav", menu = "Sounds/BGM/BGM_Menu.wav";
    // Filled in by the row that plays the looped effect and read by later rows through their
    // captures.
    unsigned effect = 0;
    // The rows are steps of one session and their order matters: pausing, resuming and stopping an
    // effect need the one played before them, and the expected ids come from it.
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* method;
        const char* signature;
        std::function<HostArgs()> args;  // read after the command ran (effect ids)
    };
    const Case cases[] = {
        {"preload music", [&] { player.preloadBackgroundMusic(menu); }, "preloadMusic", "(Ljava/lang/String;)V",
         [&] { return HostArgs{menu}; }},
        {"play music, looped", [&] { player.playBackgroundMusic(menu, true); }, "playMusic", "(Ljava/lang/String;Z)V",
         [&] {
             // Arguments are listed in the order of the signature, here the name and then the loop
             // flag.
             return HostArgs{menu, true};
         }},
        {"pause music", [&] { player.pauseBackgroundMusic(); }, "pauseMusic", "()V", [] { return HostArgs{}; }},
        {"resume music", [&] { player.resumeBackgroundMusic(); }, "resumeMusic", "()V", [] { return HostArgs{}; }},
        {"music volume", [&] { player.setBackgroundMusicVolume(0.5f); }, "setMusicVolume", "(F)V",
         [] { return HostArgs{0.5f}; }},
        {"preload an effect", [&] { player.preloadEffect(click); }, "preloadEffect", "(Ljava/lang/String;)V",
         [&] { return HostArgs{click}; }},
        {"play an effect, looped", [&] { effect = player.playEffect(click, true); }, "playEffect",
         "(ILjava/lang/String;Z)V",
         [&] {
             // The id goes first and is cast to a signed 32-bit value, since the signature
             // declares it as I, a Java int.
             return HostArgs{std::int32_t(effect), click, true};
         }},
        {"pause the effects", [&] { player.pauseAllEffects(); }, "pauseEffect", "(I)V",
         [&] { return HostArgs{std::int32_t(effect)}; }},
        {"resume the effects", [&] { player.resumeAllEffects(); }, "resumeEffect", "(I)V",
         [&] { return HostArgs{std::int32_t(effect)}; }},
        {"effects volume", [&] { player.setEffectsVolume(0.25f); }, "setEffectsVolume", "(F)V",
         [] { return HostArgs{0.25f}; }},
        {"stop an effect", [&] { player.stopEffect(effect); }, "stopEffect", "(I)V",
         [&] { return HostArgs{std::int32_t(effect)}; }},
        {"unload an effect", [&] { player.unloadEffect(click); }, "unloadEffect", "(Ljava/lang/String;)V",
         [&] { return HostArgs{click}; }},
        {"stop music", [&] { player.stopBackgroundMusic(); }, "stopMusic", "()V", [] { return HostArgs{}; }},
        {"a sound the resource folder lacks goes by its name all the same",
         [&] { player.playEffect("Sounds/none.wav", false); }, "playEffect", "(ILjava/lang/String;Z)V",
         [&] {
             // The next play gets the next id, even though the earlier effect was stopped and
             // unloaded: if that one was 1, this one is 2.
             return HostArgs{std::int32_t(effect + 1), std::string("Sounds/none.wav"), false};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the record before each command, so a size of 1 proves that this command made one
        // call and no extra ones.
        host->clearCalls();
        c.run();
        const auto calls = host->calls();
        // Must be an ASSERT: the lines below read calls[0], which does not exist if nothing was
        // recorded.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].classPath, kAudio);
        EXPECT_EQ(calls[0].name, c.method);
        EXPECT_EQ(calls[0].signature, c.signature);
        // The expected arguments are built only now. When the table was made the effect id was
        // still 0, and it gets its value inside c.run().
        EXPECT_EQ(calls[0].args, c.args());
        EXPECT_TRUE(calls[0].found);
    }
}

// The host opens the sounds from its package: it gets the game's names, never a path into
// the library's folder, and never a name that climbs out of the resources.
TEST_F(HostOutputs, SoundsGoToTheHostByResourceNameAndUnsafeNamesNotAtAll) {
    audio.start();
    std::vector<std::string> logged;
    setLogSink([&](LogStream, const std::string& line) { logged.push_back(line); });
    Audio& player = Audio::shared();
    player.playBackgroundMusic("Sounds/BGM/BGM_Menu.wav", true);
    player.playEffect("../../etc/passwd", false);
    // Starts inside the resources but climbs out: one step down into Sounds, then two steps up.
    // Looking only at how a name begins would let it through.
    player.playEffect("Sounds/../../secret.wav", false);
    // An empty name is refused as well, which leaves a log line that ends right after the message
    // text.
    player.preloadEffect("");
    // The sink holds a reference to the local list, so it is removed once the last request is
    // made.
    setLogSink(nullptr);
    const auto calls = host->calls();
    // Four requests but one call: the refused names leave a log line and never reach the host.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (HostArgs{std::string("Sounds/BGM/BGM_Menu.wav"), true}));
    EXPECT_EQ(logged, (std::vector<std::string>{"engine: sound name refused ../../etc/passwd",
                                                "engine: sound name refused Sounds/../../secret.wav",
                                                "engine: sound name refused "}));
}

TEST_F(HostOutputs, WithoutTheHostsAudioClassTheGameStillPlaysItsSounds) {
    // Replaces the host from SetUp with one that has no handlers at all. The host member still
    // refers to the earlier one, so this test must not use it.
    Host::install(std::make_unique<NativeHost>());
    audio.start();
    // Turned on first, so that a sound setting left off by something else cannot be the reason for
    // silence.
    GameManager::sharedGameManager()->m_isSoundOn = true;
    SoundManager::sharedSoundManager()->playMenuBackgroundMusic();
    SoundManager::sharedSoundManager()->playButtonClick();
    EXPECT_TRUE(Audio::shared().isBackgroundMusicPlaying());
    // The player's own state does not show that delivery failed, so forward is called directly: it
    // answers false when the host has no pauseMusic to take the command.
    EXPECT_FALSE(audio.forward({Audio::Channel::Music, Audio::Action::Pause, "", 0}));
}

TEST_F(HostOutputs, MessageBoxesAreShownByTheHost) {
    // Installed only by this test, and taken off again in TearDown.
    HostMessageBox::install();
    // The labour room has no replay of its own: the scene base's says so in a box.
    PushBreatheScene* labour = PushBreatheScene::create();
    ASSERT_NE(labour, nullptr);
    // The callback is called directly, so the scene needs neither to run nor to have a replay
    // button.
    labour->replayButtonCallback();
    // The host's own message-box report.
    VandoAdServiceX::sharedVandoAdServiceX()->VAS_showNativeMessageBox("Title", "Text");
    const auto shown = host->callsTo(kGameHost, "showMessageBox");
    // One box from the scene and one from the service, in the order they were raised; the checks
    // by index rely on that.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].args, (HostArgs{std::string("Assert error"),
                                       std::string("replayButtonCallback is not implemented by this scene")}));
    EXPECT_EQ(shown[1].args, (HostArgs{std::string("Title"), std::string("Text")}));
    // Passing a box to the host must not replace the engine's own record, whose last entry is the
    // latest box.
    EXPECT_EQ(MessageBox::shown().back().title, "Title") << "boxes are still recorded";
}

TEST_F(HostOutputs, LogLinesGoToTheHostsLogWithTheirPriorityAndNeverRoundAgain) {
    int calls = 0;
    // A host whose log method itself logs (as the host seam does when a call goes wrong).
    host->setVoidHandler(kGameHost, "log", "(ILjava/lang/String;)V", [&](const HostArgs&) {
        // Counted before the inner log line, so if that line came back into this handler the count
        // would rise above 2.
        ++calls;
        // If the hook passed this line on to the host, the handler would be entered again and log
        // again, without end.
        logLine("trouble inside the log method");
    });
    // Comes after the handler is registered, so the very first line already has a method to go to.
    HostLog::install();
    logLine("SDK:: a log line");
    errorLine("error: an error line");
    // Ends the forwarding before the record is read, so nothing logged later can add to it.
    HostLog::uninstall();
    const auto logged = host->callsTo(kGameHost, "log");
    // Four lines are logged in all, two by the test and two from inside the handler, but only the
    // test's own two reach the host.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(calls, 2);
    // The priority comes from the function used: logLine sends kInfo and errorLine sends kError,
    // each as the int in front of the text.
    EXPECT_EQ(logged[0].args, (HostArgs{std::int32_t(HostLog::kInfo), std::string("SDK:: a log line")}));
    EXPECT_EQ(logged[1].args, (HostArgs{std::int32_t(HostLog::kError), std::string("error: an error line")}));
}

}  // namespace
