// The seam to the Java host: static methods looked up by class path ("org/x/Name"),
// method name and JNI type signature, called with text, int, 64-bit int, bool or float
// arguments for a void, bool, int or text result. "Not found" (class, method, or a
// signature that does not fit the arguments or the result asked for) is an answer:
// nullopt, or false for a void call. A text result that is null is nullopt too.
//
// One host is installed for the process (the JNI one at library load, a native table on
// the desktop and in tests); until then current() is an empty native table, so every
// lookup answers "not found".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using HostArg = std::variant<std::string, std::int32_t, std::int64_t, bool, float>;

// One static method of the host: class path, name and type signature.
struct HostMethod {
    const char* classPath;
    const char* name;
    const char* signature;
};
using HostArgs = std::vector<HostArg>;

class Host {
public:
    virtual ~Host() = default;

    static Host& current();
    // Replaces the current host. The old one stays alive for the rest of the run, so a
    // call that is still using it on another thread is safe.
    static void install(std::unique_ptr<Host> host);

    virtual bool findStaticMethod(const std::string& classPath, const std::string& name, const std::string& signature) = 0;
    // True when the method was found and called.
    virtual bool callStaticVoid(const std::string& classPath, const std::string& name, const std::string& signature,
                                const HostArgs& args) = 0;
    virtual std::optional<bool> callStaticBool(const std::string& classPath, const std::string& name,
                                               const std::string& signature, const HostArgs& args) = 0;
    virtual std::optional<std::int32_t> callStaticInt(const std::string& classPath, const std::string& name,
                                                      const std::string& signature, const HostArgs& args) = 0;
    virtual std::optional<std::string> callStaticString(const std::string& classPath, const std::string& name,
                                                        const std::string& signature, const HostArgs& args) = 0;
    virtual std::optional<std::vector<unsigned char>> callStaticBytes(const std::string& classPath,
                                                                      const std::string& name,
                                                                      const std::string& signature,
                                                                      const HostArgs& args, std::size_t maxBytes) = 0;
};

}  // namespace engine
