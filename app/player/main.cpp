// The desktop player `brimble`: runs the game's launch headless on the virtual clock,
// with the desktop host playing the Java host, optionally replaying an input script and
// writing a journal of what happened. Options and formats: README.md, "The desktop
// player". Exit codes: 0 done, 2 bad arguments, unreadable files or a bad script line.
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "Finger.h"
#include "FrameClock.h"
#include "FrameTimes.h"
#include "Journal.h"
#include "MonkeyDriver.h"
#include "ScreenRecorder.h"
#include "StoryDriver.h"
#include "PlayerOptions.h"
#include "SceneCatalog.h"
#include "ScriptReader.h"
#include "ads/FailingAdNetworks.h"
#include "engine/base/Random.h"
#include "core/GameManager.h"
#include "service/VandoHTTPServiceX.h"
#include "core/RendererEntry.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/render/DesktopAudio.h"
#include "engine/services/HttpClient.h"
#include "engine/render/DesktopWindow.h"
#include "engine/runtime/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/runtime/GLView.h"
#include "engine/services/Audio.h"

using namespace engine;

namespace {

constexpr float kFrame = FrameClock::kFrame;
// Without --seconds: how long a run without a script lasts, and how long the game keeps
// running after the last command of a script.
constexpr double kDefaultSeconds = 5;
constexpr double kAfterScriptSeconds = 1;
// The story and the monkey end by themselves; this only bounds a run that would not.
constexpr double kDrivenSeconds = 1e6;
// A scene's picture is taken this long after it became the running one (after the fade),
// when its opening has settled.
constexpr double kShotDelaySeconds = 0.5;

// Returns the exit code, so that main can end with `return usageError(...)`. The usage goes to
// stderr here, while --help sends it to stdout as the requested output.
int usageError(const std::string& message) {
    std::fprintf(stderr, "brimble: %s\n%s", message.c_str(), playerUsage());
    return 2;
}

// Binary mode hands the bytes on unchanged, so line ends and a byte-order mark are left to
// readScript. An empty file counts as read and gives empty text; if the file cannot be opened,
// `text` keeps its old value.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

const char* channelName(Audio::Channel channel) { return channel == Audio::Channel::Music ? "music" : "effect"; }

// Null means that the action is not worth a journal entry; the sound observer in main tests for
// it.
const char* actionName(Audio::Action action) {
    switch (action) {
        case Audio::Action::Play: return "play";
        case Audio::Action::Pause: return "pause";
        case Audio::Action::Resume: return "resume";
        case Audio::Action::Stop: return "stop";
        case Audio::Action::End: return nullptr;
    }
    return nullptr;
}

// Adds up the virtual time the commands take, which main uses as the run's limit. A wait of 2 s, a
// tap and a drag of 0.5 s come to 2.5 s and two frames. Key presses add nothing. A new kind of
// command that takes time has to be counted here, or the clock stops before the script's end.
double scriptSeconds(const Script& script) {
    double total = 0;
    for (const auto& command : script.commands) {
        switch (command.kind) {
            case ScriptCommand::Kind::Wait: total += command.seconds; break;
            case ScriptCommand::Kind::Tap: total += kFrame; break;
            case ScriptCommand::Kind::Drag: total += command.seconds + kFrame; break;
            default: break;
        }
    }
    return total;
}

void play(const ScriptCommand& command, FrameClock& clock, Finger& finger) {
    // Once the clock has stopped, the rest of the script is passed over one command at a time.
    if (!clock.running()) return;
    switch (command.kind) {
        case ScriptCommand::Kind::Wait: clock.wait(command.seconds); break;
        case ScriptCommand::Kind::Tap: finger.tap(Vec2(command.x1, command.y1)); break;
        case ScriptCommand::Kind::Drag:
            finger.drag(Vec2(command.x1, command.y1), Vec2(command.x2, command.y2), command.seconds);
            break;
        case ScriptCommand::Kind::KeyBack: finger.back(); break;
        case ScriptCommand::Kind::KeyMenu: finger.menu(); break;
    }
}

// The writable folder of a run without --data: made fresh, removed at exit.
std::string makeTemporaryDataDir() {
    std::error_code error;
    std::string base = std::filesystem::temp_directory_path(error).string();
    // A system that names no temporary folder still gets a place to write.
    if (error || base.empty()) base = "/tmp";
    std::string pattern = base + "/brimble-XXXXXX";
    // mkdtemp replaces the six X's in place, so it needs a writable buffer that ends in a null
    // character. The copy holds the final name afterwards.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // An empty path reports the failure, and main stops the run on it.
    if (!mkdtemp(buffer.data())) return {};
    return buffer.data();
}

}  // namespace

