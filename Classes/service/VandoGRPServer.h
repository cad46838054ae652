// The game-service client's entry point (being completed with the request and cache).
#pragma once

#include "engine/base/Object.h"
#include "service/VandoServiceDelegate.h"

class VandoGRPServer : public engine::Object {
public:
    static VandoGRPServer* instance();
    void setAdDelegate(VandoServiceDelegate* delegate) { delegate_ = delegate; }
    VandoGRPServer* gameImplementationAPI(const char* key, const char* email, const char* token);
    bool isSuperCrossPromoMode() const { return false; }

private:
    VandoServiceDelegate* delegate_ = nullptr;
};
