/*
 * Builds a response already tied to its request, which it retains for as long as it lives.
 */
#include "engine/services/HttpResponse.h"

#include "engine/services/HttpRequest.h"

namespace engine {

HttpResponse* HttpResponse::create(HttpRequest* request) { return createAutoreleased<HttpResponse>(request); }

bool HttpResponse::init(HttpRequest* request) {
    request_.reset(request);
    return true;
}

}  // namespace engine
