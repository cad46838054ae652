/*
 * Fills the base class's handler table once, in the constructor, with lambdas that read this
 * object's state when they are called, so a change made through a setter shows in the next answer.
 * An outgoing call enters through one of the callStatic overrides, which tells the listener and
 * then lets NativeHost answer. mutex_ guards the network status, the account and the installed
 * packages. listener_ is outside that lock, so it has to be set before other threads make calls.
 */
#include "DesktopHost.h"

#include <cstdio>

#include "platform/GameSettings.h"
#include "platform/HostBridge.h"

namespace {

constexpr int kNetworkPresent = 2;
// JNI signatures: argument types in the brackets, then the result, where V is nothing and Z a
// boolean.
constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr const char* kTextResult = "()Ljava/lang/String;";
constexpr const char* kPackageCheck = "(Ljava/lang/String;)Z";

// Empty when there is no argument or the first one is not a string: get_if gives null for another
// type where std::get would throw.
std::string firstText(const engine::HostArgs& args) {
    if (args.empty()) return {};
    const auto* text = std::get_if<std::string>(&args.front());
    return text ? *text : std::string();
}

}  // namespace

// The handlers capture this, so the object must outlive every call made through its table.
DesktopHost::DesktopHost(bool offline) : networkStatus_(offline ? 0 : kNetworkPresent) {
    answerServices();
    answerAccount();
}

void DesktopHost::answerServices() {
    setIntHandler(HostClasses::kAdsHandler, "NetworkIsPresent", "()I",
                  [this](const engine::HostArgs&) { return networkStatus(); });
    setVoidHandler(GameSettings::kHostActivityClass, "openURL", kText,
                   [](const engine::HostArgs& args) { std::printf("openURL: %s\n", firstText(args).c_str()); });
    setVoidHandler(HostClasses::kAdsHandler, "rateApp", kText,
                   [](const engine::HostArgs&) { std::printf("rateApp: the store's rating page\n"); });
    // Analytics and the gallery are recorded (the journal and the call list have them).
    for (const char* method : {"GAStartServices", "GASendScreenMeasure", "saveScreenshotToGallery"}) {
        // An empty handler still matters: without one the call would be answered as not found.
        setVoidHandler(HostClasses::kAdsHandler, method, kText, [](const engine::HostArgs&) {});
    }
    setVoidHandler(HostClasses::kAdsHandler, "GASendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                   [](const engine::HostArgs&) {});
    // The same check is asked through either class.
    for (const char* host : {HostClasses::kAdsHandler, HostClasses::kGameCenter}) {
        // Both classes read the same installed_ set, so their answers cannot disagree.
        setBoolHandler(host, "isApplicationInstalled", kPackageCheck,
                       [this](const engine::HostArgs& args) { return isInstalled(args); });
    }
}

// Each handler takes the lock for itself, so the player may be signed out between the isSignedIn
// call and the one for the e-mail or token. That is why the text handlers test account_ again.
void DesktopHost::answerAccount() {
    setBoolHandler(HostClasses::kGameCenter, "isSignedIn", "()Z", [this](const engine::HostArgs&) {
        std::lock_guard<std::mutex> lock(mutex_);
        return account_.has_value();
    });
    setStringHandler(HostClasses::kGameCenter, "getUserEmailAddress", kTextResult,
                     [this](const engine::HostArgs&) -> std::optional<std::string> {
                         std::lock_guard<std::mutex> lock(mutex_);
                         if (!account_) return std::nullopt;
                         return account_->email;
                     });
    setStringHandler(HostClasses::kGameCenter, "getUserGPAuthToken", kTextResult,
                     [this](const engine::HostArgs&) -> std::optional<std::string> {
                         std::lock_guard<std::mutex> lock(mutex_);
                         if (!account_) return std::nullopt;
                         // May be nullopt while signed in, so a missing token does not by itself
                         // mean signed out.
                         return account_->token;
                     });
}

void DesktopHost::setNetworkStatus(int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    networkStatus_ = status;
}

int DesktopHost::networkStatus() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return networkStatus_;
}

void DesktopHost::signIn(const std::string& email, const std::optional<std::string>& token) {
    std::lock_guard<std::mutex> lock(mutex_);
    // E-mail and token are replaced together under the lock, so no handler finds the account half
    // changed.
    account_ = Account{email, token};
}

void DesktopHost::signOut() {
    std::lock_guard<std::mutex> lock(mutex_);
    account_.reset();
}

// Repeating a call does no harm: the set keeps one entry a package, and erasing an absent one does
// nothing.
void DesktopHost::setInstalled(const std::string& package, bool installed) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (installed) {
        installed_.insert(package);
    } else {
        installed_.erase(package);
    }
}

bool DesktopHost::isInstalled(const engine::HostArgs& args) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return installed_.count(firstText(args)) > 0;
}

// Runs on the calling thread with mutex_ not held, so the listener may use the setters or
// networkStatus without locking itself out.
void DesktopHost::tell(const std::string& c, const std::string& n, const std::string& s,
                       const engine::HostArgs& args) const {
    if (listener_) listener_(c, n, s, args);
}

bool DesktopHost::callStaticVoid(const std::string& c, const std::string& n, const std::string& s,
                                 const engine::HostArgs& args) {
    // Told before the lookup, so a call without a handler is reported too. The listener gets the
    // arguments but not the result, which is how the e-mail and token stay out of its reach.
    tell(c, n, s, args);
    // The base class is named because a plain callStaticVoid would call this override again
    // without end.
    return NativeHost::callStaticVoid(c, n, s, args);
}

std::optional<bool> DesktopHost::callStaticBool(const std::string& c, const std::string& n, const std::string& s,
                                                const engine::HostArgs& args) {
    tell(c, n, s, args);
    return NativeHost::callStaticBool(c, n, s, args);
}

std::optional<std::int32_t> DesktopHost::callStaticInt(const std::string& c, const std::string& n, const std::string& s,
                                                       const engine::HostArgs& args) {
    tell(c, n, s, args);
    return NativeHost::callStaticInt(c, n, s, args);
}

std::optional<std::string> DesktopHost::callStaticString(const std::string& c, const std::string& n,
                                                         const std::string& s, const engine::HostArgs& args) {
    tell(c, n, s, args);
    return NativeHost::callStaticString(c, n, s, args);
}
