// The desktop player `brimble`: runs the game's launch headless on the virtual clock,
// with the desktop host playing the Java host, optionally replaying an input script and
// writing a journal of what happened. Options and formats: README.md, "The desktop
// player". Exit codes: 0 done, 2 bad arguments, unreadable files or a bad script line.
#include <unistd.h>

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
#include "Journal.h"
#include "PlayerOptions.h"
#include "SceneCatalog.h"
#include "ScriptReader.h"
#include "ads/FailingAdNetworks.h"
#include "engine/base/Random.h"
#include "core/GameManager.h"
#include "service/VandoHTTPServiceX.h"
#include "core/RendererEntry.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/services/Audio.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Without --seconds: how long a run without a script lasts, and how long the game keeps
// running after the last command of a script.
constexpr double kDefaultSeconds = 5;
constexpr double kAfterScriptSeconds = 1;

int usageError(const std::string& message) {
    std::fprintf(stderr, "brimble: %s\n%s", message.c_str(), playerUsage());
    return 2;
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

const char* channelName(Audio::Channel channel) { return channel == Audio::Channel::Music ? "music" : "effect"; }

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

// Steps frames on the virtual clock until a time limit or the end of the game.
class Clock {
public:
    explicit Clock(double limit) : limit_(limit) {}
    bool running() const {
        const Director& d = Director::shared();
        return !d.isEnded() && d.getTotalTime() < limit_ - 1e-9;
    }
    bool step() {
        if (!running()) return false;
        Director::shared().stepFrame(kFrame);
        return true;
    }
    void wait(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames && step(); ++i) {
        }
    }

private:
    double limit_;
};

void play(const ScriptCommand& command, Clock& clock) {
    GLView* view = Director::shared().getGLView();
    if (!view || !clock.running()) return;
    switch (command.kind) {
        case ScriptCommand::Kind::Wait: clock.wait(command.seconds); break;
        case ScriptCommand::Kind::Tap:
            view->touchBegan(0, Vec2(command.x1, command.y1));
            clock.step();
            view->touchEnded(0, Vec2(command.x1, command.y1));
            break;
        case ScriptCommand::Kind::Drag: {
            const Vec2 from(command.x1, command.y1);
            const Vec2 to(command.x2, command.y2);
            const int steps = std::max(1, static_cast<int>(std::lround(command.seconds / kFrame)));
            view->touchBegan(0, from);
            for (int i = 1; i <= steps; ++i) {
                if (!clock.step()) break;
                const float f = static_cast<float>(i) / static_cast<float>(steps);
                view->touchMoved(0, Vec2(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f));
            }
            clock.step();
            view->touchEnded(0, to);
            break;
        }
        case ScriptCommand::Kind::KeyBack: view->keyBack(); break;
        case ScriptCommand::Kind::KeyMenu: view->keyMenu(); break;
    }
}

// The writable folder of a run without --data: made fresh, removed at exit.
std::string makeTemporaryDataDir() {
    std::error_code error;
    std::string base = std::filesystem::temp_directory_path(error).string();
    if (error || base.empty()) base = "/tmp";
    std::string pattern = base + "/brimble-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return {};
    return buffer.data();
}

}  // namespace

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
        script = readScript(text);
        if (!script.ok()) {
            std::fprintf(stderr, "brimble: %s:%d: %s\n", options.scriptPath.c_str(), script.errorLine,
                         script.error.c_str());
            return 2;
        }
    }

    LaunchConfig config;
    if (!options.sceneName.empty()) {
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

    std::string temporaryData;
    if (options.dataDir.empty()) {
        temporaryData = makeTemporaryDataDir();
        if (temporaryData.empty()) return usageError("cannot create a temporary data folder");
    }
    config.writablePath = options.dataDir.empty() ? temporaryData : options.dataDir;
    config.resourceRoot = options.imagesDir.empty() ? std::string(BRIMBLE_BUILD_IMAGES) : options.imagesDir;

    Director& director = Director::shared();
    auto now = [&director] { return director.getTotalTime(); };

    const bool printLog = options.printLog;
    setLogSink([&](LogStream stream, const std::string& line) {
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
    director.setSceneChangeListener([&](Scene* scene) { journal.scene(now(), SceneCatalog::nameOf(scene)); });

    config.beforeFirstScene = [&options] {
        GameManager* game = GameManager::sharedGameManager();
        if (options.stage) game->m_progressStage = *options.stage;
        if (options.gender) game->m_babyGender = *options.gender;
    };

    if (!options.serviceUrl.empty()) VandoHTTPServiceX::setBaseUrlOverride(options.serviceUrl);
    if (options.seed) engine::setRandomSeed(*options.seed);

    RendererEntry::rendererInitialised(options.width, options.height, config);

    const double limit = options.seconds ? *options.seconds
                         : options.scriptPath.empty() ? kDefaultSeconds
                                                      : scriptSeconds(script) + kAfterScriptSeconds;
    Clock clock(limit);
    for (const auto& command : script.commands) play(command, clock);
    while (clock.step()) {
    }

    director.setSceneChangeListener(nullptr);
    director.end();
    director.stepFrame(kFrame);
    Audio::shared().setObserver(nullptr);
    setLogSink(nullptr);
    if (!temporaryData.empty()) {
        std::error_code error;
        std::filesystem::remove_all(temporaryData, error);
    }
    return 0;
}
