/*
 * Steps the running actions of unpaused nodes on each update(), while letting those steps add,
 * remove or pause actions. m_index maps a node to its slot in m_entries, which holds the node's
 * action list. Removal only nulls a place in that list, so the indices of walks in progress stay
 * valid, and notes the slot in m_untidy. When the outermost BusyScope ends, tidy() closes the
 * gaps, drops entries without actions and releases their nodes.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

// How many targets ahead the frame's walk asks for memory, to hide the latency of the nodes
// and actions it is about to step.
constexpr size_t kPrefetchDistance = 4;

}  // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

// Scopes nest, for example when a step inside update() calls removeAction(); only the end that
// brings m_busy to 0 tidies.
ActionManager::BusyScope::~BusyScope() {
    if (--m_manager.m_busy == 0) m_manager.tidy();
}

// The pointer is good only until m_entries grows or is compacted, so don't hold it across calls
// that may add a target.
ActionManager::Entry* ActionManager::findEntry(const Node* target) {
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : &m_entries[it->second];
}

const ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : &m_entries[it->second];
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assert(action && target && "addAction: action and target are required");
    if (!action || !target) return;
    Entry* entry = findEntry(target);
    if (!entry) {
        m_index.emplace(target, m_entries.size());
        m_entries.emplace_back();
        entry = &m_entries.back();
        entry->target = target;
        // The paused argument counts only for a new entry; a node that already has one keeps its
        // state.
        entry->paused = paused;
        target->retain();
    }
    assert(entry->actions.indexOf(action) == entry->actions.size() && "addAction: the action is already running");
    if (m_updating && entry->frozenFrame != m_frame) {
        // Keep this frame's step to the actions the target had when the frame began.
        entry->frozenFrame = m_frame;
        // size() includes null places, so this is a bound on indices: with two places taken, an
        // action added now lands at index 2 and waits for the next frame.
        entry->frozenCount = entry->actions.size();
    }
    action->retain();
    entry->actions.push(action);
    ++entry->running;
    // Comes last because, if starting the action adds a target, m_entries can move and leave entry
    // dangling.
    action->startWithTarget(target);
}

void ActionManager::removeAt(size_t slot, size_t index) {
    Entry& entry = m_entries[slot];
    Action* action = entry.actions[index];
    // Already removed; returning here keeps running and the action's reference count from dropping
    // twice.
    if (!action) return;
    entry.actions.clearAt(index);
    --entry.running;
    if (!entry.untidy) {
        entry.untidy = true;
        m_untidy.push_back(slot);
    }
    action->stop();
    // An action removed mid-frame may be the one stepping (or contain it): keep it until after.
    if (m_updating) {
        m_released.push_back(action);
    } else {
        action->release();
    }
}

void ActionManager::removeMatching(const Node* target, int tag, bool all, bool anyTag) {
    BusyScope busy(*this);
    auto it = m_index.find(target);
    if (it == m_index.end()) return;
    size_t slot = it->second;
    for (size_t i = 0; i < m_entries[slot].actions.size(); ++i) {
        // The entry is reached by slot each time, because removeAt() can run code that adds
        // targets and so moves m_entries.
        Action* action = m_entries[slot].actions[i];
        if (!action || (!anyTag && action->getTag() != tag)) continue;
        removeAt(slot, i);
        if (!all) break;
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    BusyScope busy(*this);
    // A running action's original target is the node it runs on; no need to search them all.
    auto it = m_index.find(action->getOriginalTarget());
    if (it == m_index.end()) return;
    size_t index = m_entries[it->second].actions.indexOf(action);
    // indexOf() returns the size when the action is not in this list, and then nothing is removed.
    if (index < m_entries[it->second].actions.size()) removeAt(it->second, index);
}

void ActionManager::removeActionByTag(int tag, const Node* target) { removeMatching(target, tag, false, false); }

void ActionManager::removeAllActionsByTag(int tag, const Node* target) { removeMatching(target, tag, true, false); }

void ActionManager::removeAllActionsFromTarget(const Node* target) { removeMatching(target, 0, true, true); }

void ActionManager::removeAllActions() {
    BusyScope busy(*this);
    for (size_t slot = 0; slot < m_entries.size(); ++slot) {
        for (size_t i = 0; i < m_entries[slot].actions.size(); ++i) removeAt(slot, i);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) return nullptr;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        Action* action = entry->actions[i];
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    // running leaves out the nulled places that size() still counts until tidy().
    return entry ? entry->running : 0;
}

size_t ActionManager::getNumberOfRunningActionsInTargetByTag(const Node* target, int tag) const {
    const Entry* entry = findEntry(target);
    if (!entry) return 0;
    size_t count = 0;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) ++count;
    }
    return count;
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
    BusyScope busy(*this);
    m_updating = true;
    ++m_frame;
    // Targets that get their first action during the frame are appended and wait for the next.
    size_t entryCount = m_entries.size();
    for (size_t slot = 0; slot < entryCount; ++slot) {
        if (slot + kPrefetchDistance < entryCount) {
            const Entry& ahead = m_entries[slot + kPrefetchDistance];
            __builtin_prefetch(ahead.target);
            ahead.actions.prefetch();
        }
        stepEntry(slot, dt);
    }
    // Cleared before the releases: a destructor that removes further actions then has them
    // released directly and doesn't grow m_released during this loop.
    m_updating = false;
    for (Action* action : m_released) action->release();
    m_released.clear();
}

void ActionManager::stepEntry(size_t slot, float dt) {
    // Steps may add targets and so move m_entries: index it afresh after each one.
    const Entry& entry = m_entries[slot];
    if (!entry.target || entry.paused) return;
    size_t count = entry.frozenFrame == m_frame ? entry.frozenCount : entry.actions.size();
    for (size_t i = 0; i < count; ++i) {
        Action* action = m_entries[slot].actions[i];
        if (!action) continue;
        action->step(dt);
        // The step may have removed this action, leaving null here, and then removeAt() has
        // already run. The pointer itself stays valid, because m_released holds the reference
        // until the walk is over.
        if (m_entries[slot].actions[i] == action && action->isDone()) removeAt(slot, i);
        // An action that pauses its own node holds back the node's remaining actions in this same
        // frame.
        if (m_entries[slot].paused) break;
    }
}

void ActionManager::tidy() {
    if (m_untidy.empty()) return;
    std::vector<Node*> released;
    for (size_t slot : m_untidy) {
        Entry& entry = m_entries[slot];
        entry.untidy = false;
        entry.actions.removeNulls();
        if (!entry.actions.empty() || !entry.target) continue;
        released.push_back(entry.target);
        m_index.erase(entry.target);
        entry.target = nullptr;
        ++m_emptySlots;
    }
    m_untidy.clear();
    // Compacts only when more than half the slots are empty: 3 of 5 does, 2 of 4 doesn't. The
    // order is kept but slots shift, so m_index is rewritten; m_untidy must be empty by now, as
    // its slot numbers would be stale.
    if (m_emptySlots * 2 > m_entries.size()) {
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.target; }),
                        m_entries.end());
        for (size_t slot = 0; slot < m_entries.size(); ++slot) m_index[m_entries[slot].target] = slot;
        m_emptySlots = 0;
    }
    // Last: releasing a target may delete it, and its destructor calls back into this manager.
    for (Node* target : released) target->release();
}

}  // namespace eng
