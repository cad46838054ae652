// Runs actions on their targets, once per frame. Holds (retains) each action while it
// runs; targets are not retained: a node removes its actions when it dies.
//
// Actions added while the manager is stepping (by a callback in a sequence, say) take
// their first step in the next frame. Removing any action, including the one being
// stepped, is safe at any time.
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
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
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
};

}  // namespace engine
