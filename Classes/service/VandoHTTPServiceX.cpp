#include "service/VandoHTTPServiceX.h"

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/ImageCodec.h"
#include "platform/GameSettings.h"
#include "platform/PlatformServices.h"
#include "service/FileOperation.h"
#include "service/IconPicture.h"
#include "service/VandoServiceDelegate.h"

namespace {

constexpr int kNetworkAvailable = 2;
constexpr int kGameImplementationConnectTimeout = 60;
// The whole request, however slowly the answer trickles in: a service sending just above
// the low-speed limit would otherwise hold the HTTP queue (and the icons behind it) for
// the client's two minutes. The client's low-speed rule does not cut a request with a
// limit of its own, so an answer held back but complete within it is still used and cached.
constexpr int kGameImplementationTimeLimit = 30;
constexpr const char* kGameImplementationTag = "gameImplementationAPI";

std::string& baseUrlOverride() {
    static std::string url;
    return url;
}

std::string text(const char* value) { return value ? value : ""; }

// Where a game's icon is saved, or empty when its name cannot be a file name there.
std::string iconPath(const std::string& gameName) {
    if (!GameImplementationParser::isIconFileName(gameName)) return "";
    const std::string directory = engine::FileUtils::shared().getWritablePath();
    return directory.empty() ? "" : directory + gameName + ".png";
}

}  // namespace

VandoHTTPServiceX* VandoHTTPServiceX::create() { return engine::createAutoreleased<VandoHTTPServiceX>(); }

VandoHTTPServiceX* VandoHTTPServiceX::create(VandoServiceDelegate* delegate) {
    VandoHTTPServiceX* service = create();
    if (service) service->setDelagate(delegate);
    return service;
}

VandoHTTPServiceX::VandoHTTPServiceX()
    : developmentUrl_(GameSettings::kGameServiceDevelopmentUrl),
      productionUrl_(GameSettings::kGameServiceProductionUrl),
      parser_(*this) {}

VandoHTTPServiceX::VandoHTTPServiceX(VandoServiceDelegate* delegate) : VandoHTTPServiceX() { setDelagate(delegate); }

engine::Dictionary* VandoHTTPServiceX::getAdPlacementDictionay() const { return parser_.getAdPlacementDictionay(); }
void VandoHTTPServiceX::setAdPlacementDictionay(engine::Dictionary* dictionary) {
    parser_.setAdPlacementDictionay(dictionary);
}
engine::Array* VandoHTTPServiceX::getCrossPromoList() const { return parser_.getCrossPromoList(); }
void VandoHTTPServiceX::setCrossPromoList(engine::Array* list) { parser_.setCrossPromoList(list); }
bool VandoHTTPServiceX::getSuperCrossPromoMode() const { return parser_.getSuperCrossPromoMode(); }
void VandoHTTPServiceX::setSuperCrossPromoMode(bool mode) { parser_.setSuperCrossPromoMode(mode); }
bool VandoHTTPServiceX::init() { return true; }

void VandoHTTPServiceX::setDelagate(VandoServiceDelegate* delegate) {
    if (!delegate) {
        engine::logLine("SDK::TEST::delegate not fine");
        return;
    }
    parser_.setDelegate(delegate);
    engine::logLine("SDK::TEST::delegate is fine");
}

VandoServiceDelegate* VandoHTTPServiceX::getDelagate() const { return parser_.getDelegate(); }

const char* VandoHTTPServiceX::getURL() const {
    if (!baseUrlOverride().empty()) return baseUrlOverride().c_str();
    return devMode_ ? developmentUrl_.c_str() : productionUrl_.c_str();
}

void VandoHTTPServiceX::setBaseUrlOverride(const std::string& url) {
    std::string base = url;
    while (!base.empty() && base.back() == '/') base.pop_back();
    baseUrlOverride() = base;
}

void VandoHTTPServiceX::makeGameImplementationCall(const char* key, const char* email, const char* token) {
    if (VandoReachabilityX::ReturnNetworkStatus() == kNetworkAvailable) {
        getGameImplementationDetails(key, email, token);
    } else {
        getGameImplementationFromFile(GameImplementationParser::kAllSections);
    }
}

