// How much the game's parsing of a game-implementation document costs over bare Jansson.
// A document of about 1 MiB (many placements, many promoted games) is generated once;
// "parse+apply" runs it through the game's parser as an answer from the network (records
// built, sorted, delegate answered, cache handed over; icon downloads and file writes
// are no-ops here), "json_loads" only loads and frees the same text. Prints the ratio of
// the two medians at the end.
//
// Run: build/default/tests/bench/config_bench [--benchmark_repetitions=N]
#include <benchmark/benchmark.h>
#include <jansson.h>

#include <algorithm>
#include <cstdio>
#include <map>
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

constexpr std::size_t kTargetBytes = 1u << 20;

std::string makeDocument() {
    static const char* const kNetworks[] = {"ADMOB", "CHARTBOOST", "HEYZAP", "VUNGLE", "INMOBI", "ADCOLONY"};
    std::string placements;
    std::string games;
    for (int i = 0; placements.size() + games.size() < kTargetBytes; ++i) {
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

const std::string& document() {
    static const std::string text = makeDocument();
    return text;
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

void ParseAndApply(benchmark::State& state) {
    const std::string& text = document();
    engine::setLogSink([](engine::LogStream, const std::string&) {});
    QuietEnvironment environment;
    CountingDelegate delegate;
    for (auto _ : state) {
        GameImplementationParser parser(environment);
        parser.setDelegate(&delegate);
        benchmark::DoNotOptimize(parser.parseResponseFromNetwork(text));
        engine::AutoreleasePool::shared().drain();
    }
    engine::setLogSink(nullptr);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["games"] = static_cast<double>(delegate.games);
    state.counters["placements"] = static_cast<double>(delegate.placements);
}

void JanssonLoads(benchmark::State& state) {
    const std::string& text = document();
    for (auto _ : state) {
        json_error_t error;
        json_t* root = json_loads(text.c_str(), 0, &error);
        benchmark::DoNotOptimize(root);
        json_decref(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(ParseAndApply)->Name("parse+apply")->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(JanssonLoads)->Name("json_loads")->Unit(benchmark::kMillisecond)->Repetitions(9);

// Keeps every run's real time per benchmark, so the medians can be compared at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("document: %zu bytes\n", document().size());
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double game = median(reporter.times["parse+apply"]);
    const double bare = median(reporter.times["json_loads"]);
    if (game > 0 && bare > 0) {
        std::printf("median parse+apply %.3f ms, median json_loads %.3f ms, ratio %.2f\n", game, bare, game / bare);
    }
    benchmark::Shutdown();
    return 0;
}
