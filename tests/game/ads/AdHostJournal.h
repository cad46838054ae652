// A recording host for the ad tests: the in-process host installed for one test, its
// calls read back as a journal of "Method(args)" entries (analytics apart, as
// category/action/label triples), and the engine's log lines captured.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Log.h"
#include "engine/host/NativeHost.h"

class AdHostJournal {
public:
    AdHostJournal() {
        auto owned = std::make_unique<engine::NativeHost>();
        host = owned.get();
        engine::Host::install(std::move(owned));
        engine::setLogSink([this](engine::LogStream stream, const std::string& line) {
            if (stream == engine::LogStream::Log) logLines.push_back(line);
        });
    }
    ~AdHostJournal() {
        engine::setLogSink(nullptr);
        engine::Host::install(nullptr);
    }

    static std::string describe(const engine::NativeHost::Call& call) {
        std::string text = call.name + "(";
        for (std::size_t i = 0; i < call.args.size(); ++i) {
            if (i) text += ",";
            std::visit(
                [&text](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, std::string>) text += value;
                    else if constexpr (std::is_same_v<T, std::int64_t>) text += std::to_string(value) + "L";
                    else text += std::to_string(value);
                },
                call.args[i]);
        }
        return text + ")";
    }

    struct Taken {
        std::vector<std::string> calls;   // every host call but analytics
        std::vector<std::string> events;  // analytics as "category/action/label"
    };
    // What the host saw since the last take, oldest first.
    Taken take() {
        Taken taken;
        for (const auto& call : host->calls()) {
            if (call.name == "GASendEvent" && call.args.size() == 3) {
                taken.events.push_back(std::get<std::string>(call.args[0]) + "/" + std::get<std::string>(call.args[1]) +
                                       "/" + std::get<std::string>(call.args[2]));
            } else {
                taken.calls.push_back(describe(call));
            }
        }
        host->clearCalls();
        return taken;
    }
    std::vector<std::string> takeLog() {
        std::vector<std::string> out;
        out.swap(logLines);
        return out;
    }

    engine::NativeHost* host = nullptr;
    std::vector<std::string> logLines;
};
