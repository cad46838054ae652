// How the game calls the Java host: one static method a call, looked up by class path,
// name and type signature. A class or method the host lacks turns the call into a no-op
// with a default answer: nothing, false, 0, or a single space for text.
//
// Text answers are copied into a buffer that the caller owns (one per operation), so a
// pointer handed out stays valid until that operation runs again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/host/Host.h"

namespace HostClasses {
constexpr const char* kAdsHandler = "com/vandoapps/AdNetworks/AdsHandler";
constexpr const char* kGameCenter = "com/android/googleplayservices/GameCenter";
}  // namespace HostClasses

class HostBridge {
public:
    using Args = std::vector<engine::HostArg>;

    static void callVoid(const char* classPath, const char* method, const char* signature, const Args& args = {});
    // True only when the host answers true.
    static bool callBool(const char* classPath, const char* method, const char* signature, const Args& args = {});
    static int callInt(const char* classPath, const char* method, const char* signature, const Args& args = {});
    // Fills `buffer` with the answer (" " when the method is missing or answers null)
    // and returns its characters.
    static const char* callString(const char* classPath, const char* method, const char* signature, std::string& buffer,
                                  const Args& args = {});

    // The same, for a method named in HostMethods, AdHostMethods or another table.
    static void callVoid(const engine::HostMethod& m, const Args& args = {});
    static bool callBool(const engine::HostMethod& m, const Args& args = {});
    static int callInt(const engine::HostMethod& m, const Args& args = {});
    static const char* callString(const engine::HostMethod& m, std::string& buffer, const Args& args = {});
};
