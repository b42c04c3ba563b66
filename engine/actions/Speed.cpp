/*
 * Wraps an action and scales the time it receives, leaving progress and completion to the inner
 * action. Start and stop are passed on along with the wrapper's own bookkeeping.
 */
#include "engine/actions/Speed.h"

#include <cmath>
#include <new>

#include "engine/actions/ActionCreate.h"

namespace eng {

namespace {

bool checkSpeed(float speed, const char* op) {
    // Zero is allowed and NaN fails the comparison, so the scaled time cannot run backwards for a
    // dt of zero or more.
    if (speed >= 0.0f && std::isfinite(speed)) return true;
    engineLog(op, "speed must be a finite number, zero or more");
    return false;
}

}  // namespace

Speed* Speed::create(Action* action, float speed) {
    if (!checkInner(action, "Speed::create") || !checkSpeed(speed, "Speed::create")) return nullptr;
    return autoreleased(new (std::nothrow) Speed(action, speed));
}

Speed* Speed::clone() const {
    Action* inner = m_inner->clone();
    // Takes the speed as it is now, including later setSpeed calls, not the one given at creation.
    return inner ? autoreleased(new (std::nothrow) Speed(inner, m_speed)) : nullptr;
}

Speed* Speed::reverse() const {
    Action* inner = m_inner->reverse();
    if (!inner) {
        engineLog("Speed::reverse", "the inner action cannot reverse");
        return nullptr;
    }
    return autoreleased(new (std::nothrow) Speed(inner, m_speed));
}

void Speed::setSpeed(float speed) {
    // A refused value leaves the old speed in force; an accepted one counts from the next step.
    if (checkSpeed(speed, "Speed::setSpeed")) m_speed = speed;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop() {
    // The inner action stops first, the reverse of the order in startWithTarget.
    m_inner->stop();
    Action::stop();
}

// At speed 2, a dt of 0.1 advances the inner action by 0.2.
void Speed::step(float dt) { m_inner->step(dt * m_speed); }

bool Speed::isDone() const { return m_inner->isDone(); }

}  // namespace eng
