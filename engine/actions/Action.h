#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Something that changes a node over time. The action manager calls startWithTarget(), then
// step(dt) every frame until isDone(), then stop(). Actions are reference counted; clone()
// gives a fresh copy that can run on another node. Removing a running action also stops it,
// so an action can tell from a null target that it was stopped inside its own step.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;             // autoreleased; null when out of memory
    virtual Action* reverse() const;               // autoreleased; null for actions that cannot reverse

    virtual void startWithTarget(Node* target);
    virtual void stop();                           // clears the target
    virtual void step(float dt) = 0;
    virtual void update(float t);                  // t is progress in 0..1 (eases may overshoot)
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

// An action with a duration in seconds (zero for instant ones). Only these can be put in a
// sequence, a spawn or a repeat.
class FiniteTimeAction : public Action {
public:
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

protected:
    float m_duration = 0.0f;
};

}  // namespace eng
