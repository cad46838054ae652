/*
 * Gives the host calls of the named networks handlers that post a failure report to the main
 * thread's queue. The ad service therefore hears of the failure after its own call has returned,
 * not in the middle of it. Names that cannot be made to fail are handed back, and the others are
 * still installed.
 */
#include "FailingAdNetworks.h"

#include <sstream>

#include "ads/AdNetworkTable.h"
#include "ads/VandoAdServiceX.h"
#include "engine/common/MainThreadQueue.h"
#include "engine/host/NativeHost.h"

namespace {

VandoAdServiceX* ads() { return VandoAdServiceX::sharedVandoAdServiceX(); }

// The call runs inside the service's request or show, so the placement it is for is the
// one the service is handling; it is copied now, and the report goes out next frame.
void failInterstitial(int network) {
    const char* placement = ads()->placementBeingHandled();
    // With no placement being handled there is nothing to name in the report, so none is posted.
    if (!placement) return;
    engine::MainThreadQueue::shared().post(
        [network, name = std::string(placement)] { ads()->VAS_InterstitialFailedToLoad(network, name.c_str()); });
}

// A banner report carries only the network's id, so nothing has to be read from the service while
// the call runs.
void failBanner(int network) {
    engine::MainThreadQueue::shared().post([network] { ads()->VAS_BannerFailedToLoad(network); });
}

}  // namespace

std::vector<std::string> installFailingAdNetworks(engine::NativeHost& host, const std::vector<std::string>& names) {
    std::vector<std::string> unknown;
    for (const std::string& name : names) {
        const AdNetwork* network = AdNetworkTable::byName(name);
        // A network with calls of just one kind is accepted; only one with neither is returned as
        // unknown.
        if (!network || (network->interstitialCalls.empty() && network->bannerCalls.empty())) {
            unknown.push_back(name);
            continue;
        }
        // Copied so that the handlers, which outlive this loop, hold a plain number and not a
        // pointer into the table.
        const int id = network->id;
        for (const AdHostMethod& method : network->interstitialCalls)
            host.setVoidHandler(method.classPath, method.name, method.signature,
                                [id](const engine::HostArgs&) { failInterstitial(id); });
        for (const AdHostMethod& method : network->bannerCalls)
            host.setVoidHandler(method.classPath, method.name, method.signature,
                                [id](const engine::HostArgs&) { failBanner(id); });
    }
    return unknown;
}

std::vector<std::string> splitAdNetworkNames(const std::string& list) {
    std::vector<std::string> names;
    std::stringstream stream(list);
    std::string part;
    while (std::getline(stream, part, ',')) {
        const auto first = part.find_first_not_of(" \t");
        // Drops parts that are empty or all blanks, such as the middle one of "AdMob,,Heyzap".
        if (first == std::string::npos) continue;
        const auto last = part.find_last_not_of(" \t");
        // For " Heyzap " first is 1 and last is 6, so 6 characters are kept.
        names.push_back(part.substr(first, last - first + 1));
    }
    return names;
}
