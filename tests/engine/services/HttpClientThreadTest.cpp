// The HTTP client against a real server on loopback: order and thread of completions,
// headers and bodies on the wire, statuses, failures, limits, and the target's lifetime.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Object.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using namespace engine;

namespace {

// Holds values copied out of a response during its callback, so a test can check them after the
// callback has returned. Some tests fill only part of it; the other fields then keep their
// defaults, and a status of 0 there says nothing about the transfer.
struct Completion {
    std::string tag;
    bool succeeded = false;
    long status = 0;
    std::vector<char> body;
    std::string error;
    bool onMainThread = false;
};

// Builds the body the /bytes/ and /stream/ routes are expected to send: byte i is i mod 256. Byte
// 256 is 0 again, and the last of 70001 bytes is 70000 mod 256 = 112, so a lost, doubled or
// shifted byte shows up in the comparison.
std::vector<char> pattern(std::size_t n) {
    std::vector<char> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i % 256);
    return bytes;
}

std::string text(const std::vector<char>& body) { return std::string(body.begin(), body.end()); }

class Http : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test talks to a server
        // that is not there.
        ASSERT_TRUE(server_.running()) << "the loopback server did not start";
        mainThread_ = std::this_thread::get_id();
    }

    // Sends a GET and returns without waiting; the outcome lands in done_ when a later frame runs
    // the callback. The callback captures this fixture, so it has to run while the fixture is
    // alive, which is why tests wait for all they have sent.
    void send(const std::string& url, const std::string& tag, std::vector<std::string> headers = {},
              Object* target = nullptr) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setRequestType(HttpRequest::Method::Get);
        request->setHeaders(headers);
        request->setTag(tag);
        request->setResponseCallback(target, [this](HttpClient*, HttpResponse* response) {
            Completion c;
            // The tag comes from the request attached to the response, not from a capture, so it
            // also proves that the response is paired with the right request.
            c.tag = response->getHttpRequest()->getTag();
            c.succeeded = response->isSucceed();
            c.status = response->getResponseCode();
            c.body = response->getResponseData();
            c.error = response->getErrorBuffer();
            c.onMainThread = std::this_thread::get_id() == mainThread_;
            done_.push_back(c);
        });
        HttpClient::shared().send(request);
    }

    // Steps frames in real time until `count` completions arrived (or 30 s passed).
    void waitFor(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Callbacks run only inside frames(1), so sleeping alone would never fill done_. The short
        // sleep gives the worker time between frames.
        while (done_.size() < count && std::chrono::steady_clock::now() < deadline) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The count must match exactly, so a request that completes twice fails here if both
        // arrive in time. A fatal assertion leaves only this helper, not the calling test, which
        // is why some callers check the size again before indexing.
        ASSERT_EQ(done_.size(), count);
    }

    // Expects done_ to be empty on entry. With an old entry left, waitFor(1) would return at once
    // and the old completion would pass for the new one, so tests that fetch repeatedly clear
    // done_ first.
    Completion fetch(const std::string& url) {
        send(url, "one");
        waitFor(1);
        return done_.empty() ? Completion{} : done_.back();
    }

    LoopbackServer server_;
    std::thread::id mainThread_;
    // Completions in the order of their callbacks, which the ordering tests compare with the order
    // of sending.
    std::vector<Completion> done_;
};

TEST_F(Http, CompletionsArriveInTheOrderSentOnTheMainThreadInsideAFrame) {
    // The slowest answer is requested first, so a client that reported transfers as they finished
    // would deliver "b" ahead of "a". The refused file URL and the 404 check that failures keep
    // their place too. The 600 ms sleep outlasts the 300 ms answer, so by then a completion is
    // waiting for a frame.
    send(server_.url("/slow/300/first"), "a");
    send(server_.url("/bytes/10"), "b");
    send("file:///etc/hostname", "c");
    send(server_.url("/status/404"), "d");
    // No frame, no callback: the worker only queues the completions.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_TRUE(done_.empty());
    waitFor(4);
    ASSERT_EQ(done_.size(), 4u);
    const char* order[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(done_[i].tag, order[i]);
        EXPECT_TRUE(done_[i].onMainThread);
    }
    EXPECT_EQ(text(done_[0].body), "first");
    EXPECT_EQ(HttpClient::shared().pendingCount(), 0u);
}

