// The single entry point of the game-service client. The game manager takes the instance,
// registers itself as the delegate and asks once per run for the game implementation;
// the answer arrives through the delegate (during the call when it comes from the cache).
// The facade holds no logic: it forwards to the HTTP service it owns. Lives for the run.
#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"

class VandoHTTPServiceX;
class VandoServiceDelegate;

class VandoGRPServer : public engine::Object {
public:
    static VandoGRPServer* instance();
    static VandoGRPServer* create();

    VandoGRPServer();
    ~VandoGRPServer() override;
    bool init();

    void setDevMode(bool devMode);
    bool isDevMode() const;
    // Whether the last configuration asked for the super cross-promotion; false before
    // any configuration arrived.
    bool isSuperCrossPromoMode() const;
    engine::Dictionary* getAdPlacementData() const;
    engine::Array* getCrossPromoData() const;

    void setAdDelegate(VandoServiceDelegate* delegate);
    // `email` and `token` are empty texts when the player is not signed in.
    VandoGRPServer* gameImplementationAPI(const char* key, const char* email, const char* token);

    VandoHTTPServiceX* getHttpService() const { return httpService_.get(); }

private:
    static VandoGRPServer* vandoAdService;
    engine::Retained<VandoHTTPServiceX> httpService_;
};
