#include "PlayerOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

bool toInt(const std::string& text, long low, long high, int& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

bool toSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return toInt(text.substr(0, x), 1, 8192, width) && toInt(text.substr(x + 1), 1, 8192, height);
}

bool toSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out) && out >= 0 && out <= 86400;
}

}  // namespace

const char* playerUsage() {
    return "usage: brimble [options]\n"
           "  --size WxH        frame size in pixels (default 768x1024)\n"
           "  --seconds S       virtual seconds to run, then exit 0\n"
           "  --offline         the host reports no network\n"
           "  --journal FILE    write every event as a JSON line to FILE\n"
           "  --log             print the engine's log lines\n"
           "  --script FILE     replay input commands from FILE\n"
           "  --scene NAME      run scene NAME (class name) in place of the launch's first scene\n"
           "  --stage N         start at progress stage N (1-5)\n"
           "  --gender boy|girl start with that baby gender\n"
           "  --images DIR      resource folder (default: the build's Images)\n"
           "  --service-url URL base address of the game service (a local reference service)\n"
           "  --seed S          fix the random numbers (the game's choices) for a repeatable run\n"
           "  --fail-ads LIST   ad networks that fail every request, e.g. AdMob,Heyzap\n"
           "  --data DIR        writable folder (default: a temporary one, removed at exit)\n"
           "  --story           play the whole story by itself, touching what is on screen\n"
           "  --monkey N        N random touches, drags and back keys over the scenes\n"
           "  --screenshots DIR a PNG per scene (after its fade) and one at the end\n"
           "  --shot-at T       also a PNG at virtual second T (repeatable)\n"
           "  --headless        no window, even with a display\n"
           "  --parental-gate   the parental gate before every way out of the app\n"
           "  --help            this text\n";
}

ParsedOptions parsePlayerOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    PlayerOptions& o = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                parsed.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--offline") {
            o.offline = true;
        } else if (arg == "--log") {
            o.printLog = true;
        } else if (arg == "--size") {
            if (!value(v)) break;
            if (!toSize(v, o.width, o.height)) parsed.error = "bad --size '" + v + "' (WxH, 1 to 8192)";
        } else if (arg == "--seconds") {
            if (!value(v)) break;
            double s = 0;
            if (toSeconds(v, s)) {
                o.seconds = s;
            } else {
                parsed.error = "bad --seconds '" + v + "'";
            }
        } else if (arg == "--journal") {
            if (!value(o.journalPath)) break;
        } else if (arg == "--script") {
            if (!value(o.scriptPath)) break;
        } else if (arg == "--scene") {
            if (!value(o.sceneName)) break;
        } else if (arg == "--images") {
            if (!value(o.imagesDir)) break;
        } else if (arg == "--data") {
            if (!value(o.dataDir)) break;
        } else if (arg == "--service-url") {
            if (!value(o.serviceUrl)) break;
        } else if (arg == "--seed") {
            if (!value(v)) break;
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || !end || *end != '\0' || v[0] == '-') {
                parsed.error = "bad --seed '" + v + "'";
            } else {
                o.seed = seed;
            }
        } else if (arg == "--story") {
            o.story = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--parental-gate") {
            o.parentalGate = true;
        } else if (arg == "--monkey") {
            if (!value(v)) break;
            int count = 0;
            if (toInt(v, 0, 100000000, count)) {
                o.monkey = count;
            } else {
                parsed.error = "bad --monkey '" + v + "' (a count of events)";
            }
        } else if (arg == "--screenshots") {
            if (!value(o.screenshotDir)) break;
        } else if (arg == "--shot-at") {
            if (!value(v)) break;
            double s = 0;
            if (toSeconds(v, s)) {
                o.shotAt.push_back(s);
            } else {
                parsed.error = "bad --shot-at '" + v + "'";
            }
        } else if (arg == "--fail-ads") {
            if (!value(o.failAds)) break;
        } else if (arg == "--stage") {
            if (!value(v)) break;
            int stage = 0;
            if (toInt(v, 1, 5, stage)) {
                o.stage = stage;
            } else {
                parsed.error = "bad --stage '" + v + "' (1 to 5)";
            }
        } else if (arg == "--gender") {
            if (!value(v)) break;
            if (v == "boy") {
                o.gender = 1;
            } else if (v == "girl") {
                o.gender = 2;
            } else {
                parsed.error = "bad --gender '" + v + "' (boy or girl)";
            }
        } else {
            parsed.error = "unknown option '" + arg + "'";
        }
        if (!parsed.error.empty()) break;
    }
    if (parsed.error.empty()) {
        const int drivers = (o.story ? 1 : 0) + (o.monkey ? 1 : 0) + (o.scriptPath.empty() ? 0 : 1);
        if (drivers > 1) parsed.error = "--story, --monkey and --script exclude each other";
    }
    return parsed;
}
