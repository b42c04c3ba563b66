/*
 * Moves a slot's colour towards the interpolated key values by alpha, starting from whatever
 * colour the slot has; before the first key it stays untouched.
 */
#include "engine/skeleton/ColorTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace eng::skel {

void ColorTimeline::apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float alpha) const {
    float v[4];
    if (!valuesAt(time, v)) return;
    Color4F& color = skeleton.getSlots()[static_cast<size_t>(m_slotIndex)]->color;
    color.r += (v[0] - color.r) * alpha;
    color.g += (v[1] - color.g) * alpha;
    color.b += (v[2] - color.b) * alpha;
    color.a += (v[3] - color.a) * alpha;
}

}  // namespace eng::skel
