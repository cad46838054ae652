// The Java host as the desktop player plays it: a native handler table that answers the
// network check (2, or 0 when offline), prints the links the game opens, and tells every
// outgoing call to a listener (the journal) before answering it. Methods it has no
// handler for answer "not found", as a host without them would.
#pragma once

#include <functional>

#include "engine/host/NativeHost.h"

class DesktopHost : public engine::NativeHost {
public:
    using CallListener = std::function<void(const std::string& classPath, const std::string& name,
                                            const std::string& signature, const engine::HostArgs& args)>;

    explicit DesktopHost(bool offline);
    void setCallListener(CallListener listener) { listener_ = std::move(listener); }

    bool callStaticVoid(const std::string& classPath, const std::string& name, const std::string& signature,
                        const engine::HostArgs& args) override;
    std::optional<bool> callStaticBool(const std::string& classPath, const std::string& name,
                                       const std::string& signature, const engine::HostArgs& args) override;
    std::optional<std::int32_t> callStaticInt(const std::string& classPath, const std::string& name,
                                              const std::string& signature, const engine::HostArgs& args) override;
    std::optional<std::string> callStaticString(const std::string& classPath, const std::string& name,
                                                const std::string& signature,
                                                const engine::HostArgs& args) override;

private:
    void tell(const std::string& classPath, const std::string& name, const std::string& signature,
              const engine::HostArgs& args) const;
    CallListener listener_;
};
