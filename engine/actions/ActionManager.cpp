#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    auto it = m_entries.find(target);
    return it == m_entries.end() ? nullptr : const_cast<Entry*>(&it->second);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assert(action && target && "addAction: action and target are required");
    if (!action || !target) return;
    auto inserted = m_entries.emplace(target, Entry{});
    Entry& entry = inserted.first->second;
    if (inserted.second) {
        entry.target = target;
        entry.paused = paused;
        target->retain();
    }
    assert(std::find(entry.actions.begin(), entry.actions.end(), action) == entry.actions.end() &&
           "addAction: the action is already running");
    action->retain();
    entry.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Entry& entry, size_t index) {
    Action* action = entry.actions[index];
    if (!action) return;
    entry.actions[index] = nullptr;
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& pair : m_entries) {
        auto& actions = pair.second.actions;
        auto it = std::find(actions.begin(), actions.end(), action);
        if (it != actions.end()) {
            removeAt(pair.second, static_cast<size_t>(it - actions.begin()));
            break;
        }
    }
    if (!m_updating) purgeEntries();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeAt(*entry, i);
            break;
        }
    }
    if (!m_updating) purgeEntries();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) removeAt(*entry, i);
    }
    if (!m_updating) purgeEntries();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) removeAt(*entry, i);
    if (!m_updating) purgeEntries();
}

void ActionManager::removeAllActions() {
    for (auto& pair : m_entries) {
        for (size_t i = 0; i < pair.second.actions.size(); ++i) removeAt(pair.second, i);
    }
    if (!m_updating) purgeEntries();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](const Action* a) { return a != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActionsInTargetByTag(const Node* target, int tag) const {
    const Entry* entry = findEntry(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [tag](const Action* a) { return a && a->getTag() == tag; }));
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = findEntry(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    m_updating = true;
    std::vector<const Node*> targets;
    targets.reserve(m_entries.size());
    for (auto& pair : m_entries) targets.push_back(pair.first);
    for (const Node* target : targets) {
        Entry* entry = findEntry(target);
        if (!entry || entry->paused) continue;
        // Only the actions present when the frame began step in it.
        size_t count = entry->actions.size();
        for (size_t i = 0; i < count && !entry->paused; ++i) {
            Action* action = entry->actions[i];
            if (!action) continue;
            RefPtr<Action> keep(action);
            action->step(dt);
            if (entry->actions[i] == action && action->isDone()) {
                action->stop();
                removeAt(*entry, i);
            }
        }
    }
    m_updating = false;
    purgeEntries();
}

void ActionManager::purgeEntries() {
    // Releasing a target may delete it and, through its destructor, call back into this manager.
    std::vector<Node*> released;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        auto& actions = it->second.actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            released.push_back(it->second.target);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    for (Node* target : released) target->release();
}

}  // namespace eng
