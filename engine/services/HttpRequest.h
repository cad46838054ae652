// One HTTP request as the game builds it: URL, method, ordered header lines, a tag, an
// optional time limit of its own, and the completion callback on a target object. The request retains its target from
// setResponseCallback until the callback has run (or the request dies), so a scene that
// is replaced while its download is in flight stays alive until the answer arrives.
// Main thread only: the HTTP worker never touches this object (it gets a copy of the
// URL, the headers and the worker step).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Object {
public:
    enum class Method { Get };
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;
    // Work on a successful body that must not hold up the frame (decoding a picture,
    // writing a file). It runs on the HTTP worker thread, so it may touch no engine
    // object: it sees only the body and what it captured by value. Its answer reaches
    // the callback as HttpResponse::isWorkerStepSucceeded().
    using WorkerStep = std::function<bool(const std::vector<char>& body)>;

    static HttpRequest* create();
    bool init() { return true; }

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Method method) { method_ = method; }
    Method getRequestType() const { return method_; }
    // Header lines as sent on the wire, in order, e.g. "Authorization:abc".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    // A time limit of this request's own for the whole transfer, connection included, in
    // place of the client's (see HttpClient::setTimeoutForRead); 0, the default, keeps
    // the client's. A service that trickles its answer just above the low-speed limit is
    // stopped by it.
    void setTimeout(int seconds) { timeout_ = seconds > 0 ? seconds : 0; }
    int getTimeout() const { return timeout_; }

    void setWorkerStep(WorkerStep step) { workerStep_ = std::move(step); }
    const WorkerStep& getWorkerStep() const { return workerStep_; }

    // `target` (may be null) is retained until the callback has run.
    void setResponseCallback(Object* target, Callback callback);
    Object* getTarget() const { return target_.get(); }

    // Runs the callback once and lets go of the target.
    void complete(HttpClient* client, HttpResponse* response);

private:
    std::string url_;
    Method method_ = Method::Get;
    std::vector<std::string> headers_;
    std::string tag_;
    int timeout_ = 0;
    Retained<Object> target_;
    Callback callback_;
    WorkerStep workerStep_;
};

}  // namespace engine
