/*
 * Carries out a HostCommand by calling into the ad code from a thread started for that one report,
 * and describes the call for the journal. The AdsHandler reports go through two closures: the
 * outer one runs on the new thread and posts the inner one, which reaches the service when the
 * queue runs it. The Chartboost callbacks skip the queue and are looked up by name in two tables,
 * from which the lists of accepted event names are also built.
 */
#include "HostReporter.h"

#include <thread>

#include "ads/ChartboostX.h"
#include "ads/VandoAdServiceX.h"
#include "engine/common/MainThreadQueue.h"

using engine::MainThreadQueue;

namespace {
// Called inside the posted closures and not before posting, so the service is fetched by the
// thread that runs the queue.
VandoAdServiceX* ads() { return VandoAdServiceX::sharedVandoAdServiceX(); }

using Report = ChartboostX::Report;

// The Chartboost bridge's callbacks by their script names, as its native entry points
// pass them on; reports answer true.
struct InterstitialEvent {
    // Both the word used in the script and the key chartboostInterstitial searches for.
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    bool (*call)(const std::string& location);
};
// A should- row passes on the library's answer, while a did- row makes its report and returns true
// to fit the same signature. Adding a row is enough for the script parser to accept the event too.
const InterstitialEvent kInterstitialEvents[] = {
    {"should-request", [](const std::string& l) { return ChartboostX::shouldRequestInterstitial(l); }},
    {"should-display", [](const std::string& l) { return ChartboostX::shouldDisplayInterstitial(l); }},
    {"did-cache",
     [](const std::string& l) {
         ChartboostX::interstitialReport(Report::Cache, l);
         return true;
     }},
    {"did-fail-to-load",
     [](const std::string& l) {
         ChartboostX::interstitialReport(Report::FailToLoad, l);
         return true;
     }},
    {"did-dismiss",
     [](const std::string& l) {
         ChartboostX::interstitialReport(Report::Dismiss, l);
         return true;
     }},
    {"did-close",
     [](const std::string& l) {
         ChartboostX::interstitialReport(Report::Close, l);
         return true;
     }},
    {"did-click",
     [](const std::string& l) {
         ChartboostX::interstitialReport(Report::Click, l);
         return true;
     }},
};

// The same pairing for more-apps events, whose callbacks take no location.
struct MoreAppsEvent {
    const char* name;
    bool (*call)();
};
const MoreAppsEvent kMoreAppsEvents[] = {
    {"should-display-loading-view", [] { return ChartboostX::shouldDisplayLoadingViewForMoreApps(); }},
    {"should-request", [] { return ChartboostX::shouldRequestMoreApps(); }},
    {"should-display", [] { return ChartboostX::shouldDisplayMoreApps(); }},
    {"did-fail-to-load",
     [] {
         ChartboostX::moreAppsReport(Report::FailToLoad);
         return true;
     }},
    {"did-dismiss",
     [] {
         ChartboostX::moreAppsReport(Report::Dismiss);
         return true;
     }},
    {"did-close",
     [] {
         ChartboostX::moreAppsReport(Report::Close);
         return true;
     }},
    {"did-click",
     [] {
         ChartboostX::moreAppsReport(Report::Click);
         return true;
     }},
};

}  // namespace

// Calls the method for the verb first and then returns its entry name and arguments. Only the
// Chartboost verbs fill in the answer, because their callbacks have finished by then; the queued
// reports may not have run yet when this returns.
HostReporter::Report HostReporter::report(const HostCommand& c) {
    using Verb = HostCommand::Verb;
    // Shared by the three sign-in outcomes. Only the status goes into the arguments, so the
    // address and token held by the command do not reach the returned Report.
    auto status = [this](int value) -> Report {
        signInStatus(value);
        return {"signInStatus", {std::int32_t{value}}, std::nullopt};
    };
    switch (c.verb) {
        case Verb::SignIn: return status(0);
        case Verb::SignInFailed: return status(1);
        case Verb::SignInSuspended: return status(2);
        case Verb::InstalledCheck:
            checkApplicationInstalled(c.number);
            return {"checkApplicationInstalled", {std::int32_t{c.number}}, std::nullopt};
        case Verb::Reward: rewardUser(); return {"rewardUser", {}, std::nullopt};
        case Verb::MessageBox:
            showNativeMessageBox(c.text, c.second.value_or(""));
            return {"showNativeMessageBox", {c.text, c.second.value_or("")}, std::nullopt};
        case Verb::BannerFailed:
            bannerFailedToLoad(c.number);
            return {"bannerFailedToLoad", {std::int32_t{c.number}}, std::nullopt};
        case Verb::BannerLoaded:
            bannerLoaded(c.number);
            return {"bannerLoaded", {std::int32_t{c.number}}, std::nullopt};
        case Verb::InterstitialFailed:
            interstitialFailedToLoad(c.number, c.text);
            return {"interstitialFailedToLoad", {std::int32_t{c.number}, c.text}, std::nullopt};
        case Verb::Cloud:
            cloudDataReceived(c.number, c.text);
            return {"cloudDataReceived", {std::int32_t{c.number}, c.text}, std::nullopt};
        case Verb::Chartboost: {
            const std::string location = c.second.value_or("");
            return {"chartboost " + c.text, {location}, chartboostInterstitial(c.text, location)};
        }
        case Verb::ChartboostMoreApps: return {"chartboost-more-apps " + c.text, {}, chartboostMoreApps(c.text)};
        case Verb::SignOut:
        case Verb::Installed:
        case Verb::Uninstalled:
        case Verb::Network: return {};
    }
    return {};
}

