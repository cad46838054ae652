// The player's options as one table, read by the parser and the usage text alike; the
// header says what parsing promises.
// Sections: Values; The options; Usage and parsing.
#include "PlayerOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

// [SECTION] Values

namespace {

// Accepts a whole decimal number from low to high and leaves out untouched on failure. errno is
// cleared first because strtol sets it on overflow but never resets it. The end test refuses
// trailing text: for "12a" strtol stops at the a, short of the end.
bool toInt(const std::string& text, long low, long high, int& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

// Splits at the first x: "768x1024" gives 768 and 1024, "x1024" fails on its empty left half, and
// "1x2x3" fails because "2x3" is no whole number. The width may already be written when the height
// is refused.
bool toSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return toInt(text.substr(0, x), 1, 8192, width) && toInt(text.substr(x + 1), 1, 8192, height);
}

// Accepts 0 to 86400, fractions included. Unlike toInt it writes out before the checks, so callers
// pass a local and copy it only on success. strtod also reads "inf" and "nan", which isfinite
// refuses.
bool toSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out) && out >= 0 && out <= 86400;
}

// [SECTION] The options

// One row per option: its name, the name of its value (null for a switch), the usage
// line, and what it does to the options: an error text, or empty when the value was good.
using Apply = std::string (*)(PlayerOptions& o, const std::string& value);

struct OptionRow {
    const char* name;
    const char* value;
    const char* help;
    Apply apply;
};

