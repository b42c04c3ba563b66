/*
 * Turns frame times into progress from 0 to 1 for timed actions: startWithTarget() resets the
 * clock, step() sums the time and calls update(), and isDone() reports the end.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <new>

#include "engine/actions/ActionCreate.h"

namespace eng {

// ---- ActionInterval ----

ActionInterval* ActionInterval::reverse() const { return nullptr; }

bool ActionInterval::initWithDuration(float duration) {
    if (!checkDuration(duration, "ActionInterval::initWithDuration")) return false;
    m_duration = duration;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0f;
    m_firstTick = true;
}

void ActionInterval::step(float dt) {
    m_firstTick = false;
    m_elapsed += dt;
    float t = 1.0f;
    // A zero duration fails this test and keeps t at 1, so nothing is divided by zero; 0.5 s into
    // 2 s gives 0.25.
    if (m_elapsed + kTimeEpsilonF < m_duration) t = std::max(0.0f, m_elapsed / m_duration);
    update(t);
}

// The comparison from step(), negated, so the action is done right after the step that sent 1.
bool ActionInterval::isDone() const { return !m_firstTick && m_elapsed + kTimeEpsilonF >= m_duration; }

// ---- DelayTime ----

DelayTime* DelayTime::create(float duration) {
    if (!checkDuration(duration, "DelayTime::create")) return nullptr;
    return autoreleased(new (std::nothrow) DelayTime(duration));
}

DelayTime* DelayTime::clone() const { return autoreleased(new (std::nothrow) DelayTime(m_duration)); }

DelayTime* DelayTime::reverse() const { return clone(); }

}  // namespace eng
