#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <deque>

#include "engine/common/MainThreadQueue.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"

namespace engine {

namespace {

bool hasAllowedScheme(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https";
}

struct Transfer {
    std::vector<char>* body;
    bool tooLarge = false;
    const std::atomic<bool>* abort;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // The size option alone does not stop a body sent without a length: count here.
    if (transfer->body->size() + bytes > HttpClient::kMaxBodyBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body->insert(transfer->body->end(), data, data + bytes);
    return bytes;
}

// libcurl drops a header given as "Name:" with nothing but blanks after the colon (its
// way of removing a header of its own); "Name;" is its form for sending one empty.
std::string wireHeaderLine(const std::string& line) {
    const auto colon = line.find(':');
    if (colon == std::string::npos || line.find_first_not_of(" \t", colon + 1) != std::string::npos) return line;
    return line.substr(0, colon) + ";";
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<Transfer*>(user);
    return transfer->abort->load(std::memory_order_acquire) ? 1 : 0;
}

}  // namespace

const char* HttpClient::defaultCertificateFolder() {
#ifdef __ANDROID__
    return "/system/etc/security/cacerts";
#else
    return "";
#endif
}

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    // Constructed first so that it is destroyed after the worker has stopped posting.
    MainThreadQueue::shared();
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpClient::~HttpClient() {
    // A transfer under way ends at its next progress call; the ones queued are dropped.
    abort_.store(true, std::memory_order_release);
    queue_.stop();
}

void HttpClient::setTimeoutForConnect(int seconds) { connectTimeout_ = std::max(1, seconds); }
void HttpClient::setTimeoutForRead(int seconds) { totalTimeout_ = std::max(1, seconds); }

void HttpClient::setLowSpeedLimit(long bytesPerSecond, int seconds) {
    lowSpeedLimit_ = std::max(0L, bytesPerSecond);
    lowSpeedTime_ = std::max(1, seconds);
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    Job job;
    job.id = nextId_++;
    job.url = request->getUrl();
    job.headers = request->getHeaders();
    job.connectTimeout = connectTimeout_;
    job.totalTimeout = request->getTimeout() > 0 ? request->getTimeout() : totalTimeout_;
    // A request with a limit of its own is given all of it: the low-speed rule only
    // bounds those that would otherwise wait the client's long limit.
    job.lowSpeedLimit = request->getTimeout() > 0 ? 0 : lowSpeedLimit_;
    job.lowSpeedTime = lowSpeedTime_;
    job.certificateFolder = certificateFolder_;
    job.workerStep = request->getWorkerStep();
    job.overQueue = pending_.size() >= kMaxPending;
    pending_.emplace(job.id, Retained<HttpRequest>(request));
    // Refused URLs go through the worker too, so completions keep the order sent.
    queue_.submit([&job](std::deque<Job>& jobs) {
        jobs.push_back(std::move(job));
        return true;
    });
}

void HttpClient::run(Job& job) {
    auto result = std::make_shared<Result>(perform(job));
    if (result->succeeded && job.workerStep) result->workerStepSucceeded = job.workerStep(result->body);
    const std::uint64_t id = job.id;
    MainThreadQueue::shared().post([this, id, result] { deliver(id, *result); });
}

HttpClient::Result HttpClient::perform(const Job& job) {
    Result result;
    if (job.overQueue) {
        result.error = "too many transfers queued";
        return result;
    }
    if (!reachable_.load()) {
        result.error = "no network";
        return result;
    }
    if (!hasAllowedScheme(job.url)) {
        result.error = "refused URL scheme: only http and https are allowed";
        return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "could not start a transfer";
        return result;
    }
    curl_slist* headers = nullptr;
    for (const auto& line : job.headers) {
        curl_slist* grown = curl_slist_append(headers, wireHeaderLine(line).c_str());
        if (grown) headers = grown;
    }
    char errorText[CURL_ERROR_SIZE] = {0};
    Transfer transfer{&result.body, false, &abort_};

    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, job.connectTimeout);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, job.totalTimeout);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, job.lowSpeedLimit);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, job.lowSpeedTime);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    if (!job.certificateFolder.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(curl, CURLOPT_CAPATH, job.certificateFolder.c_str());
    }

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "response body larger than 16 MiB";
        result.body.clear();
        result.status = status;
        return result;
    }
    if (code != CURLE_OK) {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
        result.body.clear();
        result.status = status;
        return result;
    }
    result.status = status;
    result.succeeded = status >= 200 && status < 300;
    if (!result.succeeded) result.error = "HTTP status " + std::to_string(status);
    return result;
}

void HttpClient::deliver(std::uint64_t id, Result& result) {
    auto found = pending_.find(id);
    if (found == pending_.end()) return;
    Retained<HttpRequest> request = std::move(found->second);
    pending_.erase(found);
    HttpResponse* response = HttpResponse::create(request.get());
    response->setSucceed(result.succeeded);
    response->setResponseCode(result.status);
    response->setResponseData(std::move(result.body));
    response->setErrorBuffer(result.error);
    response->setWorkerStepSucceeded(result.workerStepSucceeded);
    request->complete(this, response);
}

}  // namespace engine
