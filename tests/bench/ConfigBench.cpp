// How much the game's parsing of a game-implementation document costs over bare Jansson,
// and how that grows with the document. Documents of about 64 KiB, 1 MiB and 16 MiB (many
// placements, many promoted games) are generated once each; "apply" runs one through the
// game's parser as an answer from the network (records built, sorted, delegate answered,
// cache handed over; icon downloads and file writes are no-ops here), "json_loads" only
// loads and frees the same text. The two are timed interleaved, run after run on the same
// text; each line gives the median of the runs with their spread (lowest - highest) and
// the ratio of the medians.
//
// Run: build/default/tests/bench/config_bench [--runs N] [--json]
#include <jansson.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "service/GameImplementationEnvironment.h"
#include "service/GameImplementationParser.h"
#include "service/VandoServiceDelegate.h"

namespace {

std::string makeDocument(std::size_t targetBytes) {
    static const char* const kNetworks[] = {"ADMOB", "CHARTBOOST", "HEYZAP", "VUNGLE", "INMOBI", "ADCOLONY"};
    std::string placements;
    std::string games;
    for (int i = 0; placements.size() + games.size() < targetBytes; ++i) {
        if (i % 4 == 0) {
            placements += placements.empty() ? "" : ",";
            placements += R"({"adPlacementTag": "tag_)" + std::to_string(i / 4) + R"(", "adPriorities": [)";
            for (int j = 0; j < 6; ++j) {
                placements += (j ? "," : "") + std::string(R"({"adNetworkName": ")") + kNetworks[j] +
                              R"(", "adTypeTag": "Interstitial", "priority": )" + std::to_string((i + j) % 7) + "}";
            }
            placements += "]}";
        }
        const std::string name = "Game " + std::to_string(i);
        games += games.empty() ? "" : ",";
        games += R"({"priority": )" + std::to_string((i * 7919) % 97) +
                 R"(, "gameImpl": {"gameImplementationName": ")" + name + R"(", "icon": "https://service.test/icons/)" +
                 std::to_string(i) + R"(.png", "link": "market://details?id=com.test.game)" + std::to_string(i) +
                 R"(", "gameImplementationKey": "5f3c2a1e-9b4d-4e7a-8c21-0d6f1b2a3c4e", "packageName": "com.test.game)" +
                 std::to_string(i) + R"("}})";
    }
    return R"({"crossPromoMode": true, "adPlacementPriorities": [)" + placements +
           R"(], "crossPromo": {"crossPromoDetails": [)" + games + "]}}";
}

class QuietEnvironment : public GameImplementationEnvironment {
public:
    std::optional<std::string> readCachedDocument() override { return std::nullopt; }
    std::optional<std::string> readShippedDocument() override { return std::nullopt; }
    void saveDocument(const std::string&) override {}
    void downloadIcon(const std::string&, const std::string&) override {}
    std::string writableDirectory() const override { return "/data/brimble/"; }
};

class CountingDelegate : public VandoServiceDelegate {
public:
    std::size_t games = 0;
    std::size_t placements = 0;
    void onCrossPromoResponse(engine::Array* list, bool) override { games = list->count(); }
    void onAdMediationResponse(engine::Dictionary* dictionary) override {
        placements = dictionary ? dictionary->count() : 0;
    }
};

struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread spreadOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

double milliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Runs `work` once to warm up, then `runs` times in a child process; the times, in ms.
std::vector<double> timeInChild(const std::function<void()>& work, int runs) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        work();
        for (int i = 0; i < runs; ++i) {
            const double t = milliseconds(work);
            if (write(fds[1], &t, sizeof t) != static_cast<ssize_t>(sizeof t)) break;
        }
        close(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    std::vector<double> times;
    double t = 0;
    while (read(fds[0], &t, sizeof t) == static_cast<ssize_t>(sizeof t)) times.push_back(t);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return times;
}

// The two pieces of work on their own, by name, for an instruction counter to measure
// (valgrind --tool=callgrind --toggle-collect=workApply ...): a figure no other load of
// the machine can move.
__attribute__((noinline)) void workApply(const std::string& text, GameImplementationEnvironment& environment,
                                         VandoServiceDelegate& delegate) {
    GameImplementationParser parser(environment);
    parser.setDelegate(&delegate);
    parser.parseResponseFromNetwork(text);
    engine::AutoreleasePool::shared().drain();
}

__attribute__((noinline)) void workLoads(const std::string& text) {
    json_error_t error;
    json_decref(json_loads(text.c_str(), 0, &error));
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int kRunsPerChild = 3;
    int rounds = 5;
    bool json = false;
    std::string once;
    std::size_t onceBytes = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--once" && i + 2 < argc) {
            once = argv[++i];
            onceBytes = std::strtoull(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "usage: config_bench [--rounds N] [--json] | --once apply|loads BYTES\n");
            return 2;
        }
    }
    engine::setLogSink([](engine::LogStream, const std::string&) {});
    QuietEnvironment environment;
    if (!once.empty()) {
        // One piece of work on a document of about BYTES, for an instruction counter.
        const std::string text = makeDocument(onceBytes);
        CountingDelegate delegate;
        if (once == "apply") workApply(text, environment, delegate);
        else workLoads(text);
        return 0;
    }
    const std::pair<const char*, std::size_t> sizes[] = {
        {"64 KiB", 64u << 10}, {"1 MiB", 1u << 20}, {"16 MiB", 16u << 20}};
    for (const auto& [label, bytes] : sizes) {
        const std::string text = makeDocument(bytes);
        CountingDelegate delegate;
        const std::function<void()> apply = [&] { workApply(text, environment, delegate); };
        const std::function<void()> loads = [&] { workLoads(text); };
        apply();  // here too, for the counts printed below
        std::vector<double> game, bare;
        for (int round = 0; round < rounds; ++round) {
            const bool gameFirst = round % 2 == 0;
            for (int k = 0; k < 2; ++k) {
                const bool isGame = (k == 0) == gameFirst;
                const std::vector<double> t = timeInChild(isGame ? apply : loads, kRunsPerChild);
                (isGame ? game : bare).insert((isGame ? game : bare).end(), t.begin(), t.end());
            }
        }
        if (game.empty() || bare.empty()) {
            std::fprintf(stderr, "config_bench: the timing children failed\n");
            return 1;
        }
        const Spread g = spreadOf(game), b = spreadOf(bare);
        const int runs = int(game.size());
        if (json) {
            std::printf(
                "{\"size\": \"%s\", \"bytes\": %zu, \"games\": %zu, \"placements\": %zu, \"runs\": %d, "
                "\"apply\": [%.3f, %.3f, %.3f], \"json_loads\": [%.3f, %.3f, %.3f]}\n",
                label, text.size(), delegate.games, delegate.placements, runs, g.median, g.low, g.high, b.median, b.low,
                b.high);
        } else {
            std::printf(
                "%-7s (%zu bytes, %zu games, %zu placements, %d runs): apply %.3f ms (%.3f-%.3f), json_loads "
                "%.3f ms (%.3f-%.3f), ratio %.2f (of the fastest runs %.2f)\n",
                label, text.size(), delegate.games, delegate.placements, runs, g.median, g.low, g.high, b.median, b.low,
                b.high, g.median / b.median, g.low / b.low);
        }
        std::fflush(stdout);
    }
    engine::setLogSink(nullptr);
    return 0;
}
