#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/EventData.h"
#include "engine/skeleton/Timeline.h"

namespace eng::skel {

class Skeleton;

// A named set of timelines with a duration (the last key's time, at least).
class Animation {
public:
    Animation(std::string name, float duration) : m_name(std::move(name)), m_duration(duration) {}

    const std::string& getName() const { return m_name; }
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }
    const std::vector<std::unique_ptr<Timeline>>& getTimelines() const { return m_timelines; }
    void addTimeline(std::unique_ptr<Timeline> timeline) { m_timelines.push_back(std::move(timeline)); }

    // Poses the skeleton at `time` (wrapped into the duration when looping, else held at its
    // ends) over the current pose by alpha; events between lastTime and time go to `events`.
    void apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<Event>* events,
               float alpha) const;
    float localTime(float time, bool loop) const;  // `time` inside the animation

private:
    std::string m_name;
    float m_duration;
    std::vector<std::unique_ptr<Timeline>> m_timelines;
};

}  // namespace eng::skel
