/*
 * Runs the Python server as a child process and reads its port from a pipe joined to the child's
 * stdout. The constructor returns once the first line or end of file has come, and url() builds on
 * the port found there.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

extern char** environ;

LoopbackServer::LoopbackServer() {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string script = BRIMBLE_LOOPBACK_SERVER;
    char python[] = "python3";
    char* argv[] = {python, script.data(), nullptr};
    const int rc = posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        // posix_spawnp leaves the pid unspecified when it fails; -1 keeps the destructor from
        // signalling a process that is not ours.
        pid_ = -1;
        close(out[0]);
        return;
    }
    FILE* stream = fdopen(out[0], "r");
    char line[64] = {0};
    // The line "PORT 40123" sets port_ to 40123; without a match it stays 0 and running() is
    // false.
    if (stream && std::fgets(line, sizeof line, stream)) std::sscanf(line, "PORT %d", &port_);
    if (stream) std::fclose(stream);
}

LoopbackServer::~LoopbackServer() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackServer::unusedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname then reports.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    close(fd);
    return port;
}
