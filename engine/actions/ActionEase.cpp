/*
 * Wraps an interval action and feeds it progress bent by a curve. Starting and stopping are passed
 * on to the inner action, and the wrapper copies the inner duration after each start and update,
 * so a parent that times this action sees the current value.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>
#include <new>

#include "engine/actions/ActionCreate.h"

namespace eng {

// Reads the action's duration at once, so callers must have ruled out null.
ActionEase::ActionEase(EaseType type, ActionInterval* action, float param)
    : ActionInterval(action->getDuration()), m_type(type), m_param(param), m_inner(action) {}

ActionEase* ActionEase::create(EaseType type, ActionInterval* action, float param) {
    if (!checkInner(action, "ActionEase::create")) return nullptr;
    bool needsParam = easeTakesRate(type) || easeTakesPeriod(type);
    // Written as a negated test so that NaN is rejected too.
    if (needsParam && !(param > 0.0f && std::isfinite(param))) {
        engineLog("ActionEase::create", easeTakesRate(type) ? "rate must be positive" : "period must be positive");
        return nullptr;
    }
    return autoreleased(new (std::nothrow) ActionEase(type, action, param));
}

ActionEase* ActionEase::clone() const {
    ActionInterval* inner = m_inner->clone();
    return inner ? autoreleased(new (std::nothrow) ActionEase(m_type, inner, m_param)) : nullptr;
}

ActionEase* ActionEase::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    if (!inner) {
        engineLog("ActionEase::reverse", "the inner action cannot reverse");
        return nullptr;
    }
    // t^rate played backwards is closest to t^(1/rate); the other curves swap In and Out.
    bool invertRate = m_type == EaseType::In || m_type == EaseType::Out;
    // A rate of 2 becomes 0.5, and reversing again restores 2.
    float param = invertRate ? 1.0f / m_param : m_param;
    return autoreleased(new (std::nothrow) ActionEase(reversedEase(m_type), inner, param));
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
    // Copied after the inner start, which may pick a new duration.
    m_duration = m_inner->getDuration();
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

// The input is clamped but the result is not, so curves that overshoot can still push the inner
// action outside 0..1.
void ActionEase::update(float t) {
    // An outer ease or sequence may overshoot; the curves are defined on 0..1 only.
    m_inner->update(ease(m_type, clampf(t, 0.0f, 1.0f), m_param));
    m_duration = m_inner->getDuration();
}

}  // namespace eng
