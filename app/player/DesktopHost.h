// The Java host as the desktop player plays it: a native handler table that answers the
// network check (2, or 0 when offline, or what a script sets), the Google Play sign-in
// (whether the player is signed in, the account's e-mail and token) and the installed-app
// check, prints the links the game opens, and tells every outgoing call to a listener
// (the journal) before answering it. Methods it has no handler for answer "not found", as
// a host without them would.
//
// Its answers can change during a run (a script signs the player in, installs a game,
// takes the network away) while the game may ask from any thread, so they are kept under
// a lock. The e-mail and token are only ever handed to the game, never to the listener.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "engine/host/NativeHost.h"

class DesktopHost : public engine::NativeHost {
public:
    using CallListener = std::function<void(const std::string& classPath, const std::string& name,
                                            const std::string& signature, const engine::HostArgs& args)>;

    explicit DesktopHost(bool offline);
    void setCallListener(CallListener listener) { listener_ = std::move(listener); }

    // The answer of the network check: 2 is a connection, anything else none.
    void setNetworkStatus(int status);
    int networkStatus() const;
    // Signed in to Google Play games with that account; a token of nullopt is answered
    // as a null Java string.
    void signIn(const std::string& email, const std::optional<std::string>& token);
    void signOut();
    void setInstalled(const std::string& package, bool installed);

    bool callStaticVoid(const std::string& classPath, const std::string& name, const std::string& signature,
                        const engine::HostArgs& args) override;
    std::optional<bool> callStaticBool(const std::string& classPath, const std::string& name,
                                       const std::string& signature, const engine::HostArgs& args) override;
    std::optional<std::int32_t> callStaticInt(const std::string& classPath, const std::string& name,
                                              const std::string& signature, const engine::HostArgs& args) override;
    std::optional<std::string> callStaticString(const std::string& classPath, const std::string& name,
                                                const std::string& signature, const engine::HostArgs& args) override;

private:
    struct Account {
        std::string email;
        std::optional<std::string> token;
    };

    void answerServices();
    void answerAccount();
    bool isInstalled(const engine::HostArgs& args) const;
    void tell(const std::string& classPath, const std::string& name, const std::string& signature,
              const engine::HostArgs& args) const;

    CallListener listener_;
    mutable std::mutex mutex_;
    int networkStatus_;
    std::optional<Account> account_;
    std::set<std::string> installed_;
};
