// The host on a real JVM, from the JavaVM handed over at library load. Each call takes
// the calling thread's environment (attaching a native thread when needed; it detaches
// when that thread ends), looks up the class and the static method (a pending Java
// exception from a failed lookup is cleared and reported as "not found"), turns text
// arguments into new Java strings, calls, copies a text result out, and deletes every
// local reference it made before returning. A Java exception thrown by the method is
// cleared and logged; a bool, int or text call then answers nullopt.
//
// Text crosses as the JVM's modified UTF-8: ordinary UTF-8 without NUL bytes or
// characters beyond the Basic Multilingual Plane passes unchanged.
#pragma once

#include <jni.h>

#include "engine/host/Host.h"
#include "engine/host/HostSignature.h"

namespace engine {

class JniHost : public Host {
public:
    explicit JniHost(JavaVM* vm) : vm_(vm) {}

    bool findStaticMethod(const std::string& classPath, const std::string& name,
                          const std::string& signature) override;
    bool callStaticVoid(const std::string& classPath, const std::string& name, const std::string& signature,
                        const HostArgs& args) override;
    std::optional<bool> callStaticBool(const std::string& classPath, const std::string& name,
                                       const std::string& signature, const HostArgs& args) override;
    std::optional<std::int32_t> callStaticInt(const std::string& classPath, const std::string& name,
                                              const std::string& signature, const HostArgs& args) override;
    std::optional<std::string> callStaticString(const std::string& classPath, const std::string& name,
                                                const std::string& signature, const HostArgs& args) override;

    // The calling thread's environment, attaching it when needed; null without a JVM.
    JNIEnv* environment();

private:
    struct Prepared;
    // Looks up and converts; false (with nothing left to delete) when not found.
    bool prepare(Prepared& call, const std::string& classPath, const std::string& name,
                 const std::string& signature, const HostArgs& args, HostResult result);
    // Deletes the local references; true when the method threw (the exception is cleared).
    bool finish(Prepared& call, const std::string& name);

    JavaVM* vm_;
};

}  // namespace engine
