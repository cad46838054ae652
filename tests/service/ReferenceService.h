// Runs tools/game_service/game_service.py on a free loopback port for the life of the
// object, serving a configuration and an icon folder written by the test, and reads back
// the document requests it recorded (path and the two headers). Stops (kills and reaps)
// that one process when destroyed.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

class ReferenceService {
public:
    struct Request {
        std::string path;
        std::optional<std::string> authorization;
        std::optional<std::string> gik;
    };

    // `folder` holds "config.json" and "icons/"; `mode` is the service's --mode.
    ReferenceService(const std::string& folder, const std::string& key, const std::string& mode = "ok");
    ~ReferenceService();
    ReferenceService(const ReferenceService&) = delete;
    ReferenceService& operator=(const ReferenceService&) = delete;

    bool running() const { return port_ > 0; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<Request> requests() const;

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string requestsFile_;
};
