/*
 * Starts a child with its standard output on a pipe, blocks until the first line arrives and reads
 * the port from it; the destructor kills the child by the stored pid. A start that fails leaves
 * the port at 0.
 */
#include "support/ServerProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

ServerProcess::ServerProcess(std::vector<std::string> arguments, const char* portFormat) {
    if (arguments.empty()) return;
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int rc = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end: while it is open, a child that exits without
    // printing gives fgets no end of file.
    close(out[1]);
    if (rc != 0) {
        pid_ = -1;
        close(out[0]);
        return;
    }
    FILE* stream = fdopen(out[0], "r");
    if (!stream) {
        close(out[0]);
        return;
    }
    char line[64] = {0};
    if (std::fgets(line, sizeof line, stream)) std::sscanf(line, portFormat, &port_);
    std::fclose(stream);
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}
