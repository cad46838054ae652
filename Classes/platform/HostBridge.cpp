/*
 * Funnels calls to the current engine host and replaces a missing answer with a fixed default. The
 * HostMethod overloads unpack the table entry and call the string versions, so the defaults are
 * set in one place.
 */
#include "platform/HostBridge.h"

void HostBridge::callVoid(const char* classPath, const char* method, const char* signature, const Args& args) {
    engine::Host::current().callStaticVoid(classPath, method, signature, args);
}

bool HostBridge::callBool(const char* classPath, const char* method, const char* signature, const Args& args) {
    // No answer and an answer of false look the same to the caller.
    return engine::Host::current().callStaticBool(classPath, method, signature, args).value_or(false);
}

int HostBridge::callInt(const char* classPath, const char* method, const char* signature, const Args& args) {
    return engine::Host::current().callStaticInt(classPath, method, signature, args).value_or(0);
}

const char* HostBridge::callString(const char* classPath, const char* method, const char* signature,
                                   std::string& buffer, const Args& args) {
    // The answer is stored in the caller's buffer before its characters are returned; a pointer
    // into the temporary would dangle. Changing or destroying the buffer ends the pointer's life.
    buffer = engine::Host::current().callStaticString(classPath, method, signature, args).value_or(" ");
    return buffer.c_str();
}

void HostBridge::callVoid(const engine::HostMethod& m, const Args& args) {
    callVoid(m.classPath, m.name, m.signature, args);
}
bool HostBridge::callBool(const engine::HostMethod& m, const Args& args) {
    return callBool(m.classPath, m.name, m.signature, args);
}
int HostBridge::callInt(const engine::HostMethod& m, const Args& args) {
    return callInt(m.classPath, m.name, m.signature, args);
}
const char* HostBridge::callString(const engine::HostMethod& m, std::string& buffer, const Args& args) {
    return callString(m.classPath, m.name, m.signature, buffer, args);
}
