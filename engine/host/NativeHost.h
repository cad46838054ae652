// The in-process host: a table of C++ handlers keyed by (class path, name, signature),
// used by the desktop player and the tests. Every call is recorded, found or not, with
// its arguments. A handler answers only calls whose result kind and arguments fit its
// signature; anything else is "not found", as on a real JVM.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <tuple>
#include <variant>

#include "engine/host/Host.h"

namespace engine {

class NativeHost : public Host {
public:
    struct Call {
        std::string classPath;
        std::string name;
        std::string signature;
        HostArgs args;
        bool found = false;
    };
    using VoidHandler = std::function<void(const HostArgs&)>;
    using BoolHandler = std::function<bool(const HostArgs&)>;
    using IntHandler = std::function<std::int32_t(const HostArgs&)>;
    // nullopt stands for a null Java string.
    using StringHandler = std::function<std::optional<std::string>(const HostArgs&)>;

    void setVoidHandler(const std::string& classPath, const std::string& name, const std::string& signature,
                        VoidHandler handler);
    void setBoolHandler(const std::string& classPath, const std::string& name, const std::string& signature,
                        BoolHandler handler);
    void setIntHandler(const std::string& classPath, const std::string& name, const std::string& signature,
                       IntHandler handler);
    void setStringHandler(const std::string& classPath, const std::string& name, const std::string& signature,
                          StringHandler handler);
    void removeHandler(const std::string& classPath, const std::string& name, const std::string& signature);

    std::vector<Call> calls() const;
    // The recorded calls of one method, in order.
    std::vector<Call> callsTo(const std::string& classPath, const std::string& name) const;
    void clearCalls();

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

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    using Handler = std::variant<VoidHandler, BoolHandler, IntHandler, StringHandler>;

    // The handler for a call, recorded as found only when it fits; empty when not found.
    template <class H>
    H lookup(const std::string& classPath, const std::string& name, const std::string& signature,
             const HostArgs& args);

    mutable std::mutex mutex_;
    std::map<Key, Handler> handlers_;
    std::vector<Call> calls_;
};

}  // namespace engine
