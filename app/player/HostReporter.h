// The Java host's reports into the library, as the desktop player makes them: each is
// made on a thread of its own (a phone's host reports from its UI and SDK threads, never
// from the rendering thread) and does there what libbrimble.so's native entry point of
// the same name does: it copies its text arguments and hands its work to the main-thread
// queue, where the ad mediation service runs it at the start of the next frame. The
// Chartboost bridge's callbacks, like their native entry points, are answered on the
// host's thread itself.
//
// Each call returns once its thread has handed the work over, so a report made between
// two frames is always handled in the next one: a replayed script puts every report at
// the same virtual time.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HostCommand.h"
#include "engine/host/Host.h"

class HostReporter {
public:
    // What a report was, for the journal: the native entry point's name, its arguments
    // (a sign-in is its status only), and the answer of a question.
    struct Report {
        std::string entry;
        engine::HostArgs args;
        std::optional<bool> answer;
    };
    // Makes the report a command stands for (a sign-in: its status 0, connected); for a
    // command that only changes an answer, nothing (an empty entry).
    Report report(const HostCommand& command);

    // AdsHandler
    void signInStatus(int status);
    void checkApplicationInstalled(int flag);
    void rewardUser();
    void showNativeMessageBox(const std::string& title, const std::string& message);
    void bannerFailedToLoad(int network);
    void bannerLoaded(int network);
    void interstitialFailedToLoad(int network, const std::string& placement);
    // GameCenter: the game has no use for the data.
    void cloudDataReceived(int key, const std::string& data);
    // The Chartboost bridge's callbacks, by the names below ("did-cache",
    // "should-display", ...); the answer of a should-question, true for a report.
    bool chartboostInterstitial(const std::string& event, const std::string& location);
    bool chartboostMoreApps(const std::string& event);
    static const std::vector<std::string>& chartboostInterstitialEvents();
    static const std::vector<std::string>& chartboostMoreAppsEvents();

private:
    static void onHostThread(const std::function<void()>& entry);
};
