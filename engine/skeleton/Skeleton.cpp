/*
 * Builds bones and slots from the shared data and keeps the pose that timelines change. Slots, the
 * draw order and child bones point into the lists owned here, which are filled once by the
 * constructor. After local poses change, updateWorldTransform() has to run before vertices or
 * bounds are computed. Attachment lookups go through the skin, so changing it sets the slots up
 * again.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>

namespace eng::skel {

Skeleton::Skeleton(const SkeletonData& data) : m_data(data) {
    for (const BoneData& boneData : data.bones) {
        // Works because a parent precedes its children in the data, so it has already been
        // created.
        Bone* parent = boneData.parent < 0 ? nullptr : m_bones[static_cast<size_t>(boneData.parent)].get();
        m_bones.push_back(std::make_unique<Bone>(boneData, parent));
    }
    for (const SlotData& slotData : data.slots)
        m_slots.push_back(std::make_unique<Slot>(slotData, *m_bones[static_cast<size_t>(slotData.bone)]));
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) const {
    int index = m_data.findBoneIndex(name);
    return index < 0 ? nullptr : m_bones[static_cast<size_t>(index)].get();
}

Slot* Skeleton::findSlot(const std::string& name) const {
    int index = m_data.findSlotIndex(name);
    return index < 0 ? nullptr : m_slots[static_cast<size_t>(index)].get();
}

void Skeleton::updateWorldTransform() {
    // List order puts parents first, so each bone reads a parent transform that is already
    // updated.
    for (auto& bone : m_bones) bone->updateWorldTransform();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (auto& bone : m_bones) bone->setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    // The setup draw order is simply slot order, so the list is rebuilt from scratch.
    m_drawOrder.clear();
    for (auto& slot : m_slots) {
        m_drawOrder.push_back(slot.get());
        slot->color = slot->getData().color;
        const std::string& name = slot->getData().attachmentName;
        // The name is resolved through the skin in use; if no skin has it, the slot gets null and
        // shows nothing.
        slot->setAttachment(name.empty() ? nullptr : getAttachment(slot->getData().index, name));
    }
}

bool Skeleton::setSkin(const std::string& name) {
    Skin* skin = m_data.findSkin(name);
    if (!skin) return false;
    m_skin = skin;
    // Slots still point at the old skin's attachments, so they are looked up again. This also
    // drops animated colours, the current draw order and attachments chosen by setAttachment().
    setSlotsToSetupPose();
    return true;
}

Attachment* Skeleton::getAttachment(int slotIndex, const std::string& name) const {
    if (m_skin) {
        // A skin may cover just some of the attachments; a miss falls through to the default skin.
        if (Attachment* attachment = m_skin->getAttachment(slotIndex, name)) return attachment;
    }
    return m_data.defaultSkin ? m_data.defaultSkin->getAttachment(slotIndex, name) : nullptr;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    Slot* slot = findSlot(slotName);
    if (!slot) return false;
    if (attachmentName.empty()) {
        slot->setAttachment(nullptr);
        return true;
    }
    Attachment* attachment = getAttachment(slot->getData().index, attachmentName);
    // An unknown attachment leaves the slot showing what it had.
    if (!attachment) return false;
    slot->setAttachment(attachment);
    return true;
}

Rect Skeleton::getBounds() const {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    std::vector<float> world;
    for (const Slot* slot : m_drawOrder) {
        const Attachment* attachment = slot->getAttachment();
        if (!attachment) continue;
        world.resize(attachment->getVertexCount() * 2);
        attachment->computeWorldVertices(*this, *slot, world.data());
        for (size_t i = 0; i + 1 < world.size(); i += 2) {
            // The first vertex starts the box. Starting from 0 would pull in the origin: x values
            // 5 to 9 would give a width of 9 instead of 4.
            if (!any) {
                minX = maxX = world[i];
                minY = maxY = world[i + 1];
                any = true;
            }
            minX = std::min(minX, world[i]);
            maxX = std::max(maxX, world[i]);
            minY = std::min(minY, world[i + 1]);
            maxY = std::max(maxY, world[i + 1]);
        }
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace eng::skel
