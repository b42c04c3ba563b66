#pragma once

namespace eng {

class Node;

// Delivers touch, keyboard and custom events to listeners.
class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Listeners attached to a node follow it: paused while it is off the running scene,
    // removed when it is cleaned up.
    void pauseEventListenersForTarget(Node* target, bool recursive);
    void resumeEventListenersForTarget(Node* target, bool recursive);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
};

}  // namespace eng