// The first two lines have no space after the colon, so a client that parsed and rebuilt headers
// would be noticed. The search strings include the line breaks around them and so match whole
// lines; the third is matched only from its start.
TEST_F(Http, HeaderLinesAreSentExactlyAsGivenAndInOrder) {
    send(server_.url("/echo"), "echo", {"Authorization:token with spaces", "GIK:1234-abcd", "X-Third: three"});
    waitFor(1);
    const std::string seen = text(done_[0].body);
    const auto a = seen.find("\nAuthorization:token with spaces\n");
    const auto g = seen.find("\nGIK:1234-abcd\n");
    const auto x = seen.find("\nX-Third: three");
    ASSERT_NE(a, std::string::npos) << seen;
    ASSERT_NE(g, std::string::npos) << seen;
    ASSERT_NE(x, std::string::npos) << seen;
    // find returns offsets into the echoed text, so growing offsets mean the lines went out in the
    // order of the vector.
    EXPECT_LT(a, g);
    EXPECT_LT(g, x);
}

TEST_F(Http, BinaryBodiesArriveByteForByteWithAndWithoutALength) {
    for (const char* route : {"/bytes/", "/stream/"}) {
        // The sizes cover an empty body, a single byte, one full cycle of the pattern, a length
        // that is no multiple of 256, and one mebibyte.
        for (std::size_t n : {0u, 1u, 256u, 70001u, 1048576u}) {
            done_.clear();
            const Completion c = fetch(server_.url(route + std::to_string(n)));
            EXPECT_TRUE(c.succeeded) << route << n << ": " << c.error;
            EXPECT_EQ(c.status, 200);
            // Compared inside EXPECT_TRUE so that a mismatch reports the route and the size
            // received, not the bytes.
            EXPECT_TRUE(c.body == pattern(n)) << route << n << " got " << c.body.size() << " bytes";
        }
    }
}

TEST_F(Http, StatusCodesAreReportedAndOnly2xxSucceeds) {
    struct Case {
        int status;
        bool succeeded;
    } cases[] = {{200, true}, {204, true}, {301, false}, {404, false}, {500, false}, {503, false}};
    for (const auto& c : cases) {
        done_.clear();
        const Completion got = fetch(server_.url("/status/" + std::to_string(c.status)));
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(got.succeeded, c.succeeded) << c.status;
        // The error text is empty exactly when the transfer succeeded. A 404 is a complete HTTP
        // exchange, yet it must still carry a text.
        EXPECT_EQ(got.error.empty(), c.succeeded) << c.status << ": " << got.error;
    }
}

// Nothing listens on the port, so no HTTP answer ever arrives: the status stays 0, and the error
// text is the only account of what happened.
TEST_F(Http, RefusedConnectionFailsWithAnErrorText) {
    const int port = LoopbackServer::unusedPort();
    const Completion c = fetch("http://127.0.0.1:" + std::to_string(port) + "/x");
    EXPECT_FALSE(c.succeeded);
    EXPECT_EQ(c.status, 0);
    EXPECT_TRUE(c.body.empty());
    EXPECT_FALSE(c.error.empty());
}

// A device without a network: every transfer fails at once, in the order sent, even one the
// server would answer slowly; with the network back, transfers go out again.
TEST_F(Http, WithoutANetworkEveryTransferFailsAtOnceInOrder) {
    HttpClient::shared().setNetworkReachable(false);
    send(server_.url("/bytes/10"), "a");
    send(server_.url("/slow/300/second"), "b");
    waitFor(2);
    // Switched back only after both completions are in. Doing it earlier could let the second
    // request reach the server and succeed.
    HttpClient::shared().setNetworkReachable(true);
    // Repeats the check in waitFor, whose failure does not end this test, before done_ is indexed.
    ASSERT_EQ(done_.size(), 2u);
    EXPECT_EQ(done_[0].tag, "a");
    EXPECT_EQ(done_[1].tag, "b");
    for (const auto& d : done_) {
        EXPECT_FALSE(d.succeeded);
        EXPECT_EQ(d.error, "no network");
    }
    done_.clear();
    const Completion back = fetch(server_.url("/bytes/10"));
    EXPECT_TRUE(back.succeeded);
    EXPECT_EQ(back.body.size(), 10u);
}

