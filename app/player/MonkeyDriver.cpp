#include "MonkeyDriver.h"

#include <algorithm>
#include <vector>

#include "SceneProbe.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// How long a stay lasts before the monkey looks for the way out: long enough for the
// random input to reach into the scene's steps, short enough to see every scene often.
constexpr double kShortestStay = 4;
constexpr double kLongestStay = 16;
// The map is left sooner: its own random taps open places by chance, which favours the
// places open longest (home is always open) over the least visited one.
constexpr double kShortestMapStay = 0.5;
constexpr double kLongestMapStay = 3;
// Once leaving, how long the heads-up display takes to fold out its home button.
constexpr double kHudFoldSeconds = 0.6;
// A scene started again settles within its fade; this bounds the wait for it.
constexpr double kRestartSeconds = 2;
// How often a stay in the dress-up plays it to its ending (whose play-again starts the
// story over at stage 1).
constexpr double kDressUpEndingShare = 0.3;

// The map's places and the scenes they open.
struct Place {
    const char* picture;
    const char* scene;
};
const Place kPlaces[] = {
    {"1_MapScene/Home/buttonHome.png", "FoodScene"},
    {"1_MapScene/Clinic/buttonClinic.png", "GeneralCheckupScene"},
    {"1_MapScene/LaborRoom/buttonLaborRoom.png", "PushBreatheScene"},
    {"1_MapScene/Nursery/buttonNursery.png", "BabyScene"},
    {"1_MapScene/BabyRoom/buttonBabyRoom.png", "DiaperScene"},
};

// Scenes whose only way forward is their finished task, and the scene it leads to.
struct Gate {
    const char* scene;
    const char* leadsTo;
};
const Gate kGates[] = {
    {"FoodScene", "Scene911"},
    {"DiaperScene", "DressUpScene"},
};

}  // namespace

double MonkeyDriver::uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
}

Vec2 MonkeyDriver::anywhere() {
    const Size w = SceneProbe::windowSize();
    return Vec2(static_cast<float>(uniform(0, w.width)), static_cast<float>(uniform(0, w.height)));
}

long MonkeyDriver::visitsOf(const std::string& name) const {
    const auto found = visits_.find(name);
    return found == visits_.end() ? 0 : found->second;
}

long MonkeyDriver::sceneChanges() const {
    long total = 0;
    for (const auto& [name, count] : visits_) total += count;
    return total;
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

void MonkeyDriver::arrive(const std::string& name) {
    scene_ = name;
    leaveAt_ = clock_.now() +
               (name == "MapScene" ? uniform(kShortestMapStay, kLongestMapStay) : uniform(kShortestStay, kLongestStay));
    for (const Gate& gate : kGates) {
        if (name == gate.scene && visitsOf(gate.leadsTo) < visitsOf(gate.scene)) {
            story_.playScene(name);
            return;
        }
    }
    if (name == "DressUpScene" && uniform(0, 1) < kDressUpEndingShare) story_.playScene(name);
}

bool MonkeyDriver::leaveMap() {
    // The open place whose scene has been visited least; ties by chance.
    std::vector<Node*> best;
    long fewest = 0;
    for (const Place& place : kPlaces) {
        Node* node = SceneProbe::firstByPicture(place.picture);
        if (!node || !SceneProbe::isTappable(node)) continue;
        const long visits = visitsOf(place.scene);
        if (best.empty() || visits < fewest) {
            best.assign(1, node);
            fewest = visits;
        } else if (visits == fewest) {
            best.push_back(node);
        }
    }
    if (best.empty()) return false;
    finger_.tap(SceneProbe::screenCentre(best[std::uniform_int_distribution<std::size_t>(0, best.size() - 1)(random_)]));
    return true;
}

bool MonkeyDriver::leaveHome() {
    if (tapAny("UI/home.png")) return true;
    if (!tapAny("UI/Menu.png")) return false;
    clock_.wait(kHudFoldSeconds);
    return tapAny("UI/home.png");
}

bool MonkeyDriver::leave() {
    if (tapAny("VandoParentalControls/ppx_accept.png")) return true;
    if (scene_ == "MapScene") return leaveMap();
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
    if (leaveHome()) return true;
    return finishAfresh();
}

bool MonkeyDriver::finishAfresh() {
    // No way out on show (the labour room has no home button): the back key starts the
    // scene again, and the fresh one is played to its way forward.
    const std::string name = SceneProbe::settledSceneName();
    const Scene* before = SceneProbe::settledScene();
    if (!before || name == "MapScene" || name == "MainMenuScene" || name == "LoadingScene" || name == "PlayGameScene") {
        return false;
    }
    finger_.back();
    for (double waited = 0; waited < kRestartSeconds && clock_.running(); waited += FrameClock::kFrame) {
        const Scene* now = SceneProbe::settledScene();
        if (now && now != before) break;
        clock_.step();
    }
    if (SceneProbe::settledSceneName() != name || SceneProbe::settledScene() == before) return false;
    story_.playScene(name);
    return true;
}

void MonkeyDriver::randomGesture() {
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

void MonkeyDriver::oneEvent() {
    // A scene that starts itself again goes on with the same stay.
    const std::string name = SceneProbe::settledSceneName();
    if (!name.empty() && name != scene_) {
        arrive(name);
        return;
    }
    if (!scene_.empty() && clock_.now() >= leaveAt_ && leave()) {
        clock_.wait(0.3);
        return;
    }
    randomGesture();
}

long MonkeyDriver::run(long events) {
    long played = 0;
    for (; played < events && clock_.running(); ++played) oneEvent();
    return played;
}
