#pragma once

#include "engine/actions/Action.h"

namespace eng {

// An action spread over its duration. Each step adds the frame's time and calls update() with
// the progress elapsed / duration, clamped to 0..1; the step that reaches the duration (within
// kTimeEpsilon, so 30 frames of 1/60 s finish a 0.5 s action on frame 30) calls update(1) and
// the action is done. A zero duration completes on the first step.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;       // null unless the action can reverse

    void startWithTarget(Node* target) override;    // restarts the clock
    void step(float dt) override;
    bool isDone() const override;

    float getElapsed() const { return m_elapsed; }  // seconds since start, as summed from steps

    // Sets the duration; false and one log line when it is negative or not a number.
    bool initWithDuration(float duration);

protected:
    ActionInterval() = default;
    explicit ActionInterval(float duration) { m_duration = duration; }

private:
    float m_elapsed = 0.0f;
    bool m_firstTick = true;   // no step yet since the start: not done even at zero duration
};

// Waits for its duration and changes nothing. Subclasses may pick a new duration in
// startWithTarget(); sequences and repeats read durations as they reach each action.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);       // null for a negative duration

    DelayTime* clone() const override;
    DelayTime* reverse() const override;            // the same wait

protected:
    DelayTime() = default;
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace eng
