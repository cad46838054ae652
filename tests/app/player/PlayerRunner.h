// The real player program run as a user runs it, its journal read back as events, and
// the reference game service on loopback for the online runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/ServerProcess.h"

struct PlayerResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// `arguments` as on a command line; `environment` is put in front ("NAME=value ...");
// run in `workingFolder` when one is given.
PlayerResult runPlayer(const std::string& arguments, const std::string& environment = "",
                       const std::string& workingFolder = "");

struct JournalEvent {
    double t = 0;
    std::string kind;
    std::string line;  // the whole JSON line
};

std::vector<JournalEvent> readJournal(const std::string& path);
// The events of that kind whose line holds `part`, in order.
std::vector<JournalEvent> eventsOf(const std::vector<JournalEvent>& journal, const std::string& kind,
                                   const std::string& part = "");
// The first of them; an event with t = -1 when there is none.
JournalEvent firstOf(const std::vector<JournalEvent>& journal, const std::string& kind, const std::string& part = "");
// The names of the scene lines, in order.
std::vector<std::string> sceneNames(const std::vector<JournalEvent>& journal);

bool has(const std::string& text, const std::string& part);
std::vector<std::string> lines(const std::string& text);

// tools/game_service on a free loopback port, serving a document with `games` promoted
// games whose icons it also serves, answering as `mode` says (its --mode). Records every
// document request; stopped when destroyed.
class GameService {
public:
    struct Request {
        std::string path;
        std::string authorization;  // empty when the header was not sent
    };

    GameService(const std::string& folder, int games, const std::string& mode = "ok");
    bool running() const { return process_ && process_->port() > 0; }
    std::string url() const;
    std::vector<Request> requests() const;
    // The package of game n (from 1).
    static std::string package(int n);

private:
    std::string folder_;
    std::unique_ptr<ServerProcess> process_;
};
