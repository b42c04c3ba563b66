#pragma once

#include <vector>

#include "engine/skeleton/Curve.h"
#include "engine/skeleton/Timeline.h"

namespace eng::skel {

class Attachment;

// Keys of a mesh's vertex offsets (see MeshAttachment) for one slot; applied only while the slot
// shows that mesh.
class DeformTimeline : public Timeline {
public:
    DeformTimeline(int slotIndex, const Attachment* attachment) : m_slotIndex(slotIndex), m_attachment(attachment) {}

    void addFrame(float time, std::vector<float> offsets);  // each of the mesh's deform length
    Curve& getCurve() { return m_curve; }
    void finishFrames() { m_curve.resize(m_times.empty() ? 0 : m_times.size() - 1); }
    int getSlotIndex() const { return m_slotIndex; }
    float getDuration() const override { return m_times.empty() ? 0.0f : m_times.back(); }
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               float alpha) const override;

private:
    int m_slotIndex;
    const Attachment* m_attachment;
    std::vector<float> m_times;
    std::vector<std::vector<float>> m_frames;
    Curve m_curve;
};

}  // namespace eng::skel