// The order of the rows is the order of the usage text. The lookup takes the first row whose name
// matches, so a second row with the same name would never be reached.
const OptionRow kOptions[] = {
    {"--size", "WxH", "frame size in pixels (default 768x1024)",
     [](PlayerOptions& o, const std::string& v) -> std::string {
         return toSize(v, o.width, o.height) ? "" : "bad --size '" + v + "' (WxH, 1 to 8192)";
     }},
    {"--seconds", "S", "virtual seconds to run, then exit 0",
     [](PlayerOptions& o, const std::string& v) -> std::string {
         double s = 0;
         if (!toSeconds(v, s)) return "bad --seconds '" + v + "'";
         o.seconds = s;
         return {};
     }},
    {"--offline", nullptr, "the host reports no network",
     [](PlayerOptions& o, const std::string&) -> std::string {
         o.offline = true;
         return {};
     }},
    {"--journal", "FILE", "write every event as a JSON line to FILE",
     [](PlayerOptions& o, const std::string& v) -> std::string {
         // Only the path is stored, as with the other files and folders: the session checks and
         // opens them, so parsing touches no file.
         o.journalPath = v;
         return {};
     }},
    {"--log", nullptr, "print the engine's log lines",
     [](PlayerOptions& o, const std::string&) -> std::string {
         o.printLog = true;
         return {};
     }},
    {"--script", "FILE", "replay input commands from FILE",
     [](PlayerOptions& o, const std::string& v) -> std::string {
         o.scriptPath = v;
         return {};
     }},
    {"--scene", "NAME", "run scene NAME (class name) in place of the launch's first scene",
     [](PlayerOptions& o, const std::string& v) -> std::string {
         o.sceneName = v;
         return {};
     }},
    {"--stage", "N", "start at progress stage N (1-5)",
     [](PlayerOptions& o, const std::string& v) -> std::string {
         int stage = 0;
         if (!toInt(v, 1, 5, stage)) return "bad --stage '" + v + "' (1 to 5)";
         o.stage = stage;
         return {};
     }},
    {"--gender", "boy|girl", "start with that baby gender",
     [](PlayerOptions& o, const std::string& v) -> std::string {
         if (v == "boy") {
             o.gender = 1;
         } else if (v == "girl") {
             o.gender = 2;
         } else {
             return "bad --gender '" + v + "' (boy or girl)";
         }
         return {};
     }},
    {"--images", "DIR", "resource folder (default: the build's Images)",
     [](PlayerOptions& o, const std::string& v) -> std::string {
         o.imagesDir = v;
         return {};
     }},
    {"--service-url", "URL", "base address of the game service (a local reference service)",
     [](PlayerOptions& o, const std::string& v) -> std::string {
         o.serviceUrl = v;
         return {};
     }},
    {"--seed", "S", "fix the random numbers (the game's choices) for a repeatable run",
     [](PlayerOptions& o, const std::string& v) -> std::string {
         char* end = nullptr;
         const unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
         // strtoull takes a minus sign and wraps the number, so "-1" would become the largest
         // seed; a leading minus is refused instead. Empty text needs its own test, since strtoull
         // stops at once on the terminating zero and the end test alone would let it through as 0.
         if (v.empty() || !end || *end != '\0' || v[0] == '-') return "bad --seed '" + v + "'";
         o.seed = seed;
         return {};
     }},
    {"--fail-ads", "LIST", "ad networks that fail every request, e.g. AdMob,Heyzap",
     [](PlayerOptions& o, const std::string& v) -> std::string {
         o.failAds = v;
         return {};
     }},
    {"--signed-in", "EMAIL[:TOKEN]", "signed in to Google Play games with that account from the start",
     [](PlayerOptions& o, const std::string& v) -> std::string {
         // The value is the player's account: never repeated in a message.
         const auto colon = v.find(':');
         // Without a colon, find gives npos and substr takes the whole value as the e-mail. Only
         // the first colon splits, so later ones stay in the token. "EMAIL:" gives an empty token,
         // which is not the same as no token.
         PlayerOptions::Account account{v.substr(0, colon), std::nullopt};
         if (colon != std::string::npos) account.token = v.substr(colon + 1);
         if (account.email.empty()) return "bad --signed-in (EMAIL or EMAIL:TOKEN, with an e-mail address)";
         o.signedIn = account;
         return {};
     }},
    {"--installed", "PKG,...", "the host says these packages are installed",
     [](PlayerOptions& o, const std::string& v) -> std::string {
         std::size_t start = 0;
         // The bound includes v.size() so that a trailing comma is noticed. "a,b" takes "a" at 0
         // and "b" at 2, then start is 4 and the loop ends. "a," comes round again with start 2,
         // equal to the size, finds an empty name and is refused. An empty value fails the same
         // way.
         while (start <= v.size()) {
             const auto comma = std::min(v.find(',', start), v.size());
             const std::string package = v.substr(start, comma - start);
             if (package.empty()) return "bad --installed '" + v + "' (package names between commas)";
             o.installed.push_back(package);
             start = comma + 1;
         }
         return {};
     }},
    {"--data", "DIR", "writable folder (default: a temporary one, removed at exit)",
     [](PlayerOptions& o, const std::string& v) -> std::string {
         o.dataDir = v;
         return {};
     }},
    {"--story", nullptr, "play the whole story by itself, touching what is on screen",
     [](PlayerOptions& o, const std::string&) -> std::string {
         o.story = true;
         return {};
     }},
    {"--monkey", "N", "N random touches, drags and back keys over the scenes",
     [](PlayerOptions& o, const std::string& v) -> std::string {
         int count = 0;
         if (!toInt(v, 0, 100000000, count)) return "bad --monkey '" + v + "' (a count of events)";
         o.monkey = count;
         return {};
     }},
    {"--screenshots", "DIR", "a PNG per scene (after its fade) and one at the end",
     [](PlayerOptions& o, const std::string& v) -> std::string {
         o.screenshotDir = v;
         return {};
     }},
    {"--shot-at", "T", "also a PNG at virtual second T (repeatable)",
     [](PlayerOptions& o, const std::string& v) -> std::string {
         double s = 0;
         if (!toSeconds(v, s)) return "bad --shot-at '" + v + "'";
         // Times need not come in order: the session compares each one with the clock on its own.
         o.shotAt.push_back(s);
         return {};
     }},
    {"--headless", nullptr, "no window, even with a display",
     [](PlayerOptions& o, const std::string&) -> std::string {
         o.headless = true;
         return {};
     }},
    {"--parental-gate", nullptr, "the parental gate before every way out of the app",
     [](PlayerOptions& o, const std::string&) -> std::string {
         o.parentalGate = true;
         return {};
     }},
    {"--children", nullptr, "the children's audience: certified networks only, paced ads, no account, the gate on",
     [](PlayerOptions& o, const std::string&) -> std::string {
         o.children = true;
         return {};
     }},
    {"--ad-report", nullptr, "at the end, what the ad waterfall did per placement and network",
     [](PlayerOptions& o, const std::string&) -> std::string {
         o.adReport = true;
         return {};
     }},
    {"--frame-times", nullptr, "render every frame (headless too) and print per scene how long frames took",
     [](PlayerOptions& o, const std::string&) -> std::string {
         o.frameTimes = true;
         return {};
     }},
    {"--full-redraw", nullptr, "draw every frame whole instead of only what changed (comparisons, debugging)",
     [](PlayerOptions& o, const std::string&) -> std::string {
         o.fullRedraw = true;
         return {};
     }},
    {"--help", nullptr, "this text",
     [](PlayerOptions& o, const std::string&) -> std::
                                                  string {
                                                      // This does not stop the parsing, so a bad option
                                                      // after it still ends in an error.
                                                      o.help = true;
                                                      return {};
                                                  }},
};

