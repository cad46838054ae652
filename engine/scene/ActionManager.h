// Runs actions on their targets, once per frame. Holds (retains) each action while it
// runs; targets are not retained: a node removes its actions when it dies.
//
// Actions added during a frame (by a timer or a host answer before the actions are
// stepped, or by a callback in a sequence while they are) take their first step in the
// next frame; the director marks the start of each frame with beginFrame(). Actions
// added between frames (scene set-up, touch handlers) step in the next frame.
//
// Removing any action, including the one being stepped, is safe at any time. While an
// action steps, both it and its target are retained, so a call inside it may stop every
// action of the target or remove the target from the scene: the node dies after the step.
#pragma once

#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    static ActionManager& shared();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    unsigned numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    // Starts a frame: actions added from now until the end of update() wait for the next.
    void beginFrame();
    void update(float dt);
    void clear();
    std::size_t size() const;

private:
    struct Entry {
        Action* action;
        Node* target;
        bool paused;
        bool removed;
        bool fresh;
    };
    void release(Entry& e);
    void compact();
    std::vector<Entry> entries_;
    bool ticking_ = false;
    bool inFrame_ = false;
};

}  // namespace engine
