/*
 * Turns the fraction of time passed between two keys into the fraction of the value change.
 * setBezier() samples the curve once, so that apply() only has to interpolate between stored
 * points. resize() comes first, because the setters ignore a segment that does not exist.
 */
#include "engine/skeleton/Curve.h"

namespace eng::skel {

// Also resets existing segments to linear, so curves set earlier are lost.
void Curve::resize(size_t segments) { m_segments.assign(segments, Segment()); }

void Curve::setStepped(size_t segment) {
    if (segment < m_segments.size()) m_segments[segment].kind = Kind::Stepped;
}

void Curve::setBezier(size_t segment, float cx1, float cy1, float cx2, float cy2) {
    if (segment >= m_segments.size()) return;
    Segment& s = m_segments[segment];
    s.kind = Kind::Bezier;
    for (size_t i = 0; i < kSamples; ++i) {
        // t runs from 1/16 to 1; the start (0, 0) is not stored, and apply() supplies it as prevX
        // and prevY.
        const float t = static_cast<float>(i + 1) / kSamples, u = 1.0f - t;
        // Cubic Bézier with end points (0, 0) and (1, 1).
        const float w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        s.samples[i * 2] = w1 * cx1 + w2 * cx2 + w3;
        s.samples[i * 2 + 1] = w1 * cy1 + w2 * cy2 + w3;
    }
}

float Curve::apply(size_t segment, float percent) const {
    if (segment >= m_segments.size()) return percent;
    const Segment& s = m_segments[segment];
    if (s.kind == Kind::Linear) return percent;
    if (s.kind == Kind::Stepped) return 0.0f;
    float prevX = 0.0f, prevY = 0.0f;
    for (size_t i = 0; i < kSamples; ++i) {
        const float x = s.samples[i * 2], y = s.samples[i * 2 + 1];
        if (x >= percent) {
            const float span = x - prevX;
            // A piece without width would divide by zero, so its end value is taken.
            return span <= 0.0f ? y : prevY + (y - prevY) * (percent - prevX) / span;
        }
        prevX = x;
        prevY = y;
    }
    return 1.0f;
}

}  // namespace eng::skel
