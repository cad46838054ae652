#include "DesktopHost.h"

#include <cstdio>

#include "platform/GameSettings.h"
#include "platform/HostBridge.h"

namespace {
std::string firstText(const engine::HostArgs& args) {
    if (args.empty()) return {};
    const auto* text = std::get_if<std::string>(&args.front());
    return text ? *text : std::string();
}
}  // namespace

DesktopHost::DesktopHost(bool offline) {
    const std::int32_t status = offline ? 0 : 2;
    setIntHandler(HostClasses::kAdsHandler, "NetworkIsPresent", "()I", [status](const engine::HostArgs&) { return status; });
    setVoidHandler(GameSettings::kHostActivityClass, "openURL", "(Ljava/lang/String;)V",
                   [](const engine::HostArgs& args) { std::printf("openURL: %s\n", firstText(args).c_str()); });
    setVoidHandler(HostClasses::kAdsHandler, "rateApp", "(Ljava/lang/String;)V",
                   [](const engine::HostArgs&) { std::printf("rateApp: the store's rating page\n"); });
    // Analytics and the gallery are recorded (the journal and the call list have them).
    const char* text1 = "(Ljava/lang/String;)V";
    for (const char* method : {"GAStartServices", "GASendScreenMeasure", "saveScreenshotToGallery"}) {
        setVoidHandler(HostClasses::kAdsHandler, method, text1, [](const engine::HostArgs&) {});
    }
    setVoidHandler(HostClasses::kAdsHandler, "GASendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                   [](const engine::HostArgs&) {});
}

void DesktopHost::tell(const std::string& c, const std::string& n, const std::string& s,
                       const engine::HostArgs& args) const {
    if (listener_) listener_(c, n, s, args);
}

bool DesktopHost::callStaticVoid(const std::string& c, const std::string& n, const std::string& s,
                                 const engine::HostArgs& args) {
    tell(c, n, s, args);
    return NativeHost::callStaticVoid(c, n, s, args);
}

std::optional<bool> DesktopHost::callStaticBool(const std::string& c, const std::string& n, const std::string& s,
                                                const engine::HostArgs& args) {
    tell(c, n, s, args);
    return NativeHost::callStaticBool(c, n, s, args);
}

std::optional<std::int32_t> DesktopHost::callStaticInt(const std::string& c, const std::string& n,
                                                       const std::string& s, const engine::HostArgs& args) {
    tell(c, n, s, args);
    return NativeHost::callStaticInt(c, n, s, args);
}

std::optional<std::string> DesktopHost::callStaticString(const std::string& c, const std::string& n,
                                                         const std::string& s, const engine::HostArgs& args) {
    tell(c, n, s, args);
    return NativeHost::callStaticString(c, n, s, args);
}
