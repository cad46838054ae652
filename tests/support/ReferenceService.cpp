/*
 * Starts the service through ServerProcess, which gets the bare "%d" pattern for the port, and
 * reads back the JSON-lines log that the command line names.
 */
#include "ReferenceService.h"

#include <jansson.h>

#include <cstdio>
#include <fstream>

ReferenceService::ReferenceService(const std::string& folder, const std::string& key, const std::string& mode)
    : requestsFile_(folder + "/requests.jsonl"),
      process_({"python3", BRIMBLE_GAME_SERVICE, "--config", folder + "/config.json", "--icons", folder + "/icons",
                "--key", key, "--mode", mode, "--requests", requestsFile_, "--stall-seconds", "5"},
               "%d") {}

std::vector<ReferenceService::Request> ReferenceService::requests() const {
    std::vector<Request> recorded;
    std::ifstream in(requestsFile_);
    // Each line is one JSON document; lines that do not parse are skipped, and a log that cannot
    // be opened gives an empty list.
    for (std::string line; std::getline(in, line);) {
        json_t* root = json_loads(line.c_str(), 0, nullptr);
        if (!root) continue;
        auto member = [root](const char* name) -> std::optional<std::string> {
            json_t* value = json_object_get(root, name);
            if (!json_is_string(value)) return std::nullopt;
            return std::string(json_string_value(value));
        };
        recorded.push_back({member("path").value_or(""), member("authorization"), member("gik")});
        // Lookups borrow from root, so this must come after the strings are copied.
        json_decref(root);
    }
    return recorded;
}
