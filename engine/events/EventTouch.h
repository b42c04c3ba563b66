#pragma once

#include <vector>

#include "engine/events/Event.h"

namespace eng {

class Touch;

// A phase of one or more fingers: those that went down, moved, lifted or were cancelled together.
class EventTouch : public Event {
public:
    enum class EventCode { Began, Moved, Ended, Cancelled };

    EventTouch(EventCode code, std::vector<Touch*> touches);  // touches not retained

    EventCode getEventCode() const { return m_code; }
    const std::vector<Touch*>& getTouches() const { return m_touches; }

private:
    EventCode m_code;
    std::vector<Touch*> m_touches;
};

}  // namespace eng
