/*
 * Keeps registered listeners in lists keyed by type and name, and delivers events to them in
 * priority order. Each list has a fixed-priority part, kept sorted as listeners are added, and a
 * scene-graph part, ranked by draw order at dispatch. Dispatch works on a snapshot that holds
 * references, and tests each listener again just before calling it, so callbacks may add, remove
 * or pause listeners. Touches go to the one-by-one listeners first, and those that nobody
 * swallowed go on to the all-at-once listeners. A second index from node to listeners serves
 * pausing and removal by node.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/events/DrawOrder.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

// Lower numbers are called first. Being strict, it lets upper_bound place a newcomer behind its
// equals.
bool hasLowerPriority(const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
    return a->getFixedPriority() < b->getFixedPriority();
}

// Drops the list's reference; a listener that is not in the list changes nothing.
void eraseListener(std::vector<RefPtr<EventListener>>& listeners, const EventListener* listener) {
    listeners.erase(
        std::remove_if(listeners.begin(), listeners.end(),
                       [listener](const RefPtr<EventListener>& l) { return l.get() == listener; }),
        listeners.end());
}

// A null result is usable: DrawOrder then ranks no node, and listeners keep their order of adding.
Node* runningScene() {
    Director* director = Director::getInstanceIfExists();
    return director ? director->getRunningScene() : nullptr;
}

}  // namespace

// Goes through detach, so that listeners which outlive the dispatcher are marked unregistered and
// get onUnregistered.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// ---- registration ----

EventDispatcher::ListenerKey EventDispatcher::keyOf(const EventListener* listener) {
    // Dispatch looks up touch and keyboard listeners under an empty name, so those must report
    // one. The key is computed again on removal and must not change while the listener is
    // registered.
    return {listener->getType(), listener->getListenerName()};
}

// One listener holds a single node, priority and paused flag, so it can be registered only once at
// a time.
bool EventDispatcher::canRegister(const EventListener* listener, const char* op) const {
    if (!listener) {
        engineLog(op, "listener is null");
        return false;
    }
    if (listener->isRegistered()) {
        engineLog(op, "listener is already registered");
        return false;
    }
    return listener->checkAvailable();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    const char* op = "addEventListenerWithSceneGraphPriority";
    if (!node) {
        engineLog(op, "node is null");
        return;
    }
    if (!canRegister(listener, op)) return;
    // Set before insert, which chooses the scene-graph or the fixed list by this field.
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    // A listener on a node that is not running starts paused and hears nothing until it is
    // resumed.
    listener->m_paused = !node->isRunning();
    // This index holds plain pointers; the owning reference is the one insert puts in the list.
    m_nodeListeners[node].push_back(listener);
    insert(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    const char* op = "addEventListenerWithFixedPriority";
    // Negative priorities run before the scene-graph listeners and positive ones after them, so
    // zero would have no side of its own.
    if (fixedPriority == 0) {
        engineLog(op, "priority 0 is reserved for scene-graph listeners");
        return;
    }
    if (!canRegister(listener, op)) return;
    listener->m_node = nullptr;
    listener->m_fixedPriority = fixedPriority;
    listener->m_paused = false;
    insert(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    if (!listener) return nullptr;
    // Priority 1 places the callback after the scene-graph listeners for the same event. The list
    // keeps the listener alive, so the caller may ignore the returned pointer.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// Creates the list for a new key on demand. Scene-graph listeners are simply appended, because
// their order is worked out at dispatch; the order of adding still decides ties there.
void EventDispatcher::insert(EventListener* listener) {
    listener->m_registered = true;
    ListenerList& list = m_lists[keyOf(listener)];
    RefPtr<EventListener> entry(listener);
    if (listener->m_node) {
        list.sceneGraph.push_back(entry);
        return;
    }
    // After every listener of the same priority, so equal priorities keep the order of adding.
    list.fixed.insert(std::upper_bound(list.fixed.begin(), list.fixed.end(), entry, hasLowerPriority), entry);
}

// Takes the listener out of both indexes and returns a reference to it, so the caller decides when
// it may be destroyed. Expects a registered listener.
RefPtr<EventListener> EventDispatcher::detach(EventListener* listener) {
    RefPtr<EventListener> keep(listener);
    // Cleared first, so a dispatch already under way skips this listener even though its snapshot
    // still holds it.
    listener->m_registered = false;
    listener->onUnregistered();
    if (Node* node = listener->m_node) {
        auto owned = m_nodeListeners.find(node);
        if (owned != m_nodeListeners.end()) {
            auto& mine = owned->second;
            mine.erase(std::remove(mine.begin(), mine.end(), listener), mine.end());
            // Empty entries are erased, which invalidates any pointer obtained from
            // listenersOfNode.
            if (mine.empty()) m_nodeListeners.erase(owned);
        }
        listener->m_node = nullptr;
    }
    auto found = m_lists.find(keyOf(listener));
    if (found != m_lists.end()) {
        ListenerList& list = found->second;
        eraseListener(list.fixed, listener);
        eraseListener(list.sceneGraph, listener);
        if (list.fixed.empty() && list.sceneGraph.empty()) m_lists.erase(found);
    }
    return keep;
}

void EventDispatcher::detachAll(const Listeners& listeners) {
    // The caller's list holds the last references, so callbacks' captured state is destroyed only
    // after the bookkeeping is done (it may reach back into the dispatcher).
    for (const RefPtr<EventListener>& listener : listeners) {
        // Dropping the returned reference here destroys nothing, since the caller's list still
        // holds one.
        if (listener->isRegistered()) detach(listener.get());
    }
}

// Returns copies with references of their own, because detach erases from the lists and may erase
// the map entry being walked.
EventDispatcher::Listeners EventDispatcher::collect(
    const std::function<bool(const ListenerKey&)>& matches) const {
    Listeners found;
    for (const auto& entry : m_lists) {
        if (!matches(entry.first)) continue;
        found.insert(found.end(), entry.second.fixed.begin(), entry.second.fixed.end());
        found.insert(found.end(), entry.second.sceneGraph.begin(), entry.second.sceneGraph.end());
    }
    return found;
}

// Null and unregistered listeners are ignored. The reference returned by detach ends with this
// statement, after both indexes are up to date.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener && listener->isRegistered()) detach(listener);
}

// For custom listeners this covers every event name, unlike removeCustomEventListeners, which
// matches a single one.
void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    detachAll(collect([type](const ListenerKey& key) { return key.first == type; }));
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    ListenerKey wanted(EventListener::Type::Custom, eventName);
    detachAll(collect([&wanted](const ListenerKey& key) { return key == wanted; }));
}

void EventDispatcher::removeAllEventListeners() {
    detachAll(collect([](const ListenerKey&) { return true; }));
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    const char* op = "setPriority";
    if (!listener || !listener->isRegistered()) {
        engineLog(op, "listener is not registered");
        return;
    }
    if (listener->m_node) {
        engineLog(op, "a scene-graph listener keeps the order of its node");
        return;
    }
    if (fixedPriority == 0) {
        engineLog(op, "priority 0 is reserved for scene-graph listeners");
        return;
    }
    // Without this return, setting the same priority again would move the listener behind its
    // equals.
    if (listener->m_fixedPriority == fixedPriority) return;
    // Moved within its list rather than re-registered, so claimed touches stay claimed.
    Listeners& fixed = m_lists[keyOf(listener)].fixed;
    // Erasing may drop the last other reference, so this one has to be taken first.
    RefPtr<EventListener> keep(listener);
    eraseListener(fixed, listener);
    // Changed only while the listener is out of the list, since upper_bound needs a sorted range.
    // With A and B at 1 and C at 2, moving B to 2 gives A, C, B.
    listener->m_fixedPriority = fixedPriority;
    fixed.insert(std::upper_bound(fixed.begin(), fixed.end(), keep, hasLowerPriority), keep);
}

// ---- listeners attached to a node ----

const std::vector<EventListener*>* EventDispatcher::listenersOfNode(Node* node) const {
    // The pointer leads into the map and holds only until this node's listeners are next added or
    // removed.
    auto found = m_nodeListeners.find(node);
    return found == m_nodeListeners.end() ? nullptr : &found->second;
}

// Pausing is a flag and not a count, so one resume undoes several pauses. Children are visited
// even when the target itself has no listeners.
void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused) {
    if (!target) return;
    if (const auto* listeners = listenersOfNode(target)) {
        for (EventListener* listener : *listeners) listener->m_paused = paused;
    }
    if (!recursive) return;
    for (Node* child : target->getChildren()) setPausedForTarget(child, true, paused);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, false);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    if (const auto* listeners = listenersOfNode(target)) {
        // Copied into owning references, because detach shrinks the node's own vector and finally
        // erases it.
        detachAll(Listeners(listeners->begin(), listeners->end()));
    }
    if (!recursive) return;
    // Copy: removing listeners may release the last reference to a child.
    std::vector<RefPtr<Node>> children(target->getChildren().begin(), target->getChildren().end());
    for (const RefPtr<Node>& child : children) removeEventListenersForTarget(child.get(), true);
}

// ---- dispatch ----

EventDispatcher::Listeners EventDispatcher::orderedListeners(const ListenerKey& key,
                                                             std::unique_ptr<DrawOrder>& drawOrder,
                                                             const ListenerFilter& keep) const {
    // The result is a snapshot with its own references: a listener added by a callback waits for a
    // later dispatch, and a removed one stays alive but is skipped by isDeliverable.
    auto found = m_lists.find(key);
    if (found == m_lists.end()) return {};
    const ListenerList& list = found->second;
    auto kept = [&keep](const RefPtr<EventListener>& l) { return !keep || keep(l.get()); };
    // Ranked afresh each dispatch: z-orders and parents may have changed since the last one.
    // Each node's place is looked up once, then the listeners are sorted by it.
    std::vector<std::pair<DrawOrder::Key, EventListener*>> sceneGraph;
    sceneGraph.reserve(list.sceneGraph.size());
    for (const RefPtr<EventListener>& listener : list.sceneGraph) {
        if (kept(listener)) sceneGraph.emplace_back(DrawOrder::Key(), listener.get());
    }
    // Ranking walks the whole scene, so it is skipped when there is nothing to order. The caller's
    // drawOrder is filled at most once and can serve several lists.
    if (sceneGraph.size() > 1) {
        if (!drawOrder) drawOrder = std::make_unique<DrawOrder>(runningScene());
        for (auto& entry : sceneGraph) entry.first = drawOrder->keyOf(entry.second->getAssociatedNode());
        using Entry = std::pair<DrawOrder::Key, EventListener*>;
        auto front = [](const Entry& a, const Entry& b) { return DrawOrder::isInFront(a.first, b.first); };
        // True for ties as well as for pairs already front to back, so a single one rules out the
        // reversal.
        auto notBehind = [](const Entry& a, const Entry& b) { return !DrawOrder::isInFront(b.first, a.first); };
        // Listeners usually arrive back to front; when each is strictly in front of the one
        // before (no ties whose order of adding must stay), reversing the list is its sort.
        if (std::adjacent_find(sceneGraph.begin(), sceneGraph.end(), notBehind) == sceneGraph.end()) {
            std::reverse(sceneGraph.begin(), sceneGraph.end());
        } else {
            // Ranks 2, 5, 9 are merely reversed to 9, 5, 2. Ranks 2, 5, 5 contain a tie and come
            // here, where the two listeners at 5 keep their order of adding.
            std::stable_sort(sceneGraph.begin(), sceneGraph.end(), front);
        }
    }
    Listeners ordered;
    ordered.reserve(list.fixed.size() + sceneGraph.size());
    // The fixed list is sorted, so this splits it in two. Priorities -5, -1 and 3 give -5, -1,
    // then the scene-graph listeners front to back, then 3.
    auto firstPositive =
        std::find_if(list.fixed.begin(), list.fixed.end(),
                     [](const RefPtr<EventListener>& l) { return l->getFixedPriority() > 0; });
    std::copy_if(list.fixed.begin(), firstPositive, std::back_inserter(ordered), kept);
    for (const auto& entry : sceneGraph) ordered.emplace_back(entry.second);
    std::copy_if(firstPositive, list.fixed.end(), std::back_inserter(ordered), kept);
    return ordered;
}

// Asked just before each call and not when the snapshot is made, so what one callback removes,
// disables or pauses takes effect for the listeners after it.
bool EventDispatcher::isDeliverable(const EventListener* listener) const {
    return m_enabled && listener->isRegistered() && listener->isEnabled() && !listener->isPaused();
}

void EventDispatcher::deliver(const Listeners& listeners, Event* event,
                              const std::function<void(EventListener*)>& call) {
    for (const RefPtr<EventListener>& listener : listeners) {
        if (!isDeliverable(listener.get())) continue;
        event->setCurrentTarget(listener->getAssociatedNode());
        call(listener.get());
        if (event->isStopped()) break;
    }
    // Also reached after a stop, so no target is left on the event outside dispatch.
    event->setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) {
        engineLog("dispatchEvent", "event is null");
        return;
    }
    // The type alone selects the cast, so an event must report the type that matches its class.
    switch (event->getType()) {
        case Event::Type::Touch:
            // Not guarded by m_enabled here: dispatchTouchEvent tests it itself, because claims
            // must be released even while the dispatcher is off.
            dispatchTouchEvent(static_cast<EventTouch*>(event));
            break;
        case Event::Type::Keyboard:
            if (m_enabled) deliverKeyboardEvent(static_cast<EventKeyboard*>(event));
            break;
        case Event::Type::Custom:
            if (m_enabled) deliverCustomEvent(static_cast<EventCustom*>(event));
            break;
    }
}

void EventDispatcher::deliverKeyboardEvent(EventKeyboard* event) {
    std::unique_ptr<DrawOrder> drawOrder;
    deliver(orderedListeners({EventListener::Type::Keyboard, std::string()}, drawOrder), event,
            [event](EventListener* listener) {
                auto* keyboard = static_cast<EventListenerKeyboard*>(listener);
                const auto& callback = event->isPressed() ? keyboard->onKeyPressed : keyboard->onKeyReleased;
                // A listener may set just one of the two callbacks; the other kind of key event
                // then passes it by.
                if (callback) callback(event->getKeyCode(), event);
            });
}

void EventDispatcher::deliverCustomEvent(EventCustom* event) {
    std::unique_ptr<DrawOrder> drawOrder;
    // The name is part of the key, so an event nobody listens to costs one lookup and no ranking.
    deliver(
        orderedListeners({EventListener::Type::Custom, event->getEventName()}, drawOrder), event,
        [event](EventListener* listener) { static_cast<EventListenerCustom*>(listener)->onEvent(event); });
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // Delivery finishes before this call returns and the event dies with it, so listeners must not
    // keep its pointer.
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    const std::vector<Touch*>& touches = event->getTouches();
    // Keep the fingers alive for the whole dispatch whatever the callbacks release.
    std::vector<RefPtr<Touch>> keepTouches(touches.begin(), touches.end());
    // Delivery has to come before the release below, since the end callbacks go only to listeners
    // that still hold a claim.
    if (m_enabled) deliverTouchPhase(event);
    // A lifted finger belongs to nobody any more, also for listeners that missed the lift while
    // paused, disabled or with the dispatcher off.
    EventTouch::EventCode code = event->getEventCode();
    if (code == EventTouch::EventCode::Ended || code == EventTouch::EventCode::Cancelled)
        releaseClaims(touches);
}

void EventDispatcher::deliverTouchPhase(EventTouch* event) {
    // Both lists are ordered before the first callback can change the tree, so they can share one
    // ranking.
    std::unique_ptr<DrawOrder> drawOrder;
    // After the press only the listeners that claimed one of these fingers hear of them, so the
    // others need no ranking.
    ListenerFilter claimants;
    if (event->getEventCode() != EventTouch::EventCode::Began) {
        claimants = [event](const EventListener* entry) {
            auto* listener = static_cast<const EventListenerTouchOneByOne*>(entry);
            // Quick way out for the many listeners that hold no finger.
            if (listener->getClaimedTouchCount() == 0) return false;
            for (const Touch* touch : event->getTouches()) {
                if (touch && listener->claims(touch)) return true;
            }
            return false;
        };
    }
    // On a press the filter is empty, which orderedListeners takes as keeping every listener.
    Listeners oneByOne =
        orderedListeners({EventListener::Type::TouchOneByOne, std::string()}, drawOrder, claimants);
    Listeners allAtOnce = orderedListeners({EventListener::Type::TouchAllAtOnce, std::string()}, drawOrder);
    std::vector<Touch*> unswallowed;
    for (Touch* touch : event->getTouches()) {
        if (!touch) continue;
        // With fingers A and B, if a listener swallows A, the all-at-once listeners receive B
        // alone.
        if (!offerTouch(oneByOne, touch, event)) unswallowed.push_back(touch);
        // Stopping also cancels the remaining fingers and the all-at-once listeners.
        if (event->isStopped()) return;
    }
    if (!unswallowed.empty()) deliverTouches(allAtOnce, unswallowed, event);
}

// Offers one finger down the ordered list and tells whether it was swallowed. If the first
// listener claims without swallowing and the second claims and swallows, both are called and the
// third is not.
bool EventDispatcher::offerTouch(const Listeners& oneByOne, Touch* touch, EventTouch* event) {
    bool swallowed = false;
    for (const RefPtr<EventListener>& entry : oneByOne) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.get());
        if (!isDeliverable(listener)) continue;
        event->setCurrentTarget(listener->getAssociatedNode());
        bool claimed = deliverTouch(listener, touch, event);
        // Swallowing counts only together with a claim; a listener that declines the finger lets
        // it through whatever its setting.
        if (claimed && listener->isSwallowTouches()) swallowed = true;
        if (swallowed || event->isStopped()) break;
    }
    event->setCurrentTarget(nullptr);
    return swallowed;
}

bool EventDispatcher::deliverTouch(EventListenerTouchOneByOne* listener, Touch* touch, EventTouch* event) {
    switch (event->getEventCode()) {
        case EventTouch::EventCode::Began: {
            bool claimed = listener->onTouchBegan(touch, event);
            // A listener removed inside its own callback claims nothing for later phases.
            if (claimed && listener->isRegistered()) listener->claim(touch);
            // Returned even when no claim was stored, so a listener that removes itself can still
            // swallow this press.
            return claimed;
        }
        case EventTouch::EventCode::Moved:
            // The filter in deliverTouchPhase looks at the whole event, so a listener that claimed
            // finger A can also be offered finger B here.
            if (!listener->claims(touch)) return false;
            if (listener->onTouchMoved) listener->onTouchMoved(touch, event);
            // True even without a callback, so a swallowing listener keeps the finger from the
            // others throughout.
            return true;
        case EventTouch::EventCode::Ended:
        case EventTouch::EventCode::Cancelled: {
            // The claim itself is dropped once the whole phase is delivered (releaseClaims).
            if (!listener->claims(touch)) return false;
            bool ended = event->getEventCode() == EventTouch::EventCode::Ended;
            const auto& callback = ended ? listener->onTouchEnded : listener->onTouchCancelled;
            if (callback) callback(touch, event);
            return true;
        }
    }
    // Reached only with a code outside the cases above; such a touch counts as unclaimed.
    return false;
}

void EventDispatcher::deliverTouches(const Listeners& allAtOnce, const std::vector<Touch*>& touches,
                                     EventTouch* event) {
    // Calls each listener once with all the remaining fingers. Capturing touches by reference
    // works because deliver runs the lambda before it returns.
    deliver(allAtOnce, event, [&touches, event](EventListener* entry) {
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(entry);
        const EventListenerTouchAllAtOnce::TouchesCallback* callback = nullptr;
        switch (event->getEventCode()) {
            case EventTouch::EventCode::Began:
                callback = &listener->onTouchesBegan;
                break;
            case EventTouch::EventCode::Moved:
                callback = &listener->onTouchesMoved;
                break;
            case EventTouch::EventCode::Ended:
                callback = &listener->onTouchesEnded;
                break;
            case EventTouch::EventCode::Cancelled:
                callback = &listener->onTouchesCancelled;
                break;
        }
        // The first test covers an event code without a case, the second a callback the listener
        // left unset.
        if (callback && *callback) (*callback)(touches, event);
    });
}

// Walks the registered lists and not the dispatch snapshot, so paused and disabled listeners lose
// their claims too. Otherwise a finger lifted during a pause would stay claimed after the resume.
void EventDispatcher::releaseClaims(const std::vector<Touch*>& touches) {
    auto found = m_lists.find({EventListener::Type::TouchOneByOne, std::string()});
    if (found == m_lists.end()) return;
    for (const Listeners* list : {&found->second.fixed, &found->second.sceneGraph}) {
        for (const RefPtr<EventListener>& entry : *list) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.get());
            if (listener->getClaimedTouchCount() == 0) continue;
            for (Touch* touch : touches) listener->unclaim(touch);
        }
    }
}

}  // namespace eng
