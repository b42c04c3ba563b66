/*
 * Copies the events whose keys were passed since the last update into the caller's list, whatever
 * the alpha; a lastTime above time means the animation looped.
 */
#pragma once

#include <vector>

#include "engine/skeleton/Timeline.h"

namespace eng::skel {

// Keys that fire events.
class EventTimeline : public Timeline {
public:
    void addFrame(Event event);  // in rising time
    const std::vector<Event>& getEvents() const { return m_events; }
    float getDuration() const override { return m_events.empty() ? 0.0f : m_events.back().time; }
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               float alpha) const override;

private:
    // Excludes `after` but includes `upTo`, so updates that meet at a key fire it once.
    void fire(float after, float upTo, std::vector<Event>& events) const;
    std::vector<Event> m_events;
};

}  // namespace eng::skel
