#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/actions/ActionList.h"

namespace eng {

class Action;
class Node;

// Runs the actions of every node, once per frame from the director's scheduler, targets in the
// order they got their first action and each target's actions in the order they were added.
// A node with actions is retained until its last action ends, so an action may remove its own
// node from the scene mid-step. Actions added during a frame start stepping in the next.
// Removing an action stops it at once; an action removed during a frame is released after it.
// Main thread only.
class ActionManager {
public:
    ActionManager();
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
        Node* target = nullptr;      // retained while the entry exists; null for a dropped entry
        ActionList actions;          // each retained; null once removed until tidied
        size_t running = 0;          // the actions that are not null
        uint64_t frozenFrame = 0;    // the frame in which frozenCount applies
        size_t frozenCount = 0;      // actions present when that frame began
        bool paused = false;
        bool untidy = false;         // has null actions; listed in m_untidy
    };

    // Held while entries are walked. Destructors run by a removal can call back into this
    // manager; tidying waits until the outermost scope ends so no walked entry moves.
    class BusyScope {
    public:
        explicit BusyScope(ActionManager& manager) : m_manager(manager) { ++m_manager.m_busy; }
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        ActionManager& m_manager;
    };

    Entry* findEntry(const Node* target);
    const Entry* findEntry(const Node* target) const;
    void stepEntry(size_t slot, float dt);
    void removeAt(size_t slot, size_t index);
    void removeMatching(const Node* target, int tag, bool all, bool anyTag);
    void tidy();                     // drops removed actions and empty entries

    std::vector<Entry> m_entries;    // in order of arrival; may move when a target is added
    std::unordered_map<const Node*, size_t> m_index;  // target to its slot in m_entries
    std::vector<size_t> m_untidy;    // slots with removed actions
    std::vector<Action*> m_released; // removed during the frame, released after it
    size_t m_emptySlots = 0;         // dropped entries not yet compacted away
    uint64_t m_frame = 0;
    int m_busy = 0;
    bool m_updating = false;
};

}  // namespace eng