// Sets the run up in a fixed order: options, script and first scene are checked, then the log,
// host, sound and scene listeners go in, and only then does the renderer start, so that the launch
// itself is journalled. The listeners hold main's locals by reference and are therefore taken out
// again before it returns.
int main(int argc, char** argv) {
    const ParsedOptions parsed = parsePlayerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return usageError(parsed.error);
    const PlayerOptions& options = parsed.options;
    if (options.help) {
        std::fputs(playerUsage(), stdout);
        return 0;
    }

    Script script;
    if (!options.scriptPath.empty()) {
        std::string text;
        if (!readFile(options.scriptPath, text)) return usageError("cannot read script '" + options.scriptPath + "'");
        // The whole script is parsed before anything starts, so a bad last line is reported at
        // once instead of after minutes of play.
        script = readScript(text);
        if (!script.ok()) {
            std::fprintf(stderr, "brimble: %s:%d: %s\n", options.scriptPath.c_str(), script.errorLine,
                         script.error.c_str());
            return 2;
        }
    }

    LaunchConfig config;
    if (!options.sceneName.empty()) {
        // Without a scene name firstScene stays unset and the launch follows its usual course. An
        // empty factory means the name is not in the catalogue.
        config.firstScene = SceneCatalog::factory(options.sceneName);
        if (!config.firstScene) {
            std::string known;
            for (const auto& name : SceneCatalog::names()) known += " " + name;
            return usageError("unknown scene '" + options.sceneName + "' (known:" + known + ")");
        }
    }

    Journal journal;
    if (!options.journalPath.empty() && !journal.open(options.journalPath)) {
        return usageError("cannot write journal '" + options.journalPath + "'");
    }

    // Filled only when no --data folder was given. The clean-up at the end goes by this string, so
    // a folder named by the user is not deleted.
    std::string temporaryData;
    if (options.dataDir.empty()) {
        temporaryData = makeTemporaryDataDir();
        if (temporaryData.empty()) return usageError("cannot create a temporary data folder");
    }
    config.writablePath = options.dataDir.empty() ? temporaryData : options.dataDir;
    config.resourceRoot = options.imagesDir.empty() ? std::string(BRIMBLE_BUILD_IMAGES) : options.imagesDir;

    Director& director = Director::shared();
    // Journal times come from the director's total time, which is virtual, so they do not depend
    // on how fast the machine runs.
    auto now = [&director] { return director.getTotalTime(); };

    const bool printLog = options.printLog;
    setLogSink([&](LogStream stream, const std::string& line) {
        // Errors go to both the journal and stderr and stop here, whether or not --log output is
        // wanted.
        if (stream == LogStream::Error) {
            journal.error(now(), line);
            std::fprintf(stderr, "%s\n", line.c_str());
            return;
        }
        journal.log(now(), line);
        // Message boxes are the game talking to the player: always shown.
        if (printLog || line.rfind("MessageBox: ", 0) == 0) std::printf("%s\n", line.c_str());
    });

    auto host = std::make_unique<DesktopHost>(options.offline);
    host->setCallListener([&](const std::string& c, const std::string& n, const std::string& s, const HostArgs& args) {
        journal.host(now(), c, n, s, args);
    });
    if (!options.failAds.empty()) {
        // The call returns the names it does not know, so the loop body runs only for a mistyped
        // one and ends the run at the first. This has to come before Host::install, which takes
        // the host over and leaves `host` null.
        for (const std::string& unknown : installFailingAdNetworks(*host, splitAdNetworkNames(options.failAds))) {
            std::fprintf(stderr, "brimble: unknown ad network '%s' in --fail-ads\n", unknown.c_str());
            return 2;
        }
    }
    Host::install(std::move(host));

    Audio::shared().setObserver([&](const Audio::Event& event) {
        if (const char* action = actionName(event.action)) {
            journal.sound(now(), channelName(event.channel), action, event.file);
        }
    });
    // A scene change is journalled with the stage it starts at; its live-object count and
    // screenshot wait for the frame to finish (the old scene's release, the fade's end).
    bool countObjects = false;
    // Negative means that no picture is due. There is one slot only: a scene that starts at 3.0 s
    // is due at 3.5 s, but if another follows at 3.2 s, the due time becomes 3.7 s and the first
    // scene gets no picture.
    double shotDue = -1;
    std::string shotLabel;
    director.setSceneChangeListener([&](Scene* scene) {
        const std::string name = SceneCatalog::nameOf(scene);
        journal.scene(now(), name);
        journal.stage(now(), GameManager::sharedGameManager()->m_progressStage);
        countObjects = true;
        shotDue = now() + kShotDelaySeconds;
        shotLabel = name;
    });

    // Options that were not given leave the game's own stage and gender as they are.
    config.beforeFirstScene = [&options] {
        GameManager* game = GameManager::sharedGameManager();
        if (options.stage) game->m_progressStage = *options.stage;
        if (options.gender) game->m_babyGender = *options.gender;
    };

    // The address and the seed are set ahead of the launch below, so that its first requests and
    // first random draws already use them.
    if (!options.serviceUrl.empty()) VandoHTTPServiceX::setBaseUrlOverride(options.serviceUrl);
    if (options.seed) engine::setRandomSeed(*options.seed);

    RendererEntry::rendererInitialised(options.width, options.height, config);

    const bool driven = options.story || options.monkey;
    // The first case that applies wins: an explicit --seconds cuts even a story short, and a
    // script's length counts only when neither story nor monkey is running.
    const double limit = options.seconds                   ? *options.seconds
                         : driven                          ? kDrivenSeconds
                         : !options.scriptPath.empty()     ? scriptSeconds(script) + kAfterScriptSeconds
                                                           : kDefaultSeconds;
    FrameClock clock(limit);
    Finger finger(clock);

    ScreenRecorder recorder(options.width, options.height);
    if (!options.screenshotDir.empty() && !recorder.setFolder(options.screenshotDir)) {
        return usageError("cannot write screenshots into '" + options.screenshotDir + "'");
    }
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    DesktopWindow window;
    DesktopAudio audio;
    // A script forces a headless run even where there is a display. window.open comes last, so no
    // window is made unless the other conditions hold, and if it fails the run goes on headless.
    if (hasDisplay && !options.headless && options.scriptPath.empty() &&
        window.open(options.width, options.height, director.getGLView())) {
        if (!options.screenshotDir.empty()) window.setScreenshotFolder(options.screenshotDir);
        // The speakers take the sound observer over: a windowed run journals no sounds.
        audio.start();
        // Without --seconds a windowed run should last until the window is closed, so the short
        // default limit is lifted.
        if (!options.seconds && !driven) clock.setLimit(kDrivenSeconds);
    }
    // A copy, because each time is erased once its picture has been taken.
    std::vector<double> shotsAt = options.shotAt;
    const auto started = std::chrono::steady_clock::now();
    FrameTimes frameTimes;
    auto frameStart = std::chrono::steady_clock::now();
    // Runs after each frame of the clock, whichever driver is stepping it. The order matters: the
    // frame is timed first, so that the pictures, the window and the sleep below do not count as
    // frame time.
    clock.setAfterFrame([&] {
        if (options.frameTimes) {
            // Without a window nothing else draws the frame, so it is rendered here to bring the
            // drawing into the measured time.
            if (!window.isOpen()) recorder.render();
            const auto end = std::chrono::steady_clock::now();
            frameTimes.record(director.getRunningScene(),
                              std::chrono::duration<double, std::milli>(end - frameStart).count());
        }
        if (countObjects) {
            // Lowered at once, so each scene change gets one count, taken at the end of the frame
            // it happened in.
            countObjects = false;
            journal.objects(now(), Object::liveCount(), static_cast<long>(TextureCache::shared().size()),
                            static_cast<long>(HttpClient::shared().pendingCount()));
        }
        auto shoot = [&](const std::string& label) {
            const std::string path = recorder.shoot(label);
            // An empty path means no picture was written, and the journal then gets no entry.
            if (!path.empty()) journal.shot(now(), path);
        };
        if (recorder.hasFolder()) {
            // The small margin allows for rounding in the added-up frame times: a clock at
            // 3.4999999999 s counts as having reached 3.5 s.
            if (shotDue >= 0 && now() >= shotDue - 1e-9) {
                shotDue = -1;
                shoot(shotLabel);
            }
            // The whole list is scanned because the times need not be sorted, and several may fall
            // due in one frame. erase returns the next element, so the iterator moves on by itself
            // only when nothing was removed.
            for (auto it = shotsAt.begin(); it != shotsAt.end();) {
                if (now() >= *it - 1e-9) {
                    char label[32];
                    // Two decimals, so a picture asked for at 1.5 s is labelled "at-1.50s".
                    std::snprintf(label, sizeof label, "at-%.2fs", *it);
                    shoot(label);
                    it = shotsAt.erase(it);
                } else {
                    ++it;
                }
            }
        }
        if (window.isOpen()) {
            window.present(recorder.render());
            if (!window.pollEvents()) {
                // A closed window ends the run through the director, and the frame returns without
                // the pacing sleep.
                director.end();
                return;
            }
            // Real time: the game's clock never runs ahead of the wall's.
            const auto due = started + std::chrono::duration<double>(now());
            // Sleeps only when the game is ahead: at 2.00 s of game time and 1.99 s of wall time
            // it waits 0.01 s. After a slow frame the moment has passed and it returns at once, so
            // the game catches up.
            std::this_thread::sleep_until(due);
        }
        // Restarted last, so the next measurement leaves out the sleep and the screenshots of this
        // frame.
        frameStart = std::chrono::steady_clock::now();
    });

    int exitCode = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    if (options.story) {
        // Without --gender the clinic's guess is a girl.
        StoryDriver story(clock, options.gender.value_or(2));
        if (story.run()) {
            // Keeps the game running a little past the end, so that the last scene settles before
            // the final picture.
            clock.wait(kAfterScriptSeconds);
            journal.story(now(), "done", "the story reached its end");
        } else {
            journal.story(now(), "failed", story.failure());
            std::fprintf(stderr, "brimble: %s\n", story.failure().c_str());
            exitCode = 1;
        }
    } else if (options.monkey) {
        // The fixed default seed makes the monkey's own choices start alike from run to run when
        // no --seed is given.
        MonkeyDriver monkey(clock, options.seed.value_or(1));
        const long played = monkey.run(*options.monkey);
        journal.story(now(), "done", std::to_string(played) + " monkey events over " +
                                         std::to_string(monkey.sceneChanges()) + " scene visits");
    } else {
        for (const auto& command : script.commands) play(command, clock, finger);
        // The work is done in the frame callback; the loop only steps the clock until its limit is
        // reached or the game ends.
        while (clock.step()) {
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (driven) {
        std::printf("brimble: %.1f s of game time in %.2f s of wall time (%.0fx)\n", now(), wall,
                    wall > 0 ? now() / wall : 0.0);
    }
    if (options.frameTimes) frameTimes.print(stdout);
    if (recorder.hasFolder()) {
        // Taken before the director ends, while the last scene is still there to be drawn.
        const std::string last = recorder.shoot("end");
        if (!last.empty()) journal.shot(now(), last);
        std::printf("brimble: %zu screenshots in %s\n", recorder.written().size(), options.screenshotDir.c_str());
    }
    // The callback uses the window and the recorder, so it is removed before they are shut down.
    clock.setAfterFrame(nullptr);
    window.close();
    audio.stop();

    // Removed before the director ends, so that the teardown is not journalled as a scene change.
    director.setSceneChangeListener(nullptr);
    director.end();
    // One more frame is stepped by hand to let the director carry out its ending. The log sink is
    // still in place, so messages from the teardown reach the journal.
    director.stepFrame(kFrame);
    Audio::shared().setObserver(nullptr);
    setLogSink(nullptr);
    if (!temporaryData.empty()) {
        // The error code form does not throw, so a folder that cannot be removed does not change
        // the exit code.
        std::error_code error;
        std::filesystem::remove_all(temporaryData, error);
    }
    return exitCode;
}
