/*
 * Builds a named event, moving the name in and borrowing the pointer.
 */
#include "engine/events/EventCustom.h"

#include <utility>

namespace eng {

EventCustom::EventCustom(std::string eventName, void* userData)
    : Event(Type::Custom), m_eventName(std::move(eventName)), m_userData(userData) {}

}  // namespace eng
