#pragma once

#include <vector>

#include "engine/skeleton/EventData.h"

namespace eng::skel {

class Skeleton;

// One keyed property of an animation. apply() poses the skeleton for `time` (seconds within the
// animation) blended over the current pose by `alpha` (1 = the keyed value; discrete keys such
// as attachments take effect at alpha 0.5 and above). Events keyed after lastTime and up to time
// are appended to `events` (when given); lastTime > time means the animation looped in between.
class Timeline {
public:
    virtual ~Timeline() = default;
    virtual void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
                       float alpha) const = 0;
    virtual float getDuration() const = 0;  // the time of the last key
};

}  // namespace eng::skel
