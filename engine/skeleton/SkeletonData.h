#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/EventData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/SlotData.h"

namespace eng::skel {

// Everything read from one skeleton file: bones (parents first), slots in setup draw order,
// skins, events and animations. Shared read-only by every Skeleton made from it.
class SkeletonData {
public:
    std::string name;
    float width = 0.0f, height = 0.0f;  // of the setup pose, as the file states
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    Skin* defaultSkin = nullptr;
    std::vector<EventData> events;
    std::vector<std::unique_ptr<Animation>> animations;

    // Lookups by name; null or -1 when missing.
    int findBoneIndex(const std::string& boneName) const;
    int findSlotIndex(const std::string& slotName) const;
    Skin* findSkin(const std::string& skinName) const;
    const EventData* findEvent(const std::string& eventName) const;
    Animation* findAnimation(const std::string& animationName) const;
};

}  // namespace eng::skel
