// Starts tests/services/loopback_server.py on 127.0.0.1 with a free port for the life of
// the object, and stops (kills and reaps) that one process when it is destroyed.
#pragma once

#include <sys/types.h>

#include <string>

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    std::string url(const std::string& path) const;

    // A port on loopback that nothing listens on (bound, then closed).
    static int unusedPort();

private:
    pid_t pid_ = -1;
    int port_ = 0;
};
