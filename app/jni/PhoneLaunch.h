// What the Java host tells the library before the game starts (nativeConfigure): the
// writable folder, the app's own files folder, where the settings, the configuration
// cache and the downloaded icons go and nowhere else; and the font file labels use when
// their own font is missing (a system font by full path, or a font packed with the game
// by resource name). The resources themselves come through the host's resource class
// (HostResources), installed when the library loads.
//
// A folder that is not a full path, or that cannot be a writable folder (a NUL inside, too
// long for PATH_MAX, not creatable), is refused, and so is everything once the game has
// started (its settings are open by then); a font that does not load is refused and the
// default font kept (DejaVu Sans where it exists, else the fallback metrics). Each refusal
// is one error line. Render thread only, which is the engine's main thread.
#pragma once

#include <optional>
#include <string>

#include "launch/GameApplication.h"

class PhoneLaunch {
public:
    static PhoneLaunch& shared();

    // nullopt leaves that part as it was. False when something was refused.
    bool configure(const std::optional<std::string>& writableFolder, const std::optional<std::string>& fontFile);
    // What the first renderer initialisation launches with.
    const LaunchConfig& config() const { return config_; }

private:
    PhoneLaunch() = default;

    LaunchConfig config_;
};
