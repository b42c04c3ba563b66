#pragma once

// Shared by the action sources only: the checks and the hand-over every create() does.

#include <cmath>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"

namespace eng {

// kTimeEpsilon as a float, so that time checks stay in single precision.
constexpr float kTimeEpsilonF = static_cast<float>(kTimeEpsilon);

// Hands a freshly allocated action to the autorelease pool; null (out of memory) stays null.
template <typename T>
T* autoreleased(T* action) {
    if (action) action->autorelease();
    return action;
}

// A duration is usable when it is a number of seconds, zero or more; logs one line otherwise.
inline bool checkDuration(float duration, const char* op) {
    if (duration >= 0.0f && std::isfinite(duration)) return true;
    engineLog(op, "duration must be a finite number of seconds, zero or more");
    return false;
}

// Logs one line when a required inner action is missing.
inline bool checkInner(const void* inner, const char* op) {
    if (inner) return true;
    engineLog(op, "inner action is null");
    return false;
}

// Linear blend that lands exactly on `to` at t = 1, so an action ends on its target value.
template <typename T>
T blend(const T& from, const T& to, float t) {
    return t == 1.0f ? to : from + (to - from) * t;
}

// Where `time` lies within a span of `duration` starting at `start`, as progress; values near
// the ends snap to 0 and 1 so that rounding of summed frame times never misses an end.
inline float progressIn(float time, float start, float duration) {
    if (duration <= 0.0f) return 1.0f;
    float local = time - start;
    if (std::fabs(local - duration) <= kTimeEpsilonF) return 1.0f;
    if (std::fabs(local) <= kTimeEpsilonF) return 0.0f;
    return local / duration;
}

}  // namespace eng
