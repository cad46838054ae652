/*
 * Launches the Python service as a child process with its stdout on a pipe, and takes the port
 * from the first line it prints. The constructor blocks until that line or end of file arrives, so
 * the port is settled before a test builds a URL. After that the request log is what links the two
 * sides: the child is given its path and requests() reads it afresh on each call.
 */
#include "ReferenceService.h"

#include <jansson.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

extern char** environ;

ReferenceService::ReferenceService(const std::string& folder, const std::string& key, const std::string& mode)
    : requestsFile_(folder + "/requests.jsonl") {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> arguments = {"python3",  BRIMBLE_GAME_SERVICE,  "--config", folder + "/config.json",
                                          "--icons",  folder + "/icons",     "--key",    key,
                                          "--mode",   mode,                  "--requests", requestsFile_,
                                          "--stall-seconds", "5"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int rc = posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // If the parent kept this write end, a child that exits before printing would leave fgets
    // waiting instead of seeing end of file.
    close(out[1]);
    if (rc != 0) {
        pid_ = -1;
        close(out[0]);
        return;
    }
    FILE* stream = fdopen(out[0], "r");
    char line[64] = {0};
    if (stream && std::fgets(line, sizeof line, stream)) std::sscanf(line, "%d", &port_);
    if (stream) std::fclose(stream);
}

ReferenceService::~ReferenceService() {
    // A pid of -1 marks a start that failed; given to kill, it would signal every process the user
    // may signal.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::vector<ReferenceService::Request> ReferenceService::requests() const {
    std::vector<Request> recorded;
    std::ifstream in(requestsFile_);
    for (std::string line; std::getline(in, line);) {
        json_t* root = json_loads(line.c_str(), 0, nullptr);
        if (!root) continue;
        // A missing or non-string member gives nullopt, so a test can tell an absent header from
        // an empty one.
        auto member = [root](const char* name) -> std::optional<std::string> {
            json_t* value = json_object_get(root, name);
            if (!json_is_string(value)) return std::nullopt;
            return std::string(json_string_value(value));
        };
        recorded.push_back({member("path").value_or(""), member("authorization"), member("gik")});
        json_decref(root);
    }
    return recorded;
}
