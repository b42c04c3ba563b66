/*
 * Finds the parts of a loaded skeleton by name. The lookups share one linear search and turn its
 * index, or -1, into what the caller needs.
 */
#include "engine/skeleton/SkeletonData.h"

namespace eng::skel {

namespace {

// Gives the first match in list order. nameOf hides whether the list holds values or unique_ptrs,
// and returns a reference so that no name is copied while searching.
template <typename List, typename NameOf>
int indexByName(const List& list, const std::string& name, NameOf nameOf) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (nameOf(list[i]) == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// Sees only the bones added so far; SkeletonJson relies on this to refuse a parent that comes
// later.
int SkeletonData::findBoneIndex(const std::string& boneName) const {
    return indexByName(bones, boneName, [](const BoneData& b) -> const std::string& { return b.name; });
}

int SkeletonData::findSlotIndex(const std::string& slotName) const {
    return indexByName(slots, slotName, [](const SlotData& s) -> const std::string& { return s.name; });
}

Skin* SkeletonData::findSkin(const std::string& skinName) const {
    int i = indexByName(skins, skinName, [](const auto& s) -> const std::string& { return s->getName(); });
    return i < 0 ? nullptr : skins[static_cast<size_t>(i)].get();
}

const EventData* SkeletonData::findEvent(const std::string& eventName) const {
    int i = indexByName(events, eventName, [](const EventData& e) -> const std::string& { return e.name; });
    // Points into the vector, so adding events afterwards can invalidate it.
    return i < 0 ? nullptr : &events[static_cast<size_t>(i)];
}

Animation* SkeletonData::findAnimation(const std::string& animationName) const {
    int i = indexByName(animations, animationName, [](const auto& a) -> const std::string& { return a->getName(); });
    return i < 0 ? nullptr : animations[static_cast<size_t>(i)].get();
}

}  // namespace eng::skel
