/*
 * Turns the host's recorded calls, the sounds heard and the running scene into lists, counts and
 * pointers that a test can compare. Host queries filter by class and method name, so SetUp must
 * have installed the host first. Picture queries walk the scene with findAll and need the texture
 * key to match exactly.
 */
#include "MenusFixture.h"

#include <variant>

#include "engine/scene/Texture.h"
#include "platform/GameSettings.h"
#include "platform/HostBridge.h"

std::vector<std::string> MenusFixture::openedUrls() const {
    std::vector<std::string> urls;
    for (const auto& call : host->callsTo(GameSettings::kHostActivityClass, "openURL")) {
        // Calls whose first argument is absent or not a string are left out.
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

std::vector<std::string> MenusFixture::analyticsEvents() const {
    std::vector<std::string> events;
    for (const auto& call : host->callsTo(HostClasses::kAdsHandler, "GASendEvent")) {
        std::string event;
        for (const auto& arg : call.args) {
            // A non-string argument after the first text leaves an empty part: "a", 5, "b" becomes
            // "a//b".
            if (!event.empty()) event += "/";
            if (std::holds_alternative<std::string>(arg)) event += std::get<std::string>(arg);
        }
        events.push_back(event);
    }
    return events;
}

std::vector<engine::Sprite*> MenusFixture::spritesShowing(const std::string& picture) {
    std::vector<engine::Sprite*> found;
    for (engine::Sprite* sprite : findAll<engine::Sprite>(engine::Director::shared().getRunningScene())) {
        if (sprite->getTexture() && sprite->getTexture()->getKey() == picture) found.push_back(sprite);
    }
    return found;
}

engine::MenuItemSprite* MenusFixture::itemShowing(const std::string& picture) {
    for (auto* item : findAll<engine::MenuItemSprite>(engine::Director::shared().getRunningScene())) {
        // Items whose normal image is not a textured sprite are passed over; the first match in
        // depth-first order wins.
        auto* normal = dynamic_cast<engine::Sprite*>(item->getNormalImage());
        if (normal && normal->getTexture() && normal->getTexture()->getKey() == picture) return item;
    }
    return nullptr;
}
