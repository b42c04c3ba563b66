#pragma once

namespace eng {

// The standard easing curves. Each maps progress 0..1 to eased progress with f(0) = 0 and
// f(1) = 1; Back and Elastic overshoot in between.
enum class EaseType {
    In, Out, InOut,                    // polynomial with a rate: t^rate, t^(1/rate), both halves
    SineIn, SineOut, SineInOut,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    QuintIn, QuintOut, QuintInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    CircIn, CircOut, CircInOut,
    BackIn, BackOut, BackInOut,        // overshoot 1.70158
    ElasticIn, ElasticOut, ElasticInOut,  // with a period
    BounceIn, BounceOut, BounceInOut,
};

constexpr float kDefaultElasticPeriod = 0.3f;

// The eased progress. `param` is the rate of In/Out/InOut and the period of the Elastic
// curves, and must then be positive; the other curves ignore it.
float ease(EaseType type, float t, float param = 0.0f);

// The curve that plays the same motion backwards: In and Out swap, InOut stays. For the rate
// curves the reverse keeps the type; the action reverses the rate instead.
EaseType reversedEase(EaseType type);

bool easeTakesRate(EaseType type);     // In, Out, InOut
bool easeTakesPeriod(EaseType type);   // the Elastic curves

}  // namespace eng
