/*
 * Computes eased progress from plain in-curves and two adapters: outOf turns an in-curve around,
 * and inOut joins a half-size in-curve to its mirror. The ease function picks the formula by type
 * and binds the rate, period or overshoot where a curve needs one. The functions hold no state, so
 * the result depends on the arguments alone.
 */
#include "engine/actions/Easing.h"

#include <cmath>

#include "engine/base/Geometry.h"

namespace eng {

namespace {

constexpr float kBackOvershoot = 1.70158f;

// Squaring 0.5 gives 0.25 here and 0.75 in powerOut, its mirror through the centre.
float powerIn(float t, float power) { return std::pow(t, power); }
float powerOut(float t, float power) { return 1.0f - std::pow(1.0f - t, power); }

// Runs an in-curve on the first half and its mirror on the second.
template <typename In>
float inOut(float t, In in) {
    // Each half feeds the in-curve a full 0..1 run and scales it by half, so both meet at 0.5.
    // With a quadratic curve, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 1 - 0.125 =
    // 0.875.
    if (t < 0.5f) return 0.5f * in(2.0f * t);
    return 1.0f - 0.5f * in(2.0f - 2.0f * t);
}

float sineIn(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
// The power alone would start at 2^-10, about 0.001, so zero is returned outright to begin exactly
// at rest.
float expoIn(float t) { return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
// Needs t within -1..1; beyond that the root is of a negative number and the result is NaN.
float circIn(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
// Negative while t is below s / (s + 1), about 0.63 for s = 1.70158: this is the pull backwards
// before the move. At t = 1 the bracket is 1 whatever s is.
float backIn(float t, float s) { return t * t * ((s + 1.0f) * t - s); }

float elasticIn(float t, float period) {
    // The ends are returned exactly, because the sine formula leaves a small remainder at 0 and
    // may round at 1.
    if (t == 0.0f || t == 1.0f) return t;
    // A quarter period of shift puts the sine at -1 when t reaches 1, so the curve arrives at 1
    // for any positive period.
    float s = period / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
}

float bounceOut(float t) {
    // k is 2.75 squared, so the first parabola reaches exactly 1 at t = 1 / 2.75. Each later arc
    // is centred on its own low point, and its added constant makes it touch 1 at both edges: in
    // the second, k * (0.5 / 2.75)^2 = 0.25, plus 0.75.
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }

// The out-curve of an in-curve: the same motion played backwards.
template <typename In>
float outOf(float t, In in) {
    // For a quadratic in-curve, t = 0.25 gives 1 - 0.75^2 = 0.4375.
    return 1.0f - in(1.0f - t);
}

}  // namespace

float ease(EaseType type, float t, float param) {
    auto power = [](float p) { return [p](float x) { return powerIn(x, p); }; };
    auto elastic = [param](float x) { return elasticIn(x, param); };
    auto back = [](float x) { return backIn(x, kBackOvershoot); };
    // The larger overshoot, about 2.59, makes up in part for inOut halving the curve's height.
    auto backInOut = [](float x) { return backIn(x, kBackOvershoot * 1.525f); };
    switch (type) {
        case EaseType::In: return powerIn(t, param);
        // The inverse power, not the mirrored one: rate 2 at t = 0.5 gives about 0.707, where
        // QuadOut gives 0.75. A rate of zero would divide by zero.
        case EaseType::Out: return powerIn(t, 1.0f / param);
        case EaseType::InOut: return inOut(t, power(param));
        case EaseType::SineIn: return sineIn(t);
        case EaseType::SineOut: return std::sin(t * kPi * 0.5f);
        case EaseType::SineInOut: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case EaseType::QuadIn: return powerIn(t, 2.0f);
        case EaseType::QuadOut: return powerOut(t, 2.0f);
        case EaseType::QuadInOut: return inOut(t, power(2.0f));
        case EaseType::CubicIn: return powerIn(t, 3.0f);
        case EaseType::CubicOut: return powerOut(t, 3.0f);
        case EaseType::CubicInOut: return inOut(t, power(3.0f));
        case EaseType::QuartIn: return powerIn(t, 4.0f);
        case EaseType::QuartOut: return powerOut(t, 4.0f);
        case EaseType::QuartInOut: return inOut(t, power(4.0f));
        case EaseType::QuintIn: return powerIn(t, 5.0f);
        case EaseType::QuintOut: return powerOut(t, 5.0f);
        case EaseType::QuintInOut: return inOut(t, power(5.0f));
        case EaseType::ExpoIn: return expoIn(t);
        case EaseType::ExpoOut: return outOf(t, expoIn);
        case EaseType::ExpoInOut: return inOut(t, expoIn);
        case EaseType::CircIn: return circIn(t);
        case EaseType::CircOut: return outOf(t, circIn);
        case EaseType::CircInOut: return inOut(t, circIn);
        case EaseType::BackIn: return back(t);
        case EaseType::BackOut: return outOf(t, back);
        case EaseType::BackInOut: return inOut(t, backInOut);
        case EaseType::ElasticIn: return elastic(t);
        case EaseType::ElasticOut: return outOf(t, elastic);
        case EaseType::ElasticInOut: return inOut(t, elastic);
        case EaseType::BounceIn: return bounceIn(t);
        case EaseType::BounceOut: return bounceOut(t);
        case EaseType::BounceInOut: return inOut(t, bounceIn);
    }
    // Reached for a value outside the enumerators; progress then passes through unchanged.
    return t;
}

EaseType reversedEase(EaseType type) {
    switch (type) {
        // Playing f backwards gives 1 - f(1 - t), which is what outOf computes, so the In and Out
        // of a family are each other's reverse.
        case EaseType::SineIn: return EaseType::SineOut;
        case EaseType::SineOut: return EaseType::SineIn;
        case EaseType::QuadIn: return EaseType::QuadOut;
        case EaseType::QuadOut: return EaseType::QuadIn;
        case EaseType::CubicIn: return EaseType::CubicOut;
        case EaseType::CubicOut: return EaseType::CubicIn;
        case EaseType::QuartIn: return EaseType::QuartOut;
        case EaseType::QuartOut: return EaseType::QuartIn;
        case EaseType::QuintIn: return EaseType::QuintOut;
        case EaseType::QuintOut: return EaseType::QuintIn;
        case EaseType::ExpoIn: return EaseType::ExpoOut;
        case EaseType::ExpoOut: return EaseType::ExpoIn;
        case EaseType::CircIn: return EaseType::CircOut;
        case EaseType::CircOut: return EaseType::CircIn;
        case EaseType::BackIn: return EaseType::BackOut;
        case EaseType::BackOut: return EaseType::BackIn;
        case EaseType::ElasticIn: return EaseType::ElasticOut;
        case EaseType::ElasticOut: return EaseType::ElasticIn;
        case EaseType::BounceIn: return EaseType::BounceOut;
        case EaseType::BounceOut: return EaseType::BounceIn;
        // The InOut curves are symmetric about their middle and are their own reverse; the rate
        // curves also land here and keep their type.
        default: return type;
    }
}

bool easeTakesRate(EaseType type) {
    return type == EaseType::In || type == EaseType::Out || type == EaseType::InOut;
}

bool easeTakesPeriod(EaseType type) {
    return type == EaseType::ElasticIn || type == EaseType::ElasticOut || type == EaseType::ElasticInOut;
}

}  // namespace eng
