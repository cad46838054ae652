/*
 * Keeps the start settings until the launch asks for its first scene, then puts them on the shared
 * game manager and picks the scene.
 */
#include "PlayerApplication.h"

#include <utility>

#include "SceneCatalog.h"
#include "core/GameManager.h"

PlayerApplication::PlayerApplication(LaunchConfig config, PlayerStart start)
    : GameApplication(std::move(config)), start_(std::move(start)) {}

engine::Scene* PlayerApplication::createFirstScene() {
    GameManager* game = GameManager::sharedGameManager();
    if (start_.stage) game->m_progressStage = *start_.stage;
    if (start_.gender) game->m_babyGender = *start_.gender;
    if (start_.sceneName.empty()) return GameApplication::createFirstScene();
    const auto factory = SceneCatalog::factory(start_.sceneName);
    // A name without a factory falls back to the usual first scene.
    return factory ? factory() : GameApplication::createFirstScene();
}
