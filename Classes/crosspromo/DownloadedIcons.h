// The pictures of downloaded game icons that one cross-promotion screen (the promotion or
// an icons banner) loaded into the engine's texture cache. Downloaded icons are the only
// pictures whose number comes from outside the app, so they leave the cache when the
// screen that showed them goes, even within one scene; pictures shipped with the app stay
// cached like every other resource, until a scene change finds the running scene without
// them.
//
// A picture is dropped from the cache only while the cache still holds this very
// texture: a newer screen that loaded the same file again keeps its own entry. A screen
// still showing a dropped texture keeps it alive by its sprites. Owned by value by its
// screen; main thread only.
#pragma once

#include <vector>

#include "engine/base/Object.h"
#include "engine/common/Texture.h"

namespace engine {
class MenuItem;
}

class DownloadedIcons {
public:
    DownloadedIcons() = default;
    ~DownloadedIcons();
    DownloadedIcons(const DownloadedIcons&) = delete;
    DownloadedIcons& operator=(const DownloadedIcons&) = delete;

    // Notes the picture `item` shows when it is a file of the writable directory.
    void add(engine::MenuItem* item);
    std::size_t size() const { return textures_.size(); }

private:
    std::vector<engine::Retained<engine::Texture>> textures_;
};
