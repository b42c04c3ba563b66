#include "engine/skeleton/EventTimeline.h"

namespace eng::skel {

void EventTimeline::addFrame(Event event) { m_events.push_back(std::move(event)); }

void EventTimeline::fire(float after, float upTo, std::vector<Event>& events) const {
    for (const Event& event : m_events) {
        if (event.time > after && event.time <= upTo) events.push_back(event);
    }
}

void EventTimeline::apply(Skeleton&, float lastTime, float time, std::vector<Event>* events, float) const {
    if (!events) return;
    if (lastTime > time) {
        // Looped: the rest of the previous round, then the start of this one.
        fire(lastTime, 1e30f, *events);
        lastTime = -1.0f;
    }
    fire(lastTime, time, *events);
}

}  // namespace eng::skel
