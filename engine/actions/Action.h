#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Something that changes a node over time. The action manager calls startWithTarget(), then
// step(dt) every frame until isDone(), then stop(). Actions are reference counted; clone()
// gives a fresh copy that can run on another node.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const;               // null for actions that cannot reverse

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    virtual void update(float t);                  // t is progress in 0..1
    virtual bool isDone() const;

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setTarget(Node* target) { m_target = target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;          // not retained; the action manager keeps it alive
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

// An action with a duration in seconds (zero for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

protected:
    float m_duration = 0.0f;
};

}  // namespace eng
