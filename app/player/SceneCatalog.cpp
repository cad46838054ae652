/*
 * Keeps a table from scene names to functions that build those scenes, and derives a readable
 * class name from a live scene through run-time type information. The two directions are
 * independent: a lookup by name reads the table, while naming a running scene does not consult it,
 * so a scene absent from the table still gets a name.
 */
#include "SceneCatalog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

#include "crosspromo/CrossPromoX.h"
#include "engine/scene/Scene.h"
#include "menus/MainMenuScene.h"
#include "menus/MapScene.h"
#include "scenes/BabyScene.h"
#include "scenes/BaseScene.h"
#include "scenes/DiaperScene.h"
#include "scenes/DressUpScene.h"
#include "scenes/FoodScene.h"
#include "scenes/GeneralCheckupScene.h"
#include "scenes/PushBreatheScene.h"
#include "scenes/Scene911.h"

namespace {

const std::map<std::string, std::function<engine::Scene*()>>& table() {
    // Built on the first call. The entries are functions, so no scene is made until one of them is
    // called. The map's ordering makes names() come out sorted.
    static const std::map<std::string, std::function<engine::Scene*()>> scenes = {
        {"MainMenuScene", [] { return MainMenuScene::scene(); }},
        {"MapScene", [] { return MapScene::scene(); }},
        // The promotion as the loading screen shows it, leading to the main menu.
        {"PlayGameScene",
         [] { return CrossPromoX::sharedCrossPromoX()->CPX_showPlayGameSceneFromServer(MainMenuScene::create()); }},
        {"BabyScene", [] { return BabyScene::scene(); }},
        {"DiaperScene", [] { return DiaperScene::scene(); }},
        {"GeneralCheckupScene", [] { return GeneralCheckupScene::scene(); }},
        {"PushBreatheScene", [] { return PushBreatheScene::scene(); }},
        {"Scene911", [] { return Scene911::scene(); }},
        {"FoodScene", [] { return FoodScene::scene(); }},
        {"DressUpScene", [] { return DressUpScene::scene(); }},
    };
    return scenes;
}

std::string demangled(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter; if it fails,
    // the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

namespace SceneCatalog {

std::function<engine::Scene*()> factory(const std::string& name) {
    const auto found = table().find(name);
    // The null becomes an empty std::function, so test the result before calling it.
    return found == table().end() ? nullptr : found->second;
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& entry : table()) out.push_back(entry.first);
    return out;
}

std::string nameOf(const engine::Scene* scene) {
    if (!scene) return {};
    // The first BaseScene child wins; typeid on the dereferenced pointer gives its most derived
    // class, not BaseScene.
    for (const engine::Node* child : scene->getChildren()) {
        if (const auto* layer = dynamic_cast<const BaseScene*>(child)) return demangled(typeid(*layer));
    }
    return demangled(typeid(*scene));
}

}  // namespace SceneCatalog
