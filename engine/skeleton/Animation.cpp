/*
 * Turns a playback time into a time inside the animation and hands the same two local times to
 * each timeline in turn.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

namespace eng::skel {

float Animation::localTime(float time, bool loop) const {
    if (m_duration <= 0.0f) return 0.0f;
    if (loop) {
        float wrapped = std::fmod(time, m_duration);
        // std::fmod keeps the sign of time: with a duration of 2, -0.5 stays -0.5 and is lifted to
        // 1.5.
        return wrapped < 0.0f ? wrapped + m_duration : wrapped;
    }
    return std::clamp(time, 0.0f, m_duration);
}

void Animation::apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<Event>* events,
                      float alpha) const {
    const float now = localTime(time, loop);
    const float before = lastTime < 0.0f ? -1.0f : localTime(lastTime, loop);
    for (const auto& timeline : m_timelines) timeline->apply(skeleton, before, now, events, alpha);
}

}  // namespace eng::skel
