/*
 * Builds the event for one touch phase.
 */
#include "engine/events/EventTouch.h"

#include <utility>

namespace eng {

// By value, then moved: a temporary list is never copied.
EventTouch::EventTouch(EventCode code, std::vector<Touch*> touches)
    : Event(Type::Touch), m_code(code), m_touches(std::move(touches)) {}

}  // namespace eng
