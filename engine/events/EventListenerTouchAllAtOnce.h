#pragma once

#include <functional>
#include <vector>

#include "engine/events/EventListener.h"

namespace eng {

class Event;
class Touch;

// Given every finger of a touch phase at once (pinch and other multi-finger gestures), after the
// one-by-one listeners: fingers a swallowing one-by-one listener claimed are left out.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    using TouchesCallback = std::function<void(const std::vector<Touch*>&, Event*)>;

    static EventListenerTouchAllAtOnce* create();  // autoreleased

    bool checkAvailable() const override;  // needs at least one callback

    TouchesCallback onTouchesBegan;
    TouchesCallback onTouchesMoved;
    TouchesCallback onTouchesEnded;
    TouchesCallback onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce();
};

}  // namespace eng
