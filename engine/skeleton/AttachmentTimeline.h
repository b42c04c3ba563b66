#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/Timeline.h"

namespace eng::skel {

// Keys that switch the attachment a slot shows, by name ("" shows nothing).
class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(int slotIndex) : m_slotIndex(slotIndex) {}

    void addFrame(float time, std::string attachmentName);
    int getSlotIndex() const { return m_slotIndex; }
    float getDuration() const override { return m_times.empty() ? 0.0f : m_times.back(); }
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               float alpha) const override;

private:
    int m_slotIndex;
    std::vector<float> m_times;
    std::vector<std::string> m_names;
};

}  // namespace eng::skel
