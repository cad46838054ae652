// The base of every screen: a full-window background picture, the Android back key, the
// next and previous buttons, the heads-up display (a menu button that folds out sound,
// home, camera and replay), the camera's flash-and-save, and the re-enabling of touches
// at the end of an animation. The house icons banner joins the background when the ad
// mediation has chosen it for the banner.
//
// Nodes belong to the scene graph; the members are plain pointers into it, null until
// the step that builds them has run.
#pragma once

#include <functional>
#include <string>

#include "core/ActionHandler.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemSprite;
class Scene;
class Sprite;
class String;
}  // namespace engine

class BaseScene : public engine::Layer {
public:
    // Every scene's initialisation runs this first and stops when it fails.
    bool init() override;

    // The Android keys: back goes to prevBtnPressed while a previous button exists,
    // otherwise it ends the director (the app closes). Menu does nothing.
    void keyBackClicked() override;
    void keyMenuClicked() override;

    virtual void nextBtnPressed();
    virtual void prevBtnPressed();
    virtual void homeButtonCallback();
    virtual void pauseButtonCallback();
    virtual void replayButtonCallback();
    virtual void soundButtonCallback();
    virtual void cameraButtonCallback();
    virtual void enableTouches();

    void setBackground(engine::String* path);
    void setBackground(const char* path);
    void setNavButtons(bool showNext);
    // The sign that the scene's task is done: the next button shows, once, and swings
    // sideways about its place, `left` and `right` of its width either way. Nothing when
    // it is already shown.
    void showNextButton(float left = 0.1f, float right = 0.1f);
    void showMenuHUD();
    void onPhotoTaken();

    // One touch in the background's space, as the scenes' handlers act on it.
    engine::Vec2 touchInBackground(const engine::Touch* touch) const;
    // The first touch of a set, in the background's space; (0, 0) for an empty set.
    engine::Vec2 touchInBackground(const engine::TouchSet& touches) const;

    // Every scene change: the running scene is replaced through a fade through white.
    static constexpr float kSceneFadeSeconds = 0.5f;
    static void replaceSceneWithFade(engine::Scene* scene);

protected:
    // A sprite of the picture. A missing picture gives an empty sprite in its place (the
    // engine names the file on the error stream), so the scene keeps its layout and plays
    // on with a gap; only a failure of the scene base fails a scene.
    static engine::Sprite* makeSprite(const std::string& picture);
    // A menu item of one picture used for both states. Without its picture the item is
    // empty: nothing to see or tap, but the scene's own calls on it keep working.
    static engine::MenuItemSprite* makeItem(const char* picture, std::function<void()> callback);

    engine::Size m_backgroundSize;
    engine::Size m_winSize;
    engine::Sprite* m_background = nullptr;
    engine::MenuItemSprite* m_nextButton = nullptr;
    engine::MenuItemSprite* m_prevButton = nullptr;
    engine::MenuItemSprite* m_homeItem = nullptr;
    engine::MenuItemSprite* m_menuItem = nullptr;
    engine::MenuItemSprite* m_soundItem = nullptr;
    engine::MenuItemSprite* m_cameraItem = nullptr;
    engine::MenuItemSprite* m_replayItem = nullptr;
    engine::Menu* m_hudMenu = nullptr;
    engine::Menu* m_navMenu = nullptr;
    bool m_isHudOpen = false;
    ActionHandler m_actionHandler;

private:
    void foldOut();
    void foldIn();
};