TEST_F(Http, StalledServerTimesOutAndTheQueueMovesOn) {
    struct Case {
        const char* what;
        int overall;
        long lowSpeedBytes;
        int lowSpeedSeconds;
    } cases[] = {{"overall time-out", 1, 1024, 30}, {"low-speed limit", 60, 1024, 1}};
    for (const auto& c : cases) {
        done_.clear();
        HttpClient::shared().setTimeoutForRead(c.overall);
        HttpClient::shared().setLowSpeedLimit(c.lowSpeedBytes, c.lowSpeedSeconds);
        send(server_.url("/stall"), "stall");
        // Queued behind the stalled request, this one completes only if the time-out frees the
        // worker for the next transfer.
        send(server_.url("/bytes/5"), "after");
        waitFor(2);
        EXPECT_EQ(done_[0].tag, "stall");
        EXPECT_FALSE(done_[0].succeeded) << c.what;
        EXPECT_FALSE(done_[0].error.empty()) << c.what;
        EXPECT_EQ(done_[1].tag, "after");
        EXPECT_TRUE(done_[1].succeeded) << c.what << ": " << done_[1].error;
    }
}

// 2 KiB/s is above the low-speed limit, so only a time limit ends such a transfer; a
// request's own limit ends it without shortening the client's for other requests.
TEST_F(Http, ARequestsOwnTimeLimitStopsATrickleThatTheLowSpeedLimitLetsThrough) {
    HttpClient::shared().setTimeoutForRead(120);
    HttpClient::shared().setLowSpeedLimit(1024, 1);
    HttpRequest* request = HttpRequest::create();
    // At 2048 bytes a second, 65536 bytes would take 32 s, far beyond the request's own limit of 1
    // s and also beyond the 30 s of waitFor.
    request->setUrl(server_.url("/trickle/2048/65536"));
    request->setTimeout(1);
    request->setTag("trickle");
    request->setResponseCallback(nullptr, [this](HttpClient*, HttpResponse* response) {
        Completion c;
        c.tag = response->getHttpRequest()->getTag();
        c.succeeded = response->isSucceed();
        c.error = response->getErrorBuffer();
        done_.push_back(c);
    });
    HttpClient::shared().send(request);
    // 4096 bytes take about 2 s, longer than the 1 s given to the request before it. If that limit
    // leaked into later transfers, this one would fail.
    send(server_.url("/trickle/2048/4096"), "short trickle");
    waitFor(2);
    EXPECT_EQ(done_[0].tag, "trickle");
    EXPECT_FALSE(done_[0].succeeded);
    // The wording matters here: any other failure would also leave succeeded false without showing
    // that the time limit ended the transfer.
    EXPECT_NE(done_[0].error.find("timed out"), std::string::npos) << done_[0].error;
    EXPECT_EQ(done_[1].tag, "short trickle");
    EXPECT_TRUE(done_[1].succeeded) << "two seconds at 2 KiB/s is within the client's limit: " << done_[1].error;
}

// The low-speed rule is there for requests bounded only by the client's long limit; a
// request with a limit of its own is given all of it, however long the service holds its
// answer. Scaled down: low speed 1 s, the request's own limit 6 s.
TEST_F(Http, ARequestWithItsOwnTimeLimitIsNotCutByTheLowSpeedRuleBeforeIt) {
    HttpClient::shared().setTimeoutForRead(120);
    HttpClient::shared().setLowSpeedLimit(1024, 1);
    const struct Case {
        const char* what;
        int ownLimit;  // 0: the client's
        int answerAfterMs;
        bool succeeds;
    } cases[] = {
        {"answered well within both", 6, 100, true},
        {"held past the low-speed time, within its own limit", 6, 3000, true},
        {"held past its own limit", 6, 12000, false},
        {"without a limit of its own, held past the low-speed time", 0, 3000, false},
    };
    // With a limit of 6 s, an answer after 3 s passes although nothing arrives for longer than the
    // low-speed second, while one after 12 s fails. In the last row the same 3 s answer fails,
    // because there the low-speed rule still applies.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        done_.clear();
        HttpRequest* request = HttpRequest::create();
        request->setUrl(server_.url("/slow/" + std::to_string(c.answerAfterMs) + "/late"));
        // The row with 0 never calls setTimeout, so that request keeps its initial state and falls
        // under the client's limits.
        if (c.ownLimit > 0) request->setTimeout(c.ownLimit);
        request->setTag("late");
        request->setResponseCallback(nullptr, [this](HttpClient*, HttpResponse* response) {
            Completion done;
            done.succeeded = response->isSucceed();
            done.body = response->getResponseData();
            done.error = response->getErrorBuffer();
            done_.push_back(done);
        });
        HttpClient::shared().send(request);
        waitFor(1);
        ASSERT_EQ(done_.size(), 1u);
        EXPECT_EQ(done_[0].succeeded, c.succeeds) << done_[0].error;
        // A failed transfer must hand over an empty body.
        EXPECT_EQ(text(done_[0].body), c.succeeds ? "late" : "");
    }
}

