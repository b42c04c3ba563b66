#pragma once

#include <vector>

#include "engine/skeleton/Timeline.h"

namespace eng::skel {

// Keys of the whole draw order: slot indices back to front, or empty for the setup order.
class DrawOrderTimeline : public Timeline {
public:
    void addFrame(float time, std::vector<int> order);
    float getDuration() const override { return m_times.empty() ? 0.0f : m_times.back(); }
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               float alpha) const override;

private:
    std::vector<float> m_times;
    std::vector<std::vector<int>> m_orders;
};

}  // namespace eng::skel
