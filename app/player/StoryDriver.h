// Plays the game's whole story by itself, as a child would: through the loading screen
// and the promotion (when the launch shows them), the main menu (accepting the privacy
// panel), and every care scene in the map's order, through the ending's play-again button
// to the map with only home open. Every touch lands where a node of the running scene is
// on screen (or at a fraction of its background, for rubbing and drop places); nothing of
// the game is called directly.
//
// Each step waits for its condition (the scene running, a node on show, touches taken)
// for a bounded stretch of game time; the first that does not come ends the story with a
// message naming the scene and the step.
//
// Moments worth a picture that are no scene of their own (the ending, shown inside the
// dress-up scene) are announced to the moment listener, when one is set, by a label.
#pragma once

#include <functional>
#include <string>

#include "Finger.h"
#include "FrameClock.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class StoryDriver {
public:
    // `gender`: 1 boy, 2 girl, the guess made in the clinic.
    StoryDriver(FrameClock& clock, int gender) : clock_(clock), finger_(clock), gender_(gender) {}

    // True when the story reached its end; otherwise failure() says where it stopped.
    bool run();
    // Plays the settled scene `name` (a care scene's class name, just entered) as the story
    // does, through the way forward its finished task opens; false (with failure()) when
    // it could not, or for a scene the story does not play.
    bool playScene(const std::string& name);
    const std::string& failure() const { return failure_; }
    // Called with "DressUpScene-ending" once the ending's frame has come to rest.
    void setMomentListener(std::function<void(const std::string& label)> listener) { moment_ = std::move(listener); }

private:
    bool fail(const std::string& what);
    bool waitFor(const std::string& what, double timeout, const std::function<bool()>& condition);
    bool waitScene(const std::string& name, double timeout = 5);
    // The first shown, tappable sprite of the picture, within `timeout`.
    engine::Node* waitPicture(const std::string& picture, double timeout = 5);
    // The first shown sprite of the picture, tappable or not, within `timeout`.
    engine::Node* waitShown(const std::string& picture, double timeout = 5);
    bool waitTouches(double timeout = 10);
    bool tapPicture(const std::string& picture, double timeout = 5);
    engine::Node* waitNextButton();
    bool tapNextButton(const std::string& leadsTo);
    bool visitPlace(const std::string& placePicture, const std::string& scene);
    // Drags the tool that shows `picture` to a fraction of the background, once touches
    // are taken.
    bool dragPicture(const std::string& picture, float fx, float fy, double seconds = 0.5);
    // Small moves to and fro about a point of the background, for `seconds`.
    void rubAt(float fx, float fy, double seconds);

    bool launch();
    bool mainMenu();
    bool feeding();
    bool pickFood();
    bool emergencyCall();
    bool checkup();
    bool labour();
    bool nursery();
    bool babyRoom();
    bool dressUp();
    bool mapWithOnlyHomeOpen();

    FrameClock& clock_;
    Finger finger_;
    int gender_;
    std::string scene_;
    std::string failure_;
    std::function<void(const std::string&)> moment_;
};
