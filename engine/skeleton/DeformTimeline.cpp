/*
 * Blends a slot's vertex offsets towards the interpolated key offsets, and does nothing while the
 * slot shows another attachment. As with other curve keys, finishFrames() has to run before
 * segments are set.
 */
#include "engine/skeleton/DeformTimeline.h"

#include <algorithm>

#include "engine/skeleton/CurveTimeline.h"
#include "engine/skeleton/Skeleton.h"

namespace eng::skel {

void DeformTimeline::addFrame(float time, std::vector<float> offsets) {
    m_times.push_back(time);
    m_frames.push_back(std::move(offsets));
}

void DeformTimeline::apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float alpha) const {
    Slot& slot = *skeleton.getSlots()[static_cast<size_t>(m_slotIndex)];
    if (m_times.empty() || time < m_times.front() || slot.getAttachment() != m_attachment) return;
    const size_t key = keyIndexAt(m_times, time);
    const std::vector<float>& from = m_frames[key];
    // The last key is its own target, so its offsets hold.
    const std::vector<float>& to = key + 1 < m_frames.size() ? m_frames[key + 1] : from;
    float eased = 0.0f;
    if (key + 1 < m_times.size()) {
        const float span = m_times[key + 1] - m_times[key];
        eased = m_curve.apply(key, span > 0.0f ? std::min(1.0f, (time - m_times[key]) / span) : 1.0f);
    }
    // Offsets of another length cannot be blended, so they restart at zero, the undeformed mesh: a
    // target of 10 at alpha 0.5 then gives 5.
    if (slot.deform.size() != from.size()) slot.deform.assign(from.size(), 0.0f);
    for (size_t i = 0; i < from.size(); ++i) {
        const float target = from[i] + (to[i] - from[i]) * eased;
        slot.deform[i] += (target - slot.deform[i]) * alpha;
    }
}

}  // namespace eng::skel
