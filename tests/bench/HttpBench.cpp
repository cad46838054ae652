// A timed run of the HTTP client against the loopback server, not a test: prints the
// requests per second for small GETs, and the main thread's longest frame while ten
// 1 MiB transfers run with frames stepped every 1/60 s of real time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/runtime/Director.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "support/LoopbackServer.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {
int g_done = 0;

void sendMany(const LoopbackServer& server, const std::string& path, int count) {
    for (int i = 0; i < count; ++i) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(server.url(path));
        request->setResponseCallback(nullptr, [](HttpClient*, HttpResponse*) { ++g_done; });
        HttpClient::shared().send(request);
    }
}
}  // namespace

int main() {
    LoopbackServer server;
    if (!server.running()) {
        std::fprintf(stderr, "loopback server did not start\n");
        return 1;
    }
    constexpr int kSmall = 500;
    sendMany(server, "/bytes/100", kSmall);
    const auto start = Clock::now();
    while (g_done < kSmall) {
        Director::shared().stepFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("small GETs: %d in %.3f s = %.0f requests/s\n", kSmall, seconds, kSmall / seconds);

    g_done = 0;
    sendMany(server, "/bytes/1048576", 10);
    double longest = 0;
    int frameCount = 0;
    const auto bigStart = Clock::now();
    while (g_done < 10) {
        const auto frameStart = Clock::now();
        Director::shared().stepFrame(1.0f / 60.0f);
        const auto frameEnd = Clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(frameEnd - frameStart).count());
        ++frameCount;
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
    }
    const double bigSeconds = std::chrono::duration<double>(Clock::now() - bigStart).count();
    std::printf("10 x 1 MiB: %.3f s over %d frames, longest frame %.3f ms\n", bigSeconds, frameCount, longest);
    return 0;
}
