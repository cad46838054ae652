// The in-process host: a table of C++ handlers keyed by (class path, name, signature),
// used by the desktop player and the tests. A handler answers only calls whose result
// kind and arguments fit its signature; anything else is "not found", as on a real JVM.
//
// The latest calls are recorded, found or not, with their arguments (the last
// kDefaultCallRecord unless told otherwise); older ones are dropped, so that a run of
// millions of events keeps a record of bounded size. callCount() counts every call.
// Any thread; handlers run outside the lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <tuple>
#include <variant>
#include <vector>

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
    // nullopt stands for a null Java array.
    using BytesHandler = std::function<std::optional<std::vector<unsigned char>>(const HostArgs&)>;

    void setVoidHandler(const std::string& classPath, const std::string& name, const std::string& signature,
                        VoidHandler handler);
    void setBoolHandler(const std::string& classPath, const std::string& name, const std::string& signature,
                        BoolHandler handler);
    void setIntHandler(const std::string& classPath, const std::string& name, const std::string& signature,
                       IntHandler handler);
    void setStringHandler(const std::string& classPath, const std::string& name, const std::string& signature,
                          StringHandler handler);
    void setBytesHandler(const std::string& classPath, const std::string& name, const std::string& signature,
                         BytesHandler handler);
    void removeHandler(const std::string& classPath, const std::string& name, const std::string& signature);

    static constexpr std::size_t kDefaultCallRecord = 10000;

    // The recorded calls, oldest first.
    std::vector<Call> calls() const;
    // The recorded calls of one method, in order.
    std::vector<Call> callsTo(const std::string& classPath, const std::string& name) const;
    void clearCalls();
    // How many of the latest calls the record keeps (0: none); the oldest go first.
    void setCallRecordLimit(std::size_t calls);
    std::size_t callRecordLimit() const;
    // Every call since the host was made, recorded or already dropped.
    std::uint64_t callCount() const;

    bool findStaticMethod(const std::string& classPath, const std::string& name, const std::string& signature) override;
    bool callStaticVoid(const std::string& classPath, const std::string& name, const std::string& signature,
                        const HostArgs& args) override;
    std::optional<bool> callStaticBool(const std::string& classPath, const std::string& name,
                                       const std::string& signature, const HostArgs& args) override;
    std::optional<std::int32_t> callStaticInt(const std::string& classPath, const std::string& name,
                                              const std::string& signature, const HostArgs& args) override;
    std::optional<std::string> callStaticString(const std::string& classPath, const std::string& name,
                                                const std::string& signature, const HostArgs& args) override;
    // An answer over maxBytes is nullopt, as on a JVM.
    std::optional<std::vector<unsigned char>> callStaticBytes(const std::string& classPath, const std::string& name,
                                                              const std::string& signature, const HostArgs& args,
                                                              std::size_t maxBytes) override;

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    using Handler = std::variant<VoidHandler, BoolHandler, IntHandler, StringHandler, BytesHandler>;

    // The handler for a call, recorded as found only when it fits; empty when not found.
    template <class H>
    H lookup(const std::string& classPath, const std::string& name, const std::string& signature, const HostArgs& args);

    mutable std::mutex mutex_;
    std::map<Key, Handler> handlers_;
    std::deque<Call> calls_;
    std::size_t recordLimit_ = kDefaultCallRecord;
    std::uint64_t callCount_ = 0;
};

}  // namespace engine