void VandoHTTPServiceX::getGameImplementationDetails(const char* key, const char*, const char* token) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Method::Get);
    const std::string base = getURL();
    // Any token at all, a blank one included (a host's null reads as one space), means the
    // player is signed in: the header goes out with it as it is, and the service decides.
    if (!text(token).empty()) {
        request->setUrl(base + "/rest/game/impl");
        request->setHeaders({"Authorization:" + text(token), "GIK:" + text(key)});
        engine::logLine("SDK::Game Center Singned In ");
    } else {
        request->setUrl(base + "/rest/game/impl/" + text(key));
        engine::logLine("SDK::User not signed in");
    }
    request->setResponseCallback(this, [this](engine::HttpClient* client, engine::HttpResponse* response) {
        onHttpResponseGameImplementation(client, response);
    });
    request->setTag(kGameImplementationTag);
    request->setTimeout(kGameImplementationTimeLimit);
    engine::HttpClient::shared().setTimeoutForConnect(kGameImplementationConnectTimeout);
    engine::HttpClient::shared().send(request);
}

void VandoHTTPServiceX::onHttpResponseGameImplementation(engine::HttpClient*, engine::HttpResponse* response) {
    engine::logLine("SDK::Http Response Game Implementation");
    if (!response) {
        getGameImplementationFromFile(GameImplementationParser::kAllSections);
        return;
    }
    // The status is not looked at: an error page or an empty body fails as JSON.
    const std::vector<char>& body = response->getResponseData();
    const std::string source = "the game service's answer (HTTP " + std::to_string(response->getResponseCode()) + ", " +
                               std::to_string(body.size()) + " bytes)";
    parser_.parseResponseFromNetwork(std::string(body.begin(), body.end()), source);
}

void VandoHTTPServiceX::getGameImplementationFromFile(int selector) { parser_.getGameImplementationFromFile(selector); }

void VandoHTTPServiceX::sendResponseCallBacksInCaseOfFailure(int selector) {
    parser_.sendResponseCallBacksInCaseOfFailure(selector);
}

void VandoHTTPServiceX::downLoadImageWithParams(const char* url, const char* gameName) {
    const std::string name = text(gameName);
    engine::logf("gameName == %s", name.c_str());
    // The name comes from the service: one that is not a plain file name would put the
    // picture outside the writable directory or over another file, so it is not fetched.
    if (!GameImplementationParser::isIconFileName(name)) {
        engine::logLine("Image saved unsuccessfully");
        return;
    }
    // Sent for games read from the device too: without a network (the host's answer to
    // the fetch's question) the HTTP client fails it at once, before any name look-up,
    // and the icons saved by an earlier run stay.
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(text(url));
    request->setRequestType(engine::HttpRequest::Method::Get);
    request->setTag(name);
    // Decoding, scaling and re-encoding a large icon takes longer than a frame: the HTTP
    // worker does it, and the completion only reports the outcome. Only the fitted
    // picture is saved, so no screen ever loads more of an icon than it can show.
    request->setWorkerStep([path = iconPath(name)](const std::vector<char>& body) {
        if (path.empty()) return false;
        const std::optional<engine::Image> icon =
            IconPicture::fromDownload(reinterpret_cast<const unsigned char*>(body.data()), body.size());
        return icon && engine::writePng(*icon, path, false);
    });
    request->setResponseCallback(this, [this](engine::HttpClient* client, engine::HttpResponse* response) {
        onImageDownLoaded(client, response);
    });
    engine::HttpClient::shared().send(request);
}

void VandoHTTPServiceX::onImageDownLoaded(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response) {
        engine::logLine("No Response");
        return;
    }
    engine::logf("response code: %ld", response->getResponseCode());
    if (!response->isSucceed()) {
        engine::logLine("response failed");
        engine::logf("error buffer: %s", response->getErrorBuffer().c_str());
        return;
    }
    engine::logLine(response->isWorkerStepSucceeded() ? "Image saved successfully" : "Image saved unsuccessfully");
}

std::optional<std::string> VandoHTTPServiceX::readCachedDocument() { return FileOperation::readCacheFile(); }
std::optional<std::string> VandoHTTPServiceX::readShippedDocument() { return FileOperation::readShippedFile(); }
void VandoHTTPServiceX::saveDocument(const std::string& text) { FileOperation::saveToFile(text); }

void VandoHTTPServiceX::downloadIcon(const std::string& url, const std::string& gameName) {
    downLoadImageWithParams(url.c_str(), gameName.c_str());
}

std::string VandoHTTPServiceX::writableDirectory() const { return engine::FileUtils::shared().getWritablePath(); }