// However many requests are sent at once, at most kMaxPending of them are fetched; the
// rest fail without a transfer, each in its turn.
TEST_F(Http, RequestsSentBeyondTheQueuesBoundFailInOrderWithoutATransfer) {
    const std::size_t bound = HttpClient::kMaxPending;
    // No frame is stepped between the sends, so no completion is delivered before the last one is
    // queued. The sharp split expected below holds only if a transfer counts as pending until its
    // callback, even when the worker has already finished it.
    for (std::size_t n = 0; n < bound + 20; ++n) send(server_.url("/bytes/3"), std::to_string(n));
    waitFor(bound + 20);
    for (std::size_t n = 0; n < done_.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(done_[n].tag, std::to_string(n));
        // With a bound of B, tags 0 to B-1 succeed and B to B+19 fail. The failures still arrive
        // after every earlier success, although they needed no transfer.
        EXPECT_EQ(done_[n].succeeded, n < bound);
        EXPECT_EQ(done_[n].error, n < bound ? "" : "too many transfers queued");
    }
    // Once those have completed, the queue takes requests again.
    done_.clear();
    send(server_.url("/bytes/3"), "after");
    waitFor(1);
    EXPECT_TRUE(done_[0].succeeded) << done_[0].error;
}

TEST_F(Http, BodiesOverSixteenMebibytesFailTheTransfer) {
    // The limit is inclusive: a body of exactly this size passes and one more byte fails. The
    // /stream/ row gives no length in advance, so the excess can only be noticed while the bytes
    // are being counted.
    const std::size_t limit = HttpClient::kMaxBodyBytes;
    struct Case {
        std::string route;
        bool succeeded;
    } cases[] = {{"/bytes/" + std::to_string(limit), true},
                 {"/bytes/" + std::to_string(limit + 1), false},
                 {"/stream/" + std::to_string(limit + 1), false}};
    for (const auto& c : cases) {
        done_.clear();
        const Completion got = fetch(server_.url(c.route));
        EXPECT_EQ(got.succeeded, c.succeeded) << c.route;
        if (c.succeeded) {
            EXPECT_EQ(got.body.size(), limit);
        } else {
            // What had arrived before the limit was passed is dropped, so a callback never sees a
            // cut-off body.
            EXPECT_TRUE(got.body.empty()) << c.route;
            EXPECT_NE(got.error.find("16 MiB"), std::string::npos) << got.error;
        }
    }
}

TEST_F(Http, OnlyHttpAndHttpsAreFetchedOrFollowed) {
    // The list includes an address without a scheme and an empty string, which must be refused
    // rather than completed to http. The dict URL names the port of the running server, so its
    // refusal cannot be mistaken for a failed connection.
    const std::string refused[] = {"file:///etc/hostname",
                                   "ftp://127.0.0.1/x",
                                   "gopher://127.0.0.1/",
                                   "127.0.0.1/no-scheme",
                                   "",
                                   "dict://127.0.0.1:" + std::to_string(server_.port())};
    for (const auto& url : refused) {
        done_.clear();
        const Completion c = fetch(url);
        EXPECT_FALSE(c.succeeded) << url;
        EXPECT_TRUE(c.body.empty()) << url;
        // The text tells a refusal by scheme from a transfer that was tried and failed.
        EXPECT_NE(c.error.find("only http and https"), std::string::npos) << url << ": " << c.error;
    }
    done_.clear();
    // The first URL is plain http and passes the scheme check, so the refusal has to come while
    // following the redirect. Only the presence of an error is checked here, not its wording.
    const Completion redirected = fetch(server_.url("/redirect-file"));
    EXPECT_FALSE(redirected.succeeded);
    EXPECT_TRUE(redirected.body.empty());
    EXPECT_FALSE(redirected.error.empty());
}

