#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace eng {

class EventDispatcher;
class Node;

// Base of every listener. A listener is registered with the dispatcher either attached to a node
// (scene-graph priority: the front-most node first) or with a fixed priority. The dispatcher
// retains it while registered; it never retains the node.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard, Custom };

    Type getType() const { return m_type; }
    const std::string& getListenerName() const {
        return m_listenerName;
    }  // the event name of custom listeners

    // A disabled listener is skipped by dispatch but stays registered.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Paused while its node is off the running scene; the dispatcher sets this.
    bool isPaused() const { return m_paused; }
    bool isRegistered() const { return m_registered; }
    Node* getAssociatedNode() const { return m_node; }        // null for fixed-priority listeners
    int getFixedPriority() const { return m_fixedPriority; }  // 0 for scene-graph listeners

    // True when the callbacks the listener needs are set; the dispatcher refuses it otherwise.
    virtual bool checkAvailable() const = 0;

protected:
    EventListener(Type type, std::string listenerName);

private:
    friend class EventDispatcher;

    // Called by the dispatcher when the listener stops being registered.
    virtual void onUnregistered() {}

    Type m_type;
    std::string m_listenerName;
    bool m_enabled = true;
    bool m_paused = false;
    bool m_registered = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
};

}  // namespace eng
