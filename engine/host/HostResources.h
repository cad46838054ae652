// The app's resources on a phone: they are packed in the app's package, which only the
// Java host can open (a phone's asset manager), so FileUtils reads every resource name
// (pictures, sounds' descriptions, particles, fonts, text) through one static method of
// the host, GameResources.read(String path), which answers the resource's bytes or null
// when the package has none. A name reaches the host only when it is a safe relative path
// (FileUtils checks it first), and an answer over FileUtils::kMaxFileBytes is not taken
// (the host seam does not even copy it). A missing resource is reported by whoever asked,
// in its own words ("engine: missing picture ..."), as for a file missing on disk.
//
// install() makes FileUtils' resource reader call the host; it answers false, and changes
// nothing, when the host has no such method (resources then stay files under the
// resource root). Main thread, like FileUtils.
#pragma once

#include <string>

namespace engine {

class HostResources {
public:
    static constexpr const char* kResourcesClass = "org/brimble/game/GameResources";
    static constexpr const char* kReadMethod = "read";
    static constexpr const char* kReadSignature = "(Ljava/lang/String;)[B";

    static bool install(const std::string& classPath = kResourcesClass);
    static void uninstall();
};

}  // namespace engine
