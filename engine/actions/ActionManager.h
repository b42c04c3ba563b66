#pragma once

#include <cstddef>
#include <map>
#include <vector>

namespace eng {

class Action;
class Node;

// Runs the actions of every node, once per frame from the director's scheduler. A node with
// actions is retained until its last action ends, so an action may remove its own node from
// the scene mid-step. Actions added during a frame start stepping in the next.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);  // retains both; starts the action
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);          // the first with the tag
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActionsInTargetByTag(const Node* target, int tag) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;                // retained while the entry exists
        std::vector<Action*> actions;          // each retained; null once removed mid-frame
        bool paused = false;
    };

    Entry* findEntry(const Node* target) const;
    void removeAt(Entry& entry, size_t index);
    void purgeEntries();

    std::map<const Node*, Entry> m_entries;
    bool m_updating = false;
};

}  // namespace eng
