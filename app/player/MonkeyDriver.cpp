#include "MonkeyDriver.h"

#include <vector>

#include "SceneProbe.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// How long the monkey stays in a scene before it looks for the way out.
constexpr double kStaySeconds = 25;

bool isOpenPlace(const std::string& picture) {
    return picture.rfind("1_MapScene/", 0) == 0 && picture.find("/button") != std::string::npos &&
           picture.find("buttonGray") == std::string::npos;
}

}  // namespace

double MonkeyDriver::uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

Vec2 MonkeyDriver::anywhere() {
    const Size w = SceneProbe::windowSize();
    return Vec2(static_cast<float>(uniform(0, w.width)), static_cast<float>(uniform(0, w.height)));
}

bool MonkeyDriver::tapAny(const char* picture, bool prefix) {
    std::vector<Node*> found;
    for (Node* node : SceneProbe::byPicture(picture, prefix)) {
        if (SceneProbe::isTappable(node)) found.push_back(node);
    }
    if (found.empty()) return false;
    Node* node = found[std::uniform_int_distribution<std::size_t>(0, found.size() - 1)(random_)];
    finger_.tap(SceneProbe::screenCentre(node));
    return true;
}

bool MonkeyDriver::leave() {
    if (tapAny("VandoParentalControls/ppx_accept.png")) return true;
    if (scene_ == "MapScene") {
        std::vector<Node*> places;
        for (Node* node : SceneProbe::byPicture("1_MapScene/", true)) {
            if (isOpenPlace(SceneProbe::pictureOf(node)) && SceneProbe::isTappable(node)) places.push_back(node);
        }
        if (places.empty()) return false;
        finger_.tap(SceneProbe::screenCentre(places[std::uniform_int_distribution<std::size_t>(0, places.size() - 1)(random_)]));
        return true;
    }
    if (tapAny("CrossPromoX/cpx_scene_play_button.png") || tapAny("0_MainMenu/Play.png") ||
        tapAny("5_EndScreen/buttonPlayAgain.png")) {
        return true;
    }
    // The next arrow is the right-hand one of the two navigation pictures.
    for (Node* node : SceneProbe::byPicture("UI/Next.png")) {
        if (SceneProbe::isTappable(node) && SceneProbe::screenCentre(node).x > 0.5f * SceneProbe::windowSize().width) {
            finger_.tap(SceneProbe::screenCentre(node));
            return true;
        }
    }
    return tapAny("UI/home.png") || tapAny("UI/Menu.png");
}

void MonkeyDriver::oneEvent() {
    const std::string now = SceneProbe::settledSceneName();
    if (!now.empty() && now != scene_) {
        scene_ = now;
        arrived_ = clock_.now();
        ++changes_;
    }
    if (!scene_.empty() && clock_.now() - arrived_ > kStaySeconds && leave()) {
        clock_.wait(0.3);
        return;
    }
    const double roll = uniform(0, 1);
    if (roll < 0.45) {
        finger_.tap(anywhere());
    } else if (roll < 0.7) {
        // Pictures on show are where the game listens.
        if (!tapAny("", true)) finger_.tap(anywhere());
    } else if (roll < 0.95) {
        finger_.drag(anywhere(), anywhere(), uniform(0.05, 0.8));
    } else if (const std::string here = SceneProbe::settledSceneName();
               !here.empty() && here != "MapScene" && here != "MainMenuScene" && here != "LoadingScene" &&
               here != "PlayGameScene") {
        // Only into a settled scene: during a fade the key may reach the map's layer.
        finger_.back();
    }
    clock_.wait(uniform(0, 0.4));
}

long MonkeyDriver::run(long events) {
    long played = 0;
    for (; played < events && clock_.running(); ++played) oneEvent();
    return played;
}
