#pragma once

#include <cstddef>
#include <vector>

#include "engine/skeleton/Curve.h"
#include "engine/skeleton/Timeline.h"

namespace eng::skel {

// Keys of a fixed number of values each, eased from key to key by a Curve.
class CurveTimeline : public Timeline {
public:
    void addFrame(float time, const float* values);  // keys come in rising time
    Curve& getCurve() { return m_curve; }             // resized by finishFrames()
    void finishFrames() { m_curve.resize(m_times.empty() ? 0 : m_times.size() - 1); }
    size_t getFrameCount() const { return m_times.size(); }
    float getDuration() const override { return m_times.empty() ? 0.0f : m_times.back(); }

protected:
    explicit CurveTimeline(size_t valuesPerFrame) : m_valuesPerFrame(valuesPerFrame) {}
    // The interpolated values at `time` into out; false before the first key.
    bool valuesAt(float time, float* out) const;

private:
    size_t m_valuesPerFrame;
    std::vector<float> m_times;
    std::vector<float> m_values;
    Curve m_curve;
};

// Finds the key segment for `time` in rising `times`: the index of the last key at or before it.
size_t keyIndexAt(const std::vector<float>& times, float time);

}  // namespace eng::skel
