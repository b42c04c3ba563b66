#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace eng {

// Runs another action faster or slower: each step passes dt × speed to it. Works on any action,
// RepeatForever included; it is done when the inner action is.
class Speed : public Action {
public:
    // Null and one log line for a null action or a speed that is negative or not a number.
    static Speed* create(Action* action, float speed);

    Speed* clone() const override;
    Speed* reverse() const override;               // the reversed action at the same speed

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

    float getSpeed() const { return m_speed; }
    void setSpeed(float speed);                    // 0 holds the action; negative is refused with a log line
    Action* getInnerAction() const { return m_inner.get(); }

private:
    Speed(Action* action, float speed) : m_inner(action), m_speed(speed) {}

    RefPtr<Action> m_inner;
    float m_speed;
};

}  // namespace eng