// Joining before returning lets the callers' closures hold references to their arguments and
// locals, and makes an answer written on the thread visible to the caller. An exception that
// escaped entry would end the process, as with any std::thread.
void HostReporter::onHostThread(const std::function<void()>& entry) { std::thread(entry).join(); }

// The status is captured by value twice, since the inner closure can run after both the host
// thread and this call are gone.
void HostReporter::signInStatus(int status) {
    onHostThread([status] { MainThreadQueue::shared().post([status] { ads()->VAS_signInStatus(status); }); });
}

void HostReporter::checkApplicationInstalled(int flag) {
    onHostThread([flag] { MainThreadQueue::shared().post([flag] { ads()->VAS_checkApplicationInstalled(flag); }); });
}

void HostReporter::rewardUser() {
    onHostThread([] { MainThreadQueue::shared().post([] { ads()->VAS_RewardUser(); }); });
}

void HostReporter::showNativeMessageBox(const std::string& title, const std::string& message) {
    // References are enough for the outer closure, as the thread is joined before the strings can
    // go away.
    onHostThread([&title, &message] {
        // The queued closure outlives this call, so it needs strings of its own; their c_str()
        // pointers last only while that closure exists.
        std::string titleCopy = title;
        std::string messageCopy = message;
        MainThreadQueue::shared().post(
            [titleCopy, messageCopy] { ads()->VAS_showNativeMessageBox(titleCopy.c_str(), messageCopy.c_str()); });
    });
}

void HostReporter::bannerFailedToLoad(int network) {
    onHostThread([network] { MainThreadQueue::shared().post([network] { ads()->VAS_BannerFailedToLoad(network); }); });
}

void HostReporter::bannerLoaded(int network) {
    onHostThread([network] { MainThreadQueue::shared().post([network] { ads()->VAS_BannerLoaded(network); }); });
}

void HostReporter::interstitialFailedToLoad(int network, const std::string& placement) {
    onHostThread([network, &placement] {
        // Copied for the queued closure, as in showNativeMessageBox.
        std::string placementCopy = placement;
        MainThreadQueue::shared().post(
            [network, placementCopy] { ads()->VAS_InterstitialFailedToLoad(network, placementCopy.c_str()); });
    });
}

// Starts and joins a host thread like the other reports, but posts nothing to the queue.
void HostReporter::cloudDataReceived(int, const std::string&) {
    onHostThread([] {});
}

bool HostReporter::chartboostInterstitial(const std::string& event, const std::string& location) {
    bool answer = true;
    for (const InterstitialEvent& row : kInterstitialEvents) {
        // The closure writes answer from the host thread, and the join inside onHostThread
        // completes before it is read. A name not in the table starts no thread and leaves the
        // answer true.
        if (event == row.name) onHostThread([&] { answer = row.call(location); });
    }
    return answer;
}

bool HostReporter::chartboostMoreApps(const std::string& event) {
    bool answer = true;
    for (const MoreAppsEvent& row : kMoreAppsEvents) {
        if (event == row.name) onHostThread([&] { answer = row.call(); });
    }
    return answer;
}

const std::vector<std::string>& HostReporter::chartboostInterstitialEvents() {
    // Built once, on the first call, in table order, which is also the order the parser's error
    // message lists the names in. The returned reference stays valid until the program exits.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const InterstitialEvent& row : kInterstitialEvents) out.push_back(row.name);
        return out;
    }();
    return names;
}

const std::vector<std::string>& HostReporter::chartboostMoreAppsEvents() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const MoreAppsEvent& row : kMoreAppsEvents) out.push_back(row.name);
        return out;
    }();
    return names;
}
