/*
 * Sets up the process-wide engine state for one recorded game and clears it again, so one Phone
 * should live at a time.
 */
#include "Natives.h"

#include "engine/base/Object.h"
#include "engine/runtime/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/HttpClient.h"

namespace natives {

Phone::Phone() {
    auto owned = std::make_unique<engine::NativeHost>();
    // Borrowed: install() takes the ownership, so host_ is good until the destructor installs
    // null.
    host_ = owned.get();
    engine::Host::install(std::move(owned));
    audio_.start();
    // The host answers no network (NetworkIsPresent is 0): nothing may leave the machine.
    engine::HttpClient::shared().setNetworkReachable(false);
}

Phone::~Phone() {
    audio_.stop();
    engine::Director::shared().reset();
    engine::TextureCache::shared().removeAll();
    engine::AutoreleasePool::shared().drain();
    // Last, so the host is still installed while scenes, textures and pooled objects go.
    engine::Host::install(nullptr);
}

void Phone::tap(float x, float y) {
    touch(kTouchBegan, 0, x, y);
    frame();
    // No frame follows the up; the caller steps on.
    touch(kTouchEnded, 0, x, y);
}

std::size_t Phone::callsTo(const std::string& classPath, const std::string& name) const {
    return host_->callsTo(classPath, name).size();
}

}  // namespace natives
