#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/skeleton/SlotData.h"

namespace eng::skel {

class Attachment;
class Bone;

// A slot of a skeleton instance: its tint, the attachment it shows now and that attachment's
// deform (mesh vertex offsets), which is cleared whenever the attachment changes.
class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : color(data.color), m_data(data), m_bone(bone) {}

    const SlotData& getData() const { return m_data; }
    Bone& getBone() const { return m_bone; }
    Attachment* getAttachment() const { return m_attachment; }
    void setAttachment(Attachment* attachment);

    Color4F color;
    std::vector<float> deform;

private:
    const SlotData& m_data;
    Bone& m_bone;
    Attachment* m_attachment = nullptr;
};

}  // namespace eng::skel