TEST_F(Http, FollowsAtMostFiveRedirects) {
    const Completion five = fetch(server_.url("/redirect/5"));
    EXPECT_TRUE(five.succeeded) << five.error;
    EXPECT_EQ(text(five.body), "arrived");
    done_.clear();
    const Completion six = fetch(server_.url("/redirect/6"));
    EXPECT_FALSE(six.succeeded);
    // A body may be present after the sixth redirect is refused, but it must not be that of the
    // final page.
    EXPECT_NE(text(six.body), "arrived");
    EXPECT_FALSE(six.error.empty());
}

// A layer that reports its own destruction through a flag owned by the test, since a destroyed
// object cannot be asked. destroyed_ must point to a live bool before the probe can die, because
// the destructor writes through it.
class Probe : public Layer {
public:
    static Probe* create() { return createAutoreleased<Probe>(); }
    ~Probe() override { *destroyed_ = true; }
    bool* destroyed_ = nullptr;
    bool answered = false;
};

// The scene is replaced while the answer is still 400 ms away. After that the request is the only
// thing left to hold the probe, so the flag shows whether that hold exists and when it ends.
TEST_F(Http, TargetOfAnInFlightRequestOutlivesTheSceneThatMadeIt) {
    bool probeDestroyed = false;
    bool answeredWhileAlive = false;
    Scene* first = Scene::create();
    Probe* probe = Probe::create();
    probe->destroyed_ = &probeDestroyed;
    first->addChild(probe);
    runScene(first);

    HttpRequest* request = HttpRequest::create();
    request->setUrl(server_.url("/slow/400/late"));
    request->setResponseCallback(probe, [&](HttpClient*, HttpResponse* response) {
        // Read inside the callback, because by the time the test checks it the probe may rightly
        // be gone.
        answeredWhileAlive = !probeDestroyed;
        probe->answered = response->isSucceed();
        // An empty entry is enough: waitFor looks only at the number of completions.
        done_.push_back(Completion{});
    });
    HttpClient::shared().send(request);

    Director::shared().replaceScene(Scene::create());
    frames(3);
    // Only the pointer values are compared; first may already be destroyed and must not be
    // dereferenced.
    EXPECT_NE(Director::shared().getRunningScene(), first);
    EXPECT_FALSE(probeDestroyed) << "the request must keep its target alive";
    waitFor(1);
    EXPECT_TRUE(answeredWhileAlive);
    // One more frame after the callback lets the release of the target take effect before the flag
    // is checked.
    frames(1);
    EXPECT_TRUE(probeDestroyed) << "the target is let go once the callback has run";
}

}  // namespace

TEST_F(Http, WorkerStepRunsOffTheMainThreadOnSuccessfulBodiesOnly) {
    // Written on the worker thread and read on the main thread, hence the mutex. Each worker step
    // holds a shared_ptr copy, so the record lives as long as any step that could write to it.
    struct Seen {
        std::mutex mutex;
        std::vector<std::pair<std::thread::id, std::size_t>> calls;
    };
    auto seen = std::make_shared<Seen>();
    for (const std::string route : {"/bytes/10", "/status/404"}) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(server_.url(route));
        request->setTag(route);
        request->setWorkerStep([seen](const std::vector<char>& body) {
            std::lock_guard<std::mutex> lock(seen->mutex);
            seen->calls.emplace_back(std::this_thread::get_id(), body.size());
            // This result is what isWorkerStepSucceeded reports later: true for the 10-byte body.
            return body.size() == 10;
        });
        request->setResponseCallback(nullptr, [this](HttpClient*, HttpResponse* response) {
            Completion c;
            c.tag = response->getHttpRequest()->getTag();
            // Here succeeded holds the result of the worker step, not that of the transfer. For
            // the 404 the step never runs, and the result reads as false.
            c.succeeded = response->isWorkerStepSucceeded();
            done_.push_back(c);
        });
        HttpClient::shared().send(request);
    }
    waitFor(2);
    std::lock_guard<std::mutex> lock(seen->mutex);
    ASSERT_EQ(seen->calls.size(), 1u);  // not for the failed transfer
    EXPECT_NE(seen->calls[0].first, mainThread_);
    EXPECT_EQ(seen->calls[0].second, 10u);
    EXPECT_TRUE(done_[0].succeeded);
    EXPECT_FALSE(done_[1].succeeded);
}
