/*
 * Keeps key times in one list and their values in another, flat one, and interpolates between the
 * two keys around a time. finishFrames() belongs after the last addFrame() and before any curve is
 * set, since it resets the segments.
 */
#include "engine/skeleton/CurveTimeline.h"

#include <algorithm>

namespace eng::skel {

size_t keyIndexAt(const std::vector<float>& times, float time) {
    // Of keys with equal times the last one wins: times 0, 1, 1, 2 at time 1 give index 2.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

void CurveTimeline::addFrame(float time, const float* values) {
    m_times.push_back(time);
    m_values.insert(m_values.end(), values, values + m_valuesPerFrame);
}

bool CurveTimeline::valuesAt(float time, float* out) const {
    if (m_times.empty() || time < m_times.front()) return false;
    const size_t key = keyIndexAt(m_times, time);
    const float* from = &m_values[key * m_valuesPerFrame];
    // From the last key on there is no segment to ease through, so its values hold.
    if (key + 1 >= m_times.size()) {
        std::copy(from, from + m_valuesPerFrame, out);
        return true;
    }
    const float* to = from + m_valuesPerFrame;
    const float span = m_times[key + 1] - m_times[key];
    const float percent = span > 0.0f ? std::min(1.0f, (time - m_times[key]) / span) : 1.0f;
    const float eased = m_curve.apply(key, percent);
    for (size_t i = 0; i < m_valuesPerFrame; ++i) out[i] = from[i] + (to[i] - from[i]) * eased;
    return true;
}

}  // namespace eng::skel
