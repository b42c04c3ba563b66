/*
 * Rewrites the skeleton's list of slot pointers from the latest key at or before the time, with no
 * interpolation between keys.
 */
#include "engine/skeleton/DrawOrderTimeline.h"

#include "engine/skeleton/CurveTimeline.h"
#include "engine/skeleton/Skeleton.h"

namespace eng::skel {

void DrawOrderTimeline::addFrame(float time, std::vector<int> order) {
    m_times.push_back(time);
    m_orders.push_back(std::move(order));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float alpha) const {
    // An order cannot be mixed, so it applies whole from alpha 0.5 and not at all below.
    if (alpha < 0.5f || m_times.empty() || time < m_times.front()) return;
    const std::vector<int>& order = m_orders[keyIndexAt(m_times, time)];
    std::vector<Slot*>& drawOrder = skeleton.getDrawOrder();
    const auto& slots = skeleton.getSlots();
    // A key that is not empty needs a valid slot index for each place in the draw order.
    for (size_t i = 0; i < drawOrder.size(); ++i)
        drawOrder[i] = slots[order.empty() ? i : static_cast<size_t>(order[i])].get();
}

}  // namespace eng::skel
