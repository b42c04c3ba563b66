#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

namespace eng::skel {

// One posable instance of a SkeletonData (which must outlive it): bones, slots, the draw order,
// the skin in use and a tint.
class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);

    const SkeletonData& getData() const { return m_data; }
    const std::vector<std::unique_ptr<Bone>>& getBones() const { return m_bones; }
    const std::vector<std::unique_ptr<Slot>>& getSlots() const { return m_slots; }
    std::vector<Slot*>& getDrawOrder() { return m_drawOrder; }
    const std::vector<Slot*>& getDrawOrder() const { return m_drawOrder; }
    Bone* getRootBone() const { return m_bones.empty() ? nullptr : m_bones.front().get(); }
    Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name) const;

    void updateWorldTransform();
    void setToSetupPose();        // bones and slots
    void setBonesToSetupPose();
    void setSlotsToSetupPose();   // colours, setup attachments and the setup draw order

    // Skins: attachments are looked up in the skin in use, then in the default skin.
    bool setSkin(const std::string& name);  // false (skin unchanged) when the skeleton has no such skin
    Skin* getSkin() const { return m_skin; }
    Attachment* getAttachment(int slotIndex, const std::string& name) const;
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);  // "" clears

    // The box around every attachment's vertices, in skeleton space; empty at 0 when none shows.
    Rect getBounds() const;

    Color4F color;

private:
    const SkeletonData& m_data;
    std::vector<std::unique_ptr<Bone>> m_bones;
    std::vector<std::unique_ptr<Slot>> m_slots;
    std::vector<Slot*> m_drawOrder;
    Skin* m_skin = nullptr;
};

}  // namespace eng::skel
