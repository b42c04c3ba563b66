#pragma once

namespace eng {

class Node;

// Something the dispatcher delivers to listeners. Events are made by whoever dispatches them
// (usually on the stack) and live only for that dispatch.
class Event {
public:
    enum class Type { Touch, Keyboard, Custom };

    virtual ~Event() = default;

    Type getType() const { return m_type; }

    // Listeners after the current one get nothing more of this event.
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }

    // The node of the listener being called; null for fixed-priority listeners and outside dispatch.
    Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* target) { m_currentTarget = target; }  // set by the dispatcher

protected:
    explicit Event(Type type) : m_type(type) {}

private:
    Type m_type;
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;
};

}  // namespace eng
