#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"

namespace eng {

class DrawOrder;
class Event;
class EventCustom;
class EventKeyboard;
class EventListenerCustom;
class EventListenerTouchOneByOne;
class EventTouch;
class Node;
class Touch;

// Delivers touch, keyboard and custom events to listeners, in this order: fixed priorities below
// 0 (lowest first), then listeners attached to nodes (the node drawn front-most first), then
// fixed priorities above 0. Listeners of equal rank are called in the order they were added.
//
// Changing listeners during a dispatch is safe: the dispatch works on the listeners registered
// when it started, retained until it ends. A listener removed meanwhile gets no further callback;
// one added meanwhile hears from the next dispatch on. Main thread only.
class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // ---- registration; each refuses (one log line) a null, already registered or incomplete listener ----
    // Ordered by the node's place on screen; paused while the node is off the running scene.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Ordered by priority, which must not be 0 (that rank belongs to the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener with fixed priority 1; returns it, or null when refused.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);           // unregistered listeners are ignored
    void removeEventListenersForType(EventListener::Type type);  // Custom: of every event name
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void setPriority(EventListener* listener, int fixedPriority);  // fixed-priority listeners only

    // ---- listeners attached to a node follow it ----
    void pauseEventListenersForTarget(Node* target, bool recursive);
    void resumeEventListenersForTarget(Node* target, bool recursive);
    void removeEventListenersForTarget(Node* target, bool recursive = false);

    // ---- dispatch ----
    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    void setEnabled(bool enabled) { m_enabled = enabled; }  // a disabled dispatcher delivers nothing
    bool isEnabled() const { return m_enabled; }

private:
    using ListenerKey = std::pair<EventListener::Type, std::string>;
    using Listeners = std::vector<RefPtr<EventListener>>;

    struct ListenerList {
        Listeners fixed;       // kept sorted by priority
        Listeners sceneGraph;  // in order of adding; sorted by draw order per dispatch
    };

    static ListenerKey keyOf(const EventListener* listener);
    bool canRegister(const EventListener* listener, const char* op) const;
    void insert(EventListener* listener);
    RefPtr<EventListener> detach(EventListener* listener);  // the returned reference keeps it alive
    void detachAll(const Listeners& listeners);
    Listeners collect(const std::function<bool(const ListenerKey&)>& matches) const;
    const std::vector<EventListener*>* listenersOfNode(Node* node) const;
    void setPausedForTarget(Node* target, bool recursive, bool paused);

    using ListenerFilter = std::function<bool(const EventListener*)>;
    // The listeners of one kind in delivery order; with a filter, only those it keeps.
    Listeners orderedListeners(const ListenerKey& key, std::unique_ptr<DrawOrder>& drawOrder,
                               const ListenerFilter& keep = nullptr) const;
    bool isDeliverable(const EventListener* listener) const;
    void deliver(const Listeners& listeners, Event* event, const std::function<void(EventListener*)>& call);
    void dispatchTouchEvent(EventTouch* event);
    void deliverTouchPhase(EventTouch* event);
    void deliverKeyboardEvent(EventKeyboard* event);
    void deliverCustomEvent(EventCustom* event);
    bool offerTouch(const Listeners& oneByOne, Touch* touch, EventTouch* event);
    static bool deliverTouch(EventListenerTouchOneByOne* listener, Touch* touch, EventTouch* event);
    void deliverTouches(const Listeners& allAtOnce, const std::vector<Touch*>& touches, EventTouch* event);
    void releaseClaims(const std::vector<Touch*>& touches);

    std::map<ListenerKey, ListenerList> m_lists;
    std::unordered_map<Node*, std::vector<EventListener*>> m_nodeListeners;  // not owning
    bool m_enabled = true;
};

}  // namespace eng
