#pragma once

#include "engine/skeleton/CurveTimeline.h"

namespace eng::skel {

// Keys of a slot's tint: r, g, b, a in 0..1, absolute.
class ColorTimeline : public CurveTimeline {
public:
    explicit ColorTimeline(int slotIndex) : CurveTimeline(4), m_slotIndex(slotIndex) {}

    int getSlotIndex() const { return m_slotIndex; }
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               float alpha) const override;

private:
    int m_slotIndex;
};

}  // namespace eng::skel
