/*
 * Turns script words into a HostCommand and a HostCommand back into a script line, both driven by
 * the kVerbs table. Parsing finds the row by its name, checks the number of words, resets the
 * command and lets fill check and store the arguments; an error comes back as text, success as an
 * empty string. Writing finds the row by its verb and adds the arguments in the order fill reads
 * them. A new verb therefore needs a row and a case in both switches.
 */
#include "HostCommand.h"

#include <strings.h>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "HostReporter.h"
#include "ads/AdNetworkTable.h"

namespace {

// Takes a whole decimal number that fits an int and leaves value alone otherwise. The character
// check comes first because strtol would skip leading blanks; a word such as "8-" passes that
// check but fails later, since strtol stops before its end.
bool integer(const std::string& word, int& value) {
    if (word.empty() || word.find_first_not_of("+-0123456789") != std::string::npos) return false;
    // strtol sets errno when the number overflows a long but never clears it, so an old error
    // would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(word.c_str(), &end, 10);
    // A long can be wider than an int, so a number that strtol accepts may still be out of range
    // here.
    if (errno != 0 || end != word.c_str() + word.size() || parsed < std::numeric_limits<int>::min() ||
        parsed > std::numeric_limits<int>::max()) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// An id as the host reports it, or a name of the network table (any case).
bool network(const std::string& word, int& id) {
    // A number is taken as it stands, without looking it up in the table; only other words are
    // compared with the names.
    if (integer(word, id)) return true;
    for (const AdNetwork& candidate : AdNetworkTable::all()) {
        if (strcasecmp(word.c_str(), candidate.name) == 0) {
            id = candidate.id;
            return true;
        }
    }
    return false;
}

bool oneOf(const std::string& word, const std::vector<std::string>& words) {
    for (const std::string& w : words) {
        if (w == word) return true;
    }
    return false;
}

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

// One script verb. The count in words is the upper limit for all verbs and also the lower one,
// except where parseHostCommand lets a word be left out.
struct VerbRow {
    const char* name;
    HostCommand::Verb verb;
    const char* usage;  // the words after the verb
    std::size_t words;  // how many
};

// Searched by name when reading and by verb when writing, stopping at the first match, so a name
// or a verb must not appear twice.
const VerbRow kVerbs[] = {
    {"signin", HostCommand::Verb::SignIn, "EMAIL TOKEN", 2},
    {"signin-failed", HostCommand::Verb::SignInFailed, "", 0},
    {"signin-suspended", HostCommand::Verb::SignInSuspended, "", 0},
    {"signout", HostCommand::Verb::SignOut, "", 0},
    {"installed", HostCommand::Verb::Installed, "PACKAGE", 1},
    {"uninstalled", HostCommand::Verb::Uninstalled, "PACKAGE", 1},
    {"installed-check", HostCommand::Verb::InstalledCheck, "FLAG", 1},
    {"network", HostCommand::Verb::Network, "STATUS", 1},
    {"reward", HostCommand::Verb::Reward, "", 0},
    {"messagebox", HostCommand::Verb::MessageBox, "TITLE TEXT", 2},
    {"banner-failed", HostCommand::Verb::BannerFailed, "NETWORK", 1},
    {"banner-loaded", HostCommand::Verb::BannerLoaded, "NETWORK", 1},
    {"interstitial-failed", HostCommand::Verb::InterstitialFailed, "NETWORK PLACEMENT", 2},
    {"cloud", HostCommand::Verb::Cloud, "DATA", 1},
    {"chartboost", HostCommand::Verb::Chartboost, "EVENT [LOCATION]", 2},
    {"chartboost-more-apps", HostCommand::Verb::ChartboostMoreApps, "EVENT", 1},
};

// The words after the verb, already counted.
std::string fill(const VerbRow& row, const std::vector<std::string>& w, HostCommand& c) {
    using Verb = HostCommand::Verb;
    // w[0] is the verb itself, so the arguments start at w[1]. The indexes rely on
    // parseHostCommand having checked the count against the row.
    switch (row.verb) {
        case Verb::SignIn:
            // Only the address must be non-empty; an empty token is accepted and stored as an
            // empty string. The message leaves out the words given, unlike the errors below.
            if (w[1].empty()) return "host signin needs an e-mail address";
            c.text = w[1];
            c.second = w[2];
            return {};
        case Verb::Installed:
        case Verb::Uninstalled:
            if (w[1].empty()) return std::string("host ") + row.name + " needs a package name";
            c.text = w[1];
            return {};
        case Verb::InstalledCheck:
        case Verb::Network:
            if (!integer(w[1], c.number)) return "bad number '" + w[1] + "'";
            return {};
        case Verb::MessageBox:
            c.text = w[1];
            c.second = w[2];
            return {};
        case Verb::BannerFailed:
        case Verb::BannerLoaded:
        case Verb::InterstitialFailed:
            if (!network(w[1], c.number)) return "unknown ad network '" + w[1] + "'";
            if (row.verb == Verb::InterstitialFailed) c.text = w[2];
            return {};
        // The line has no word for the number, so it stays 0 from the reset.
        case Verb::Cloud: c.text = w[1]; return {};
        case Verb::Chartboost:
            // The accepted names come from the table HostReporter calls through, so an event that
            // passes here has a callback there.
            if (!oneOf(w[1], HostReporter::chartboostInterstitialEvents())) {
                return "unknown Chartboost event '" + w[1] + "' (" +
                       joined(HostReporter::chartboostInterstitialEvents()) + ")";
            }
            c.text = w[1];
            // A location left out is stored as an empty string, not as no value: "chartboost
            // did-cache" is written back with "" as its last word and reads again as the same
            // command.
            c.second = w.size() > 2 ? w[2] : std::string();
            return {};
        case Verb::ChartboostMoreApps:
            if (!oneOf(w[1], HostReporter::chartboostMoreAppsEvents())) {
                return "unknown Chartboost more-apps event '" + w[1] + "' (" +
                       joined(HostReporter::chartboostMoreAppsEvents()) + ")";
            }
            c.text = w[1];
            return {};
        case Verb::SignInFailed:
        case Verb::SignInSuspended:
        case Verb::SignOut:
        case Verb::Reward: return {};
    }
    return {};
}

}  // namespace

std::string parseHostCommand(const std::vector<std::string>& words, HostCommand& command) {
    if (words.empty()) return "host needs what the host says (signin, reward, banner-loaded, ...)";
    for (const VerbRow& row : kVerbs) {
        if (words[0] != row.name) continue;
        // Only the Chartboost interstitial callbacks have a word that may be left out.
        const std::size_t least = row.verb == HostCommand::Verb::Chartboost ? 1 : row.words;
        // words holds at least the verb here, so the subtraction cannot wrap. For "chartboost
        // did-cache" it gives 1, within 1 to 2; for "signin" with one argument it also gives 1,
        // below the 2 needed.
        if (words.size() - 1 < least || words.size() - 1 > row.words) {
            return std::string("host ") + row.name +
                   (row.words ? std::string(" takes ") + row.usage : " takes nothing more");
        }
        // Clears what an earlier parse left in a reused command. An unknown verb or a wrong count
        // returns without touching the command, but an error from fill leaves it reset, with the
        // new verb set.
        command = HostCommand{};
        command.verb = row.verb;
        return fill(row, words, command);
    }
    return "unknown host command '" + words[0] + "'";
}

namespace {

// Leaves a plain word bare and quotes one that is empty or holds a blank, a quote, a backslash or
// #. Quotes and backslashes inside get a backslash in front: a"b becomes "a\"b". An empty word has
// to be written as "", or it would vanish from the line and shift the count.
std::string scriptWord(const std::string& word) {
    if (!word.empty() && word.find_first_of(" \t\r\v\f\"\\#") == std::string::npos) return word;
    std::string quoted = "\"";
    for (const char c : word) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

std::string hostCommandLine(const HostCommand& c) {
    using Verb = HostCommand::Verb;
    for (const VerbRow& row : kVerbs) {
        if (row.verb != c.verb) continue;
        std::string line = std::string("host ") + row.name;
        auto add = [&line](const std::string& word) { line += " " + scriptWord(word); };
        switch (c.verb) {
            case Verb::SignIn:
            case Verb::MessageBox:
                add(c.text);
                add(c.second.value_or(""));
                break;
            case Verb::Installed:
            case Verb::Uninstalled:
            case Verb::Cloud:
            case Verb::ChartboostMoreApps: add(c.text); break;
            case Verb::Chartboost:
                add(c.text);
                if (c.second) add(*c.second);
                break;
            case Verb::InstalledCheck:
            case Verb::Network:
            case Verb::BannerFailed:
            // Networks are written by id, also when the command was read from a name.
            case Verb::BannerLoaded: add(std::to_string(c.number)); break;
            case Verb::InterstitialFailed:
                add(std::to_string(c.number));
                add(c.text);
                break;
            case Verb::SignInFailed:
            case Verb::SignInSuspended:
            case Verb::SignOut:
            case Verb::Reward: break;
        }
        return line;
    }
    // Reached only for a verb that has no row in kVerbs.
    return {};
}
