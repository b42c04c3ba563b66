/*
 * Draws a random whole number of 0.0001 s steps above the minimum and hands the result to the
 * engine's delay action as its duration.
 */
#include "game/framework/nodes/GXActionDelayTimeRandom.h"

#include <cmath>
#include <limits>
#include <new>

#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"

namespace {

constexpr float kStepsPerSecond = 10000.0f;

}  // namespace

GXActionDelayTimeRandom::GXActionDelayTimeRandom(float minSeconds, float maxSeconds)
    : m_min(minSeconds), m_max(maxSeconds) {
    setDuration(drawDuration());
}

GXActionDelayTimeRandom* GXActionDelayTimeRandom::create(float minSeconds, float maxSeconds) {
    // The negated comparison also rejects a NaN minimum, which a plain "less than zero" test would
    // let through.
    if (!(minSeconds >= 0.0f) || !std::isfinite(minSeconds) || !std::isfinite(maxSeconds)) {
        gxLog("GXActionDelayTimeRandom", "bounds must be finite seconds, zero or more");
        return nullptr;
    }
    auto* action = new (std::nothrow) GXActionDelayTimeRandom(minSeconds, maxSeconds);
    if (action) action->autorelease();
    return action;
}

GXActionDelayTimeRandom* GXActionDelayTimeRandom::clone() const { return create(m_min, m_max); }

void GXActionDelayTimeRandom::startWithTarget(eng::Node* target) {
    setDuration(drawDuration());
    eng::DelayTime::startWithTarget(target);
}

float GXActionDelayTimeRandom::drawDuration() const {
    // Bounds 1.0 and 1.5 give 0.5 * 10000 = 5000 steps.
    const double steps = std::floor(double(m_max - m_min) * kStepsPerSecond);
    if (steps <= 0.0) return m_min;
    // Converting a double beyond the int range is undefined, so a huge span is capped first.
    const int n = steps < double(std::numeric_limits<int>::max()) ? int(steps) : std::numeric_limits<int>::max();
    return m_min + static_cast<float>(GXUtils::randomInt(n)) / kStepsPerSecond;
}
