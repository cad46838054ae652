#include "MenusFixture.h"

#include <variant>

#include "core/GameSettings.h"

std::vector<std::string> MenusFixture::openedUrls() const {
    std::vector<std::string> urls;
    for (const auto& call : host->callsTo(GameSettings::kHostActivityClass, "openURL")) {
        if (!call.args.empty() && std::holds_alternative<std::string>(call.args[0])) {
            urls.push_back(std::get<std::string>(call.args[0]));
        }
    }
    return urls;
}

int MenusFixture::effectCount(const std::string& file) const {
    int count = 0;
    for (const auto& started : effectsStarted) count += started == file;
    return count;
}
