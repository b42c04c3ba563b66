/*
 * Maps tween progress to eased progress, either through a table of standard curves or by solving a
 * custom Bezier curve. tweenEase picks the way by type and returns t unchanged when the type or
 * the number of control values does not fit.
 */
#include "engine/timeline/TweenEasing.h"

#include "engine/actions/Easing.h"

namespace eng {

namespace {

// The table's types 1 to 27, in order.
constexpr EaseType kTweenTypes[] = {
    EaseType::SineIn,    EaseType::SineOut,   EaseType::SineInOut,  EaseType::QuadIn,     EaseType::QuadOut,
    EaseType::QuadInOut, EaseType::CubicIn,   EaseType::CubicOut,   EaseType::CubicInOut, EaseType::QuartIn,
    EaseType::QuartOut,  EaseType::QuartInOut, EaseType::QuintIn,   EaseType::QuintOut,   EaseType::QuintInOut,
    EaseType::ExpoIn,    EaseType::ExpoOut,   EaseType::ExpoInOut,  EaseType::CircIn,     EaseType::CircOut,
    EaseType::CircInOut, EaseType::ElasticIn, EaseType::BackOut,    EaseType::BackInOut,  EaseType::BounceIn,
    EaseType::BounceOut, EaseType::BounceInOut,
};
constexpr int kTweenTypeCount = static_cast<int>(sizeof kTweenTypes / sizeof kTweenTypes[0]);

// Cubic Bernstein form for one coordinate: s = 0 gives p0 and s = 1 gives p3.
float bezier(float p0, float p1, float p2, float p3, float s) {
    float u = 1.0f - s;
    return u * u * u * p0 + 3.0f * u * u * s * p1 + 3.0f * u * s * s * p2 + s * s * s * p3;
}

// y of the curve where its x is t; x rises monotonically for control points inside 0..1, so
// bisection on the curve parameter finds it.
float bezierEase(const float (&x)[4], const float (&y)[4], float t) {
    float low = 0.0f, high = 1.0f, s = t;
    // Each pass halves the interval around the wanted x, so 40 passes take it below what float can
    // resolve near 1. This needs x to rise along the curve, or several s could match.
    for (int i = 0; i < 40; ++i) {
        s = (low + high) * 0.5f;
        if (bezier(x[0], x[1], x[2], x[3], s) < t) {
            low = s;
        } else {
            high = s;
        }
    }
    return bezier(y[0], y[1], y[2], y[3], s);
}

}  // namespace

float tweenEase(int tweenType, float t, const std::vector<float>& points) {
    if (tweenType == kTweenCustom) {
        if (points.size() == 4) {
            // Four values hold only the inner points; the ends are fixed at (0, 0) and (1, 1).
            return bezierEase({0.0f, points[0], points[2], 1.0f}, {0.0f, points[1], points[3], 1.0f}, t);
        }
        // Eight values also set the end points, so the result need not start at 0 or end at 1.
        if (points.size() == 8) {
            return bezierEase({points[0], points[2], points[4], points[6]}, {points[1], points[3], points[5], points[7]},
                              t);
        }
        return t;
    }
    if (tweenType < 1 || tweenType > kTweenTypeCount) return t;
    // Types count from 1 and the table from 0: type 4 reads entry 3, QuadIn.
    EaseType type = kTweenTypes[tweenType - 1];
    return ease(type, t, easeTakesPeriod(type) ? kDefaultElasticPeriod : 0.0f);
}

}  // namespace eng
