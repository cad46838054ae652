// The shared HTTP client (libcurl). One worker thread performs the transfers one at a
// time, in the order sent; each completion is handed to the main-thread queue, so the
// request's callback runs on the main thread inside the director's frame, never on the
// worker. Requests stay retained by the client (and so keep their targets) until then.
//
// Limits: only http and https, for the request and every redirect (at most 5); a body
// over 16 MiB fails the transfer; the connection time-out (default 30 s) stays set for
// later requests; an overall time-out stops a stalled server from holding the queue: the
// request's own (HttpRequest::setTimeout), which it is given whole, or else the client's,
// together with a low-speed limit. Header lines are sent as given, one with an empty
// value included. A response "succeeds" when a whole answer with a 2xx status arrived;
// any other answer keeps its status and body and carries an error text.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/WorkerQueue.h"

namespace engine {

class HttpClient {
public:
    static constexpr std::size_t kMaxBodyBytes = 16u * 1024u * 1024u;
    static constexpr long kMaxRedirects = 5;
    // Requests sent and not yet completed at once; one sent beyond fails, in its turn,
    // with "too many transfers queued", so a flood of sends cannot grow the queue.
    static constexpr std::size_t kMaxPending = 64;

    static HttpClient& shared();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Main thread. Retains the request until its callback has run.
    void send(HttpRequest* request);

    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const { return connectTimeout_; }
    // Whole transfer, connection included (default 120 s), for requests without a limit
    // of their own (HttpRequest::setTimeout).
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const { return totalTimeout_; }
    // A transfer slower than `bytesPerSecond` for `seconds` is abandoned (default 1024 B/s
    // for 10 s), unless the request has a time limit of its own.
    void setLowSpeedLimit(long bytesPerSecond, int seconds);

    // Whether the device has a network (default yes). Without one every transfer fails at
    // once with "no network", in the order sent, as on a phone in flight mode. The game's
    // network question sets it from the host's answer each time it is asked, and the
    // desktop player after every frame.
    void setNetworkReachable(bool reachable) { reachable_.store(reachable); }
    bool isNetworkReachable() const { return reachable_.load(); }

    // The folder of trusted certificate authorities for https (OpenSSL's hashed layout:
    // one PEM file a certificate, named by its subject's hash), kept for requests sent
    // later. When set, only that folder is trusted, in place of the system's bundle. The
    // default is the device's store on Android (libcurl has no bundle there), and on
    // other systems empty: libcurl's own bundle. Main thread.
    void setCertificateFolder(std::string folder) { certificateFolder_ = std::move(folder); }
    const std::string& getCertificateFolder() const { return certificateFolder_; }
    static const char* defaultCertificateFolder();

    // Requests sent whose callback has not run yet (main thread).
    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Job {
        std::uint64_t id = 0;
        std::string url;
        std::vector<std::string> headers;
        long connectTimeout = 0;
        long totalTimeout = 0;
        long lowSpeedLimit = 0;
        long lowSpeedTime = 0;
        std::string certificateFolder;
        HttpRequest::WorkerStep workerStep;
        bool overQueue = false;
    };
    struct Result {
        bool succeeded = false;
        long status = 0;
        std::vector<char> body;
        std::string error;
        bool workerStepSucceeded = false;
    };

    HttpClient();
    // On the worker: the transfer, the request's worker step, the completion posted.
    void run(Job& job);
    Result perform(const Job& job);
    void deliver(std::uint64_t id, Result& result);

    int connectTimeout_ = 30;
    int totalTimeout_ = 120;
    long lowSpeedLimit_ = 1024;
    int lowSpeedTime_ = 10;
    std::string certificateFolder_ = defaultCertificateFolder();

    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, Retained<HttpRequest>> pending_;  // main thread only

    std::atomic<bool> abort_{false};
    std::atomic<bool> reachable_{true};
    // One worker, so transfers run and complete in the order sent. Last, so that it stops
    // before the members its worker reads go.
    WorkerQueue<Job> queue_{1, [this](Job& job) { run(job); }};
};

}  // namespace engine
