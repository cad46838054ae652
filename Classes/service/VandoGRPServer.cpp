/*
 * Creates the shared facade on first use and passes its calls to the HTTP service built with it.
 */
#include "service/VandoGRPServer.h"

#include "service/VandoHTTPServiceX.h"

VandoGRPServer* VandoGRPServer::vandoAdService = nullptr;

VandoGRPServer* VandoGRPServer::instance() {
    if (!vandoAdService) {
        vandoAdService = create();
        // The factory's reference is autoreleased, so the static pointer needs one of its own to
        // outlive the pool.
        if (vandoAdService) vandoAdService->retain();
    }
    return vandoAdService;
}

VandoGRPServer* VandoGRPServer::create() { return engine::createAutoreleased<VandoGRPServer>(); }

VandoGRPServer::VandoGRPServer() : httpService_(VandoHTTPServiceX::create()) {}

VandoGRPServer::~VandoGRPServer() = default;

// The forwarding methods use the service without a null check and rely on this test.
bool VandoGRPServer::init() { return httpService_.get() != nullptr; }

void VandoGRPServer::setDevMode(bool devMode) { httpService_->setDevMode(devMode); }
bool VandoGRPServer::isDevMode() const { return httpService_->getIsDevMode(); }
bool VandoGRPServer::isSuperCrossPromoMode() const { return httpService_->getSuperCrossPromoMode(); }
engine::Dictionary* VandoGRPServer::getAdPlacementData() const { return httpService_->getAdPlacementDictionay(); }
engine::Array* VandoGRPServer::getCrossPromoData() const { return httpService_->getCrossPromoList(); }

// The HTTP service ignores null, so passing it leaves the earlier delegate registered.
void VandoGRPServer::setAdDelegate(VandoServiceDelegate* delegate) { httpService_->setDelagate(delegate); }

// Set the delegate first, as a cached answer can arrive before this returns.
VandoGRPServer* VandoGRPServer::gameImplementationAPI(const char* key, const char* email, const char* token) {
    httpService_->makeGameImplementationCall(key, email, token);
    return this;
}
