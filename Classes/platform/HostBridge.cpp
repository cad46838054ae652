#include "platform/HostBridge.h"

void HostBridge::callVoid(const char* classPath, const char* method, const char* signature, const Args& args) {
    engine::Host::current().callStaticVoid(classPath, method, signature, args);
}

bool HostBridge::callBool(const char* classPath, const char* method, const char* signature, const Args& args) {
    return engine::Host::current().callStaticBool(classPath, method, signature, args).value_or(false);
}

int HostBridge::callInt(const char* classPath, const char* method, const char* signature, const Args& args) {
    return engine::Host::current().callStaticInt(classPath, method, signature, args).value_or(0);
}

const char* HostBridge::callString(const char* classPath, const char* method, const char* signature,
                                   std::string& buffer, const Args& args) {
    buffer = engine::Host::current().callStaticString(classPath, method, signature, args).value_or(" ");
    return buffer.c_str();
}