// [SECTION] Usage and parsing

const OptionRow* findOption(const std::string& arg) {
    // Names must match in full, so "--size=1x1" is unknown: a value comes as its own argument.
    const std::string name = arg == "-h" ? "--help" : arg;
    for (const OptionRow& row : kOptions) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

// What no single option can say wrong: options that exclude each other.
std::string checkCombination(const PlayerOptions& o) {
    // Counts who would drive the game. monkey is an optional, so the test asks whether it was
    // given, not whether its count is above 0; "--story --monkey 0" makes 2 and is refused.
    const int drivers = (o.story ? 1 : 0) + (o.monkey ? 1 : 0) + (o.scriptPath.empty() ? 0 : 1);
    if (drivers > 1) return "--story, --monkey and --script exclude each other";
    if (!o.shotAt.empty() && o.screenshotDir.empty()) return "--shot-at needs --screenshots DIR (where to write)";
    return {};
}

std::string leftColumn(const OptionRow& row) {
    return std::string("  ") + row.name + (row.value ? std::string(" ") + row.value : "");
}

std::string makeUsage() {
    // Every help text starts in one column, two blanks after the longest left part.
    std::size_t column = 0;
    // The longest left part is that of --signed-in, 27 characters, so help texts start after 29.
    // The row of --size is 12 wide and gets 17 blanks.
    for (const OptionRow& row : kOptions) column = std::max(column, leftColumn(row).size() + 2);
    std::string text = "usage: brimble [options]\n";
    for (const OptionRow& row : kOptions) {
        const std::string left = leftColumn(row);
        text += left + std::string(column - left.size(), ' ') + row.help + "\n";
    }
    text +=
        "\nin a window (with a display, without --headless or --script) the mouse is the finger, and:\n"
        "  Esc or Backspace   the back key\n"
        "  F1                 the menu key\n"
        "  F12                a screenshot of the window into the --screenshots folder (only with it)\n";
    return text;
}

}  // namespace

const char* playerUsage() {
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid and callers must not free it.
    static const std::string usage = makeUsage();
    return usage.c_str();
}

// Reads left to right and stops at the first error, so there is at most one to report. An option
// with a single value keeps the last one given, while the lists (--installed, --shot-at) grow with
// each use.
ParsedOptions parsePlayerOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    for (std::size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
        const OptionRow* row = findOption(args[i]);
        if (!row) {
            parsed.error = "unknown option '" + args[i] + "'";
            break;
        }
        std::string value;
        if (row->value) {
            if (i + 1 >= args.size()) {
                parsed.error = args[i] + " needs a value";
                break;
            }
            // Steps over the value so that the loop goes on with the next option. The value is
            // taken as it stands, even when it looks like an option: in "--journal --log" the file
            // is named "--log".
            value = args[++i];
        }
        // A switch is handed an empty value, which its row ignores.
        parsed.error = row->apply(parsed.options, value);
    }
    // Checked when everything is read, so the order of the options on the command line makes no
    // difference.
    if (parsed.error.empty()) parsed.error = checkCombination(parsed.options);
    return parsed;
}
