#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace eng {

// Runs actions one after another. Each child starts when the one before it ends, so a child
// that picks its duration in startWithTarget() is timed by that duration. A frame that spans
// several children finishes each one it passes (instants included, in order) before starting
// the next. Progress that moves backwards (an ease swinging back) does not re-run finished
// children: the running child holds at its start instead. Only the first child sees progress
// below 0 and only the last above 1.
class Sequence : public ActionInterval {
public:
    // Null and one log line when there is no action or one of them is null.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    Sequence* clone() const override;
    Sequence* reverse() const override;            // reversed children in reverse order

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    size_t getActionCount() const { return m_actions.size(); }

private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
    void refreshDuration();
    void advanceTo(size_t index);  // starts the child at index, if any

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    size_t m_current = 0;          // the running child; the count once all have run
    float m_currentStart = 0.0f;   // when the running child started, in seconds
    float m_restDuration = 0.0f;   // the children after the running one
};

// Runs actions together; it lasts as long as the longest. Shorter children finish at their own
// end and hold there, as if padded with a delay.
class Spawn : public ActionInterval {
public:
    // Null and one log line when there is no action or one of them is null.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    Spawn* clone() const override;
    Spawn* reverse() const override;               // reversed children, shorter ones delayed to end together

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);
    float longestDuration() const;

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<bool> m_finished;  // shorter children that reached their end
};

// Runs an action a number of times, restarting it on the target each time. An instant, or any
// action of zero duration, runs all its times in one step.
class Repeat : public ActionInterval {
public:
    // Null and one log line for a null action. Zero times is an action that does nothing.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    Repeat* reverse() const override;              // the reversed action, as many times

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    unsigned getTimes() const { return m_times; }
    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    void refreshDuration();

    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times;
    unsigned m_completed = 0;      // runs finished so far
    float m_runStart = 0.0f;       // when the current run started, in seconds
};

// Runs an interval action again and again, never done. A frame longer than what is left of a
// run carries the rest of its time into the next run.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);   // null and one log line for null

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;       // repeats the reversed action

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    explicit RepeatForever(ActionInterval* action) : m_inner(action) {}

    RefPtr<ActionInterval> m_inner;
};

}  // namespace eng
