#include "engine/services/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() { return createAutoreleased<HttpRequest>(); }

void HttpRequest::setResponseCallback(Object* target, Callback callback) {
    target_.reset(target);
    callback_ = std::move(callback);
}

void HttpRequest::complete(HttpClient* client, HttpResponse* response) {
    // Moved out first: the callback may drop the last reference to this request's owner.
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    Retained<Object> target = std::move(target_);
    if (callback) callback(client, response);
}

}  // namespace engine
