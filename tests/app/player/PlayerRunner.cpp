// The built player run as a user runs it, with its journal read back, and the reference
// game service on loopback that the online tests start.
// Sections: The player; The reference game service.
#include "PlayerRunner.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/ImageCodec.h"
#include "platform/GameSettings.h"
#include "support/TempDir.h"

// [SECTION] The player

PlayerResult runPlayer(const std::string& arguments, const std::string& environment, const std::string& workingFolder) {
    PlayerResult run;
    // The pieces join into one shell line: folder "/tmp/w", environment "A=b" and arguments
    // "--seconds 1" give cd '/tmp/w' && env A=b <player> --seconds 1 2>&1. Only the folder is
    // quoted; the other two are split by the shell, so they can hold several words, and the
    // environment may end in a wrapper command for env to run.
    const std::string command = (workingFolder.empty() ? "" : "cd '" + workingFolder + "' && ") +
                                (environment.empty() ? "" : "env " + environment + " ") + std::string(BRIMBLE_PLAYER) +
                                " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    // The result still holds its default exit code of -1 here, so a shell that could not be
    // started fails a check for 0.
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    // The output is read to its end first, so the player cannot block on a full pipe while pclose
    // waits for it.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A final newline adds no empty last entry, but blank lines inside the text are kept: "a\n\nb\n"
// gives "a", "" and "b".
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

std::vector<JournalEvent> readJournal(const std::string& path) {
    std::vector<JournalEvent> events;
    for (const std::string& line : lines(TempDir::read(path))) {
        JournalEvent event;
        event.line = line;
        // The offset 5 is the length of the {"t": prefix, and atof stops at the comma after the
        // number. A line without the prefix keeps t = 0.
        if (line.rfind("{\"t\":", 0) == 0) event.t = std::atof(line.c_str() + 5);
        const std::string key = "\"kind\":\"";
        const auto at = line.find(key);
        if (at != std::string::npos) {
            const auto start = at + key.size();
            event.kind = line.substr(start, line.find('"', start) - start);
        }
        // Lines without a time or kind are kept too, so the events match the file's lines one for
        // one.
        events.push_back(event);
    }
    return events;
}

std::vector<JournalEvent> eventsOf(const std::vector<JournalEvent>& journal, const std::string& kind,
                                   const std::string& part) {
    std::vector<JournalEvent> out;
    for (const JournalEvent& event : journal) {
        // The part is searched in the raw JSON text, so callers can include the quotes to match a
        // whole string. An empty part matches every line.
        if (event.kind == kind && has(event.line, part)) out.push_back(event);
    }
    return out;
}

JournalEvent firstOf(const std::vector<JournalEvent>& journal, const std::string& kind, const std::string& part) {
    const auto found = eventsOf(journal, kind, part);
    if (!found.empty()) return found.front();
    JournalEvent none;
    // A default event has t = 0, which would pass for one at the very start of the run.
    none.t = -1;
    return none;
}

std::vector<std::string> sceneNames(const std::vector<JournalEvent>& journal) {
    std::vector<std::string> names;
    for (const JournalEvent& event : eventsOf(journal, "scene")) {
        const std::string key = "\"name\":\"";
        // Expects each scene line to hold a name, since the result of the search is used
        // unchecked.
        const auto start = event.line.find(key) + key.size();
        names.push_back(event.line.substr(start, event.line.find('"', start) - start));
    }
    return names;
}

// [SECTION] The reference game service

namespace {

std::string document(int games) {
    std::string details;
    for (int n = 1; n <= games; ++n) {
        const std::string name = "Game" + std::to_string(n);
        // Priorities count from 1 in list order. {service} goes into the document literally;
        // nothing here fills it in.
        details += std::string(n > 1 ? "," : "") + R"({"priority": )" + std::to_string(n) +
                   R"(, "gameImpl": {"gameImplementationName": ")" + name + R"(", "icon": "{service}/icons/)" + name +
                   R"(.png", "link": "market://details?id=)" + GameService::package(n) + R"(", "packageName": ")" +
                   GameService::package(n) + R"("}})";
    }
    // Priorities are numbered separately for each ad type, so 1 and 2 occur for both Interstitial
    // and Banner.
    return R"({"adPlacementPriorities": [{"adPlacementTag": "at_launch", "adPriorities": [)"
           R"({"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1},)"
           R"({"adNetworkName": "HEYZAP", "adTypeTag": "Interstitial", "priority": 2},)"
           R"({"adNetworkName": "ADMOB", "adTypeTag": "Banner", "priority": 1},)"
           R"({"adNetworkName": "HOUSE_AD", "adTypeTag": "Banner", "priority": 2}]}],)"
           R"("crossPromo": {"crossPromoDetails": [)" +
           details + "]}}";
}

}  // namespace

std::string GameService::package(int n) { return "com.test.game" + std::to_string(n); }

GameService::GameService(const std::string& folder, int games, const std::string& mode) : folder_(folder) {
    std::filesystem::create_directories(folder_ + "/icons");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // service starts below.
    std::ofstream(folder_ + "/config.json") << document(games);
    for (int n = 1; n <= games; ++n) {
        // The factor gives each game's icon its own colour: 40, 80 and 120 for the first three.
        const auto png =
            engine::encodePng(engine::Image::filled(80, 80, static_cast<unsigned char>(40 * n), 120, 200, 255), false)
                .value();
        // The file name must match the icon address written by document().
        std::ofstream(folder_ + "/icons/Game" + std::to_string(n) + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // Started last, once the configuration and icons it is pointed at exist.
    process_ = std::make_unique<ServerProcess>(
        std::vector<std::string>{"python3", BRIMBLE_GAME_SERVICE, "--config", folder_ + "/config.json", "--icons",
                                 folder_ + "/icons", "--key", GameSettings::kGameImplementationKey, "--mode", mode,
                                 "--requests", folder_ + "/requests.jsonl", "--stall-seconds", "120"},
        "%d");
}

std::string GameService::url() const { return "http://127.0.0.1:" + std::to_string(process_ ? process_->port() : 0); }

std::vector<GameService::Request> GameService::requests() const {
    std::vector<Request> out;
    for (const std::string& line : lines(TempDir::read(folder_ + "/requests.jsonl"))) {
        auto field = [&line](const std::string& name) {
            // Unlike the journal's keys, these have a blank after the colon. A missing field comes
            // back empty.
            const std::string key = "\"" + name + "\": \"";
            const auto at = line.find(key);
            if (at == std::string::npos) return std::string();
            const auto start = at + key.size();
            return line.substr(start, line.find('"', start) - start);
        };
        out.push_back({field("path"), field("authorization")});
    }
    return out;
}
