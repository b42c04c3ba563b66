/*
 * Keeps switch times and attachment names in step by index and shows the current key's attachment.
 */
#include "engine/skeleton/AttachmentTimeline.h"

#include "engine/skeleton/CurveTimeline.h"
#include "engine/skeleton/Skeleton.h"

namespace eng::skel {

void AttachmentTimeline::addFrame(float time, std::string attachmentName) {
    m_times.push_back(time);
    m_names.push_back(std::move(attachmentName));
}

void AttachmentTimeline::apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float alpha) const {
    // A switch cannot be blended, so it happens from alpha 0.5 on; before the first key the slot
    // stays as it is.
    if (alpha < 0.5f || m_times.empty() || time < m_times.front()) return;
    const std::string& name = m_names[keyIndexAt(m_times, time)];
    Slot& slot = *skeleton.getSlots()[static_cast<size_t>(m_slotIndex)];
    slot.setAttachment(name.empty() ? nullptr : skeleton.getAttachment(m_slotIndex, name));
}

}  // namespace eng::skel
