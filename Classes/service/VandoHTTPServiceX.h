// The client of the maker's game service: fetches the game implementation (ad placement
// priorities and promoted games) over the engine's HTTP client, falls back to the cached
// copy when there is no network or the answer is bad, caches every fully good answer,
// and downloads the promoted games' icons as PNG files (without alpha, scaled down to the
// largest size the screens show; see IconPicture) into the writable directory, for games
// read from the device as well as from the service (without a network those transfers
// fail quietly). It reports only through its delegate, once per section, ad placements
// first.
//
// The key, the player's e-mail and token and the request URL are never logged. Main
// thread only; completions arrive inside the director's frame.
#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "service/GameImplementationEnvironment.h"
#include "service/GameImplementationParser.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class VandoServiceDelegate;

class VandoHTTPServiceX : public engine::Object, private GameImplementationEnvironment {
public:
    static VandoHTTPServiceX* create();
    static VandoHTTPServiceX* create(VandoServiceDelegate* delegate);

    VandoHTTPServiceX();
    explicit VandoHTTPServiceX(VandoServiceDelegate* delegate);

    virtual engine::Dictionary* getAdPlacementDictionay() const;
    virtual void setAdPlacementDictionay(engine::Dictionary* dictionary);
    virtual engine::Array* getCrossPromoList() const;
    virtual void setCrossPromoList(engine::Array* list);
    virtual bool getSuperCrossPromoMode() const;
    virtual void setSuperCrossPromoMode(bool mode);
    virtual bool init();

    void setDelagate(VandoServiceDelegate* delegate);
    VandoServiceDelegate* getDelagate() const;

    // The base URL of the service: the run-time override when one is set (the desktop
    // player's --service-url, tests), else the development or the production setting.
    const char* getURL() const;
    void setDevMode(bool devMode) { devMode_ = devMode; }
    bool getIsDevMode() const { return devMode_; }
    // An empty text removes the override.
    static void setBaseUrlOverride(const std::string& url);

    // Fetches when the host reports a network (status 2); otherwise answers the delegate
    // from the cache before returning.
    void makeGameImplementationCall(const char* key, const char* email, const char* token);
    void getGameImplementationDetails(const char* key, const char* email, const char* token);
    void onHttpResponseGameImplementation(engine::HttpClient* sender, engine::HttpResponse* response);

    void getGameImplementationFromFile(int selector);
    void sendResponseCallBacksInCaseOfFailure(int selector);

    void downLoadImageWithParams(const char* url, const char* gameName);
    void onImageDownLoaded(engine::HttpClient* client, engine::HttpResponse* response);

private:
    std::optional<std::string> readCachedDocument() override;
    std::optional<std::string> readShippedDocument() override;
    void saveDocument(const std::string& text) override;
    void downloadIcon(const std::string& url, const std::string& gameName) override;
    std::string writableDirectory() const override;

    bool devMode_ = false;
    std::string developmentUrl_;
    std::string productionUrl_;
    GameImplementationParser parser_;
};
