// Runs tools/game_service/game_service.py on a free loopback port for the life of the
// object, serving a configuration and an icon folder written by the test, and reads back
// the document requests it recorded (path and the two headers). Stops (kills and reaps)
// that one process when destroyed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/ServerProcess.h"

class ReferenceService {
public:
    struct Request {
        std::string path;
        std::optional<std::string> authorization;
        std::optional<std::string> gik;
    };

    // `folder` holds "config.json" and "icons/"; `mode` is the service's --mode.
    ReferenceService(const std::string& folder, const std::string& key, const std::string& mode = "ok");
    ReferenceService(const ReferenceService&) = delete;
    ReferenceService& operator=(const ReferenceService&) = delete;

    bool running() const { return process_.port() > 0; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(process_.port()); }
    std::vector<Request> requests() const;

private:
    std::string requestsFile_;  // before the process, which is given its name
    ServerProcess process_;
};
