// How a player session runs, step by step; the header says what a session owns.
// Sections: Helpers; The session; Before the launch; Every frame; The run and its end.
#include "PlayerSession.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "AdReport.h"
#include "DesktopHost.h"
#include "FailingAdNetworks.h"
#include "Finger.h"
#include "HostReporter.h"
#include "MonkeyDriver.h"
#include "PlayerApplication.h"
#include "SceneCatalog.h"
#include "StoryDriver.h"
#include "ads/ChildAudience.h"
#include "ads/VandoAdServiceX.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/base/Random.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "launch/RendererEntry.h"
#include "privacy/WayOutGate.h"
#include "service/VandoHTTPServiceX.h"

using namespace engine;

// [SECTION] Helpers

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
// Past a transfer's own time-out the client still needs a moment to hand its failure
// over; the clock stays paced for that long too.
constexpr double kTransferSlackSeconds = 2;
// Pacing compares the host's network status with this value, while reachability only asks for a
// status other than 0; the two tests can differ for other statuses.
constexpr int kNetworkPresent = 2;

// The game's own time, not the wall's. Journal lines, due screenshots and pacing all use it, so
// their times can be compared with each other.
double now() { return Director::shared().getTotalTime(); }

// Prints the message with the usage; false, for the steps that stop the run (exit 2).
bool refuse(const std::string& message) {
    std::fprintf(stderr, "brimble: %s\n%s", message.c_str(), playerUsage());
    return false;
}

