// Starts tests/support/loopback_server.py on 127.0.0.1 with a free port for the life of
// the object, and stops (kills and reaps) that one process when it is destroyed.
#pragma once

#include <string>

#include "support/ServerProcess.h"

class LoopbackServer {
public:
    LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool running() const { return process_.port() > 0; }
    int port() const { return process_.port(); }
    std::string url(const std::string& path) const;

    // A port on loopback that nothing listens on (bound, then closed).
    static int unusedPort();

private:
    ServerProcess process_;
};
