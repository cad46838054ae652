// The answer to one HttpRequest, handed to its callback on the main thread: whether the
// transfer succeeded (an answer of any HTTP status arrived in full), the HTTP status
// (0 when no answer came), the body bytes as received, and an error text when it failed.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class HttpRequest;

class HttpResponse : public Object {
public:
    static HttpResponse* create(HttpRequest* request);
    bool init(HttpRequest* request);

    HttpRequest* getHttpRequest() const { return request_.get(); }
    bool isSucceed() const { return succeeded_; }
    long getResponseCode() const { return status_; }
    const std::vector<char>& getResponseData() const { return body_; }
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    // What the request's worker step answered (false when it had none or did not run).
    bool isWorkerStepSucceeded() const { return workerStepSucceeded_; }
    void setWorkerStepSucceeded(bool succeeded) { workerStepSucceeded_ = succeeded; }
    void setResponseCode(long status) { status_ = status; }
    void setResponseData(std::vector<char> body) { body_ = std::move(body); }
    void setErrorBuffer(const std::string& error) { error_ = error; }

private:
    Retained<HttpRequest> request_;
    bool succeeded_ = false;
    bool workerStepSucceeded_ = false;
    long status_ = 0;
    std::vector<char> body_;
    std::string error_;
};

}  // namespace engine