bool readFile(const std::string& path, std::string& text) {
    // A folder opens as a stream that reads nothing: it is no file to read.
    std::error_code error;
    // The error_code form is used so that a path that cannot be examined does not throw; it then
    // counts as no folder and the open below decides.
    if (std::filesystem::is_directory(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

const char* channelName(Audio::Channel channel) { return channel == Audio::Channel::Music ? "music" : "effect"; }

const char* actionName(Audio::Action action) {
    // Null means the event is not journaled; the observer in watchGame skips it. The switch has no
    // default, so a compiler that warns about missing cases will point here when an action is
    // added.
    switch (action) {
        case Audio::Action::Play: return "play";
        case Audio::Action::Pause: return "pause";
        case Audio::Action::Resume: return "resume";
        case Audio::Action::Stop: return "stop";
        case Audio::Action::End:
        case Audio::Action::Preload:
        case Audio::Action::Unload:
        case Audio::Action::Volume: return nullptr;
    }
    return nullptr;
}

// Adds up the game time the commands take, for the time limit. Keys and host commands count as
// nothing. A wait of 2 s, a tap and a drag of 1 s make 3 s and two frames; timeLimit then adds its
// second on top.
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

// The writable folder of a run without --data: made fresh, removed at exit.
std::string makeTemporaryDataDir() {
    std::error_code error;
    std::string base = std::filesystem::temp_directory_path(error).string();
    if (error || base.empty()) base = "/tmp";
    std::string pattern = base + "/brimble-XXXXXX";
    // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer that
    // ends in a zero. An empty result tells openFolders that no folder could be made.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return {};
    return buffer.data();
}

}  // namespace

// [SECTION] The session

PlayerSession::PlayerSession(const PlayerOptions& options)
    : options_(options), recorder_(options.width, options.height), shotsAt_(options.shotAt) {
    recorder_.setFullRedraw(options.fullRedraw);
}

PlayerSession::~PlayerSession() {
    // Set only when the session made the folder itself, so a folder given with --data is never
    // removed. The error_code form keeps a file that cannot be deleted from throwing out of the
    // destructor.
    if (!temporaryData_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(temporaryData_, error);
    }
}

int PlayerSession::run() {
    // The steps stop at the first one that fails, and each has already printed its reason. Nothing
    // of the game runs yet at this point.
    if (!checkPaths() || !readInput() || !openFolders() || !installHost()) return 2;
    // The order matters from here on. The listeners go in before the launch, so its log lines and
    // scene changes are caught. The clock must exist before openOutputs, which may change its
    // limit, and the window needs the view of the launched game. started_ is taken last, because a
    // window's real time is measured from it.
    watchGame();
    launch();
    clock_.emplace(timeLimit());
    if (!openOutputs()) return 2;
    started_ = std::chrono::steady_clock::now();
    frameStart_ = started_;
    clock_->setAfterFrame([this] { afterFrame(); });
    const int exitCode = drive();
    // Done before finish, which ends the director and takes the listeners away.
    if (options_.adReport) {
        const AdWaterfallReport& report = VandoAdServiceX::sharedVandoAdServiceX()->waterfallReport();
        adReport_.print(stdout, report);
        journal_.ads(now(), adReport_.journalFields(report));
    }
    finish();
    return exitCode;
}

// [SECTION] Before the launch

bool PlayerSession::checkPaths() {
    std::error_code error;
    if (!options_.imagesDir.empty() && !std::filesystem::is_directory(options_.imagesDir, error)) {
        // Asked only to word the message: the path is refused either way.
        const bool exists = std::filesystem::exists(options_.imagesDir, error);
        return refuse("--images '" + options_.imagesDir + "' " + (exists ? "is not a folder" : "does not exist") +
                      " (the resource folder)");
    }
    if (!options_.scriptPath.empty() && std::filesystem::is_directory(options_.scriptPath, error)) {
        return refuse("--script '" + options_.scriptPath + "' is a folder, not a script file");
    }
    return true;
}

// The journal is opened last, so a bad script or an unknown scene name is refused before that file
// is touched.
bool PlayerSession::readInput() {
    if (!options_.scriptPath.empty()) {
        std::string text;
        if (!readFile(options_.scriptPath, text)) return refuse("cannot read script '" + options_.scriptPath + "'");
        script_ = readScript(text);
        // A script error names the file and line and leaves the usage text out, since the command
        // line itself was fine.
        if (!script_.ok()) {
            std::fprintf(stderr, "brimble: %s:%d: %s\n", options_.scriptPath.c_str(), script_.errorLine,
                         script_.error.c_str());
            return false;
        }
    }
    if (!options_.sceneName.empty()) {
        if (!SceneCatalog::factory(options_.sceneName)) {
            std::string known;
            for (const auto& name : SceneCatalog::names()) known += " " + name;
            return refuse("unknown scene '" + options_.sceneName + "' (known:" + known + ")");
        }
    }
    if (!options_.journalPath.empty() && !journal_.open(options_.journalPath)) {
        return refuse("cannot write journal '" + options_.journalPath + "'");
    }
    return true;
}

bool PlayerSession::openFolders() {
    if (!options_.dataDir.empty()) {
        // The answer is the problem in words, empty when the folder can be used.
        const std::string problem = FileUtils::makeWritableDirectory(options_.dataDir);
        if (!problem.empty()) return refuse("cannot use --data '" + options_.dataDir + "' as a folder: " + problem);
    }
    if (options_.dataDir.empty()) {
        temporaryData_ = makeTemporaryDataDir();
        if (temporaryData_.empty()) return refuse("cannot create a temporary data folder");
    }
    config_.writablePath = options_.dataDir.empty() ? temporaryData_ : options_.dataDir;
    config_.resourceRoot = options_.imagesDir.empty() ? std::string(BRIMBLE_BUILD_IMAGES) : options_.imagesDir;
    return true;
}

bool PlayerSession::installHost() {
    // The host is set up completely while this function still owns it, so the game never meets a
    // half-configured one. An unknown ad network returns early, and the host is then destroyed
    // without having been installed.
    auto host = std::make_unique<DesktopHost>(options_.offline);
    host->setCallListener([this](const std::string& c, const std::string& n, const std::string& s,
                                 const HostArgs& args) { journal_.host(now(), c, n, s, args); });
    if (!options_.failAds.empty()) {
        for (const std::string& unknown : installFailingAdNetworks(*host, splitAdNetworkNames(options_.failAds))) {
            std::fprintf(stderr, "brimble: unknown ad network '%s' in --fail-ads\n", unknown.c_str());
            return false;
        }
    }
    for (const std::string& package : options_.installed) host->setInstalled(package, true);
    if (options_.signedIn) host->signIn(options_.signedIn->email, options_.signedIn->token);
    // Ownership moves to Host::install below. This plain pointer is kept so that the session can
    // go on changing the host's answers, and it is valid only while the installed host lives.
    host_ = host.get();
    HttpClient::shared().setNetworkReachable(host_->networkStatus() != 0);
    Host::install(std::move(host));
    return true;
}

void PlayerSession::watchGame() {
    const bool printLog = options_.printLog;
    setLogSink([this, printLog](LogStream stream, const std::string& line) {
        // Errors are printed with or without --log, and to the error stream, so they stay apart
        // from the normal output.
        if (stream == LogStream::Error) {
            journal_.error(now(), line);
            std::fprintf(stderr, "%s\n", line.c_str());
            return;
        }
        journal_.log(now(), line);
        // Message boxes are the game talking to the player: always shown.
        if (printLog || line.rfind("MessageBox: ", 0) == 0) std::printf("%s\n", line.c_str());
    });
    Audio::shared().setObserver([this](const Audio::Event& event) {
        if (const char* action = actionName(event.action)) {
            journal_.sound(now(), channelName(event.channel), action, event.file);
        }
    });
    Director::shared().setSceneChangeListener([this](Scene* scene) {
        const std::string name = SceneCatalog::nameOf(scene);
        journal_.scene(now(), name);
        // Set only while the monkey plays; in other runs, and during the launch, it is empty and
        // must not be called.
        if (sceneWatcher_) sceneWatcher_(name);
        journal_.stage(now(), GameManager::sharedGameManager()->m_progressStage);
        // Only noted here: the counting and the picture wait for afterFrameOutputs. A new scene
        // replaces a picture still due. If A starts at 10.0 s and B at 10.3 s, the one picture is
        // B's at 10.8 s, and A gets none.
        countObjects_ = true;
        shotDue_ = now() + kShotDelaySeconds;
        shotLabel_ = name;
    });
}

void PlayerSession::launch() {
    // These settings come before rendererInitialised because the game starts inside it; the seed,
    // for one, has to be in place before the game draws its first random number.
    if (!options_.serviceUrl.empty()) VandoHTTPServiceX::setBaseUrlOverride(options_.serviceUrl);
    if (options_.seed) engine::setRandomSeed(*options_.seed);
    if (options_.parentalGate) WayOutGate::setEnabled(true);
    if (options_.children) ChildAudience::setEnabled(true);
    RendererEntry::rendererInitialised(
        options_.width, options_.height,
        std::make_unique<PlayerApplication>(config_, PlayerStart{options_.sceneName, options_.stage, options_.gender}));
    // An account that is signed in already is reported as connected as soon as the host
    // is up, before the first frame.
    if (options_.signedIn) {
        // The report is made directly and not through playHost, since installHost has already
        // signed the host in and the answer has not changed.
        HostCommand connected;
        connected.verb = HostCommand::Verb::SignIn;
        const HostReporter::Report made = reporter_.report(connected);
        journal_.report(now(), made.entry, made.args, made.answer);
    }
}

// The first rule that fits wins: --story with --seconds 30 stops at 30 s, even if the story is not
// over. openOutputs may raise the limit later for a window.
double PlayerSession::timeLimit() const {
    if (options_.seconds) return *options_.seconds;
    if (options_.story || options_.monkey) return kDrivenSeconds;
    if (!options_.scriptPath.empty()) return scriptSeconds(script_) + kAfterScriptSeconds;
    return kDefaultSeconds;
}

bool PlayerSession::openOutputs() {
    if (!options_.screenshotDir.empty() && !recorder_.setFolder(options_.screenshotDir)) {
        return refuse("cannot write screenshots into '" + options_.screenshotDir + "'");
    }
    if (openWindow()) {
        if (!options_.screenshotDir.empty()) window_.setScreenshotFolder(options_.screenshotDir);
        // The speakers take the sound observer over: a windowed run journals no sounds,
        // unless there are none.
        if (!audio_.start()) std::printf("brimble: sound is off (no sound device: %s)\n", audio_.failure().c_str());
        // The few default seconds would close a window almost at once, so it gets the long limit
        // and runs until the player closes it. The story and the monkey already have that limit.
        if (!options_.seconds && !options_.story && !options_.monkey) clock_->setLimit(kDrivenSeconds);
    }
    return true;
}

bool PlayerSession::openWindow() {
    // A variable that is set but empty counts as not set.
    const auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value && *value;
    };
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY")) return false;
    // A script plays without a window, so that the mouse cannot mix with its commands.
    if (options_.headless || !options_.scriptPath.empty()) return false;
    if (window_.open(options_.width, options_.height, Director::shared().getGLView())) return true;
    // A display was named but nothing shows there: the run goes on as one without it.
    std::printf("brimble: no window (%s): running headless\n", window_.failure().c_str());
    return false;
}

// [SECTION] Every frame

void PlayerSession::afterFrame() {
    // A frame is over once it is drawn, and in a window once it is shown too.
    if (window_.isOpen()) {
        // Render first, then take the change: present gets the new picture together with what the
        // recorder noted as changed.
        const engine::Framebuffer& shown = recorder_.render();
        window_.present(shown, recorder_.takeChange());
    } else if (options_.frameTimes) {
        recorder_.render();
    }
    if (options_.frameTimes) {
        // The measured time runs from the end of the previous frame's outputs to here, so it
        // covers the game's step, the drawing and, in a window, the showing.
        const auto end = std::chrono::steady_clock::now();
        frameTimes_.record(Director::shared().getRunningScene(),
                           std::chrono::duration<double, std::milli>(end - frameStart_).count());
    }
    if (options_.adReport) adReport_.observe(Director::shared().getRunningScene());
    afterFrameOutputs();
    // What follows the frame (screenshots, the window's wait for real time, the wait for
    // transfers) belongs to no frame.
    frameStart_ = std::chrono::steady_clock::now();
}

void PlayerSession::afterFrameOutputs() {
    // The device's network is the host's (a script may take it away): without one,
    // transfers fail at once, as on a phone.
    HttpClient::shared().setNetworkReachable(host_->networkStatus() != 0);
    // One count per scene change, taken once the frame is over. Several changes within one frame
    // give one line.
    if (countObjects_) {
        countObjects_ = false;
        journal_.objects(now(), Object::liveCount(), static_cast<long>(TextureCache::shared().size()),
                         static_cast<long>(HttpClient::shared().pendingCount()));
    }
    // Screenshots come before the window's events, so a picture due in the frame in which the
    // window is closed is still taken.
    if (recorder_.hasFolder()) takeDueScreenshots();
    if (window_.isOpen()) {
        // False means the window wants to close. The director is told to end, and there is no
        // point in waiting for real time any more.
        if (!window_.pollEvents()) {
            Director::shared().end();
            return;
        }
        // Real time: the game's clock never runs ahead of the wall's.
        std::this_thread::sleep_until(started_ + std::chrono::duration<double>(now()));
        // A window already runs at the wall's pace, so the pacing for transfers below is left to
        // runs without one.
        return;
    }
    // An offline phone's transfers fail at once: only with a network is there an answer
    // to wait for.
    const HttpClient& http = HttpClient::shared();
    const std::size_t inFlight = host_->networkStatus() == kNetworkPresent ? http.pendingCount() : 0;
    // The last argument bounds the wait: with a read time-out of 30 s it is 32 s.
    pacer_.afterFrame(now(), inFlight, http.getTimeoutForRead() + kTransferSlackSeconds);
}

void PlayerSession::takeDueScreenshots() {
    // A negative time means no picture is due. The small tolerance is for times added up frame by
    // frame, which can land a hair below the second that was asked for and would otherwise shoot a
    // frame late.
    if (shotDue_ >= 0 && now() >= shotDue_ - 1e-9) {
        shotDue_ = -1;
        shoot(shotLabel_);
    }
    // Each time is dropped once taken, so it gives one picture; a time after the end of the run
    // gives none. erase returns the next entry, which is why only the other branch moves on.
    for (auto it = shotsAt_.begin(); it != shotsAt_.end();) {
        if (now() >= *it - 1e-9) {
            char label[32];
            // The label carries the time asked for, not the frame's: 1.5 becomes "at-1.50s". The
            // longest, for 86400, has 12 characters and fits.
            std::snprintf(label, sizeof label, "at-%.2fs", *it);
            shoot(label);
            it = shotsAt_.erase(it);
        } else {
            ++it;
        }
    }
}

void PlayerSession::shoot(const std::string& label) {
    // The story's moments call this whether or not --screenshots was given, so the folder is
    // tested here too.
    if (!recorder_.hasFolder()) return;
    const std::string path = recorder_.shoot(label);
    if (!path.empty()) journal_.shot(now(), path);
}

// [SECTION] The run and its end

int PlayerSession::drive() {
    FrameClock& clock = *clock_;
    int exitCode = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    if (options_.story) {
        // Without --gender the story is told 2, the same value the monkey gives its own story
        // driver.
        StoryDriver story(clock, options_.gender.value_or(2));
        story.setMomentListener([this](const std::string& label) { shoot(label); });
        if (story.run()) {
            // The second after the end lets the last scene settle before the final picture is
            // taken.
            clock.wait(kAfterScriptSeconds);
            journal_.story(now(), "done", "the story reached its end");
        } else {
            journal_.story(now(), "failed", story.failure());
            std::fprintf(stderr, "brimble: %s\n", story.failure().c_str());
            exitCode = 1;
        }
    } else if (options_.monkey) {
        // The seed falls back to 1, so the monkey draws the same random numbers each time even
        // when --seed is not given.
        MonkeyDriver monkey(clock, options_.seed.value_or(1));
        // The watcher holds a reference to the local monkey, so it is cleared right after the run;
        // a scene change reported later would otherwise reach a destroyed object.
        sceneWatcher_ = [&monkey](const std::string& name) { monkey.sceneChanged(name); };
        const long played = monkey.run(*options_.monkey);
        sceneWatcher_ = nullptr;
        journal_.story(now(), "done",
                       std::to_string(played) + " monkey events over " + std::to_string(monkey.sceneChanges()) +
                           " scene visits");
        printVisits(monkey);
    } else {
        Finger finger(clock);
        for (const auto& command : script_.commands) {
            // The time limit can run out in the middle of a script; the commands left over are
            // then skipped.
            if (!clock.running()) break;
            play(command, finger);
        }
        // Runs out the remaining time. Without a script there were no commands above, and this
        // loop is the whole run.
        while (clock.step()) {
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (options_.story || options_.monkey) {
        std::printf("brimble: %.1f s of game time in %.2f s of wall time (%.0fx)\n", now(), wall,
                    wall > 0 ? now() / wall : 0.0);
    }
    if (options_.frameTimes) frameTimes_.print(stdout);
    return exitCode;
}

void PlayerSession::printVisits(const MonkeyDriver& monkey) const {
    // At least 1, so that a run without any scene change does not divide by zero. With 12 visits
    // in all, a scene seen 3 times shows 25.0 %.
    const double total = static_cast<double>(std::max(1L, monkey.sceneChanges()));
    std::printf("brimble: %ld scene visits:\n", monkey.sceneChanges());
    for (const auto& [name, count] : monkey.visits()) {
        std::printf("  %-20s %7ld  %5.1f %%\n", name.c_str(), count, 100.0 * static_cast<double>(count) / total);
    }
}

void PlayerSession::play(const ScriptCommand& command, Finger& finger) {
    switch (command.kind) {
        case ScriptCommand::Kind::Wait: clock_->wait(command.seconds); break;
        case ScriptCommand::Kind::Tap: finger.tap(Vec2(command.x1, command.y1)); break;
        case ScriptCommand::Kind::Drag:
            finger.drag(Vec2(command.x1, command.y1), Vec2(command.x2, command.y2), command.seconds);
            break;
        case ScriptCommand::Kind::KeyBack: finger.back(); break;
        case ScriptCommand::Kind::KeyMenu: finger.menu(); break;
        case ScriptCommand::Kind::Host: playHost(command.host); break;
    }
}

void PlayerSession::playHost(const HostCommand& c) {
    // Most commands that change an answer are done at that point: the game finds out when it next
    // asks. A sign-in is also reported to the game, so it leaves an answer and a report in the
    // journal.
    if (changeAnswer(c) && c.verb != HostCommand::Verb::SignIn) return;
    const HostReporter::Report made = reporter_.report(c);
    journal_.report(now(), made.entry, made.args, made.answer);
}

// True when the command changed what the host answers, and each change is journaled under the name
// of the question. All other commands return false and are only reported.
bool PlayerSession::changeAnswer(const HostCommand& c) {
    using Verb = HostCommand::Verb;
    const double t = now();
    switch (c.verb) {
        case Verb::SignIn:
            host_->signIn(c.text, c.second);
            journal_.answer(t, "isSignedIn", {}, true);
            return true;
        case Verb::SignOut:
            host_->signOut();
            journal_.answer(t, "isSignedIn", {}, false);
            return true;
        case Verb::Installed:
        case Verb::Uninstalled:
            host_->setInstalled(c.text, c.verb == Verb::Installed);
            journal_.answer(t, "isApplicationInstalled", {c.text}, c.verb == Verb::Installed);
            return true;
        case Verb::Network:
            // The transfers learn of this after the next frame, when afterFrameOutputs reads the
            // status again.
            host_->setNetworkStatus(c.number);
            journal_.answer(t, "NetworkIsPresent", {}, std::int32_t{c.number});
            return true;
        default: return false;
    }
}

void PlayerSession::finish() {
    // The last picture is taken first, while the scene is still there to be drawn.
    if (recorder_.hasFolder()) {
        const std::string last = recorder_.shoot("end");
        if (!last.empty()) journal_.shot(now(), last);
        std::printf("brimble: %zu screenshots in %s\n", recorder_.written().size(), options_.screenshotDir.c_str());
    }
    // From here no frame may reach the window or the sound, which are closed next.
    clock_->setAfterFrame(nullptr);
    window_.close();
    audio_.stop();

    Director& director = Director::shared();
    // Cleared before the end, so that nothing on the way down is journaled as a scene change. One
    // more frame is then stepped after end().
    director.setSceneChangeListener(nullptr);
    director.end();
    director.stepFrame(kFrame);
    Audio::shared().setObserver(nullptr);
    // The log goes last, so that lines written during the shutdown still reach the journal. Like
    // the other listeners it points at this session and must be gone before the session is.
    setLogSink(nullptr);
}
