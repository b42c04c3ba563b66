/*
 * Takes the listener name by value and moves it into place.
 */
#include "engine/events/EventListener.h"

#include <utility>

namespace eng {

EventListener::EventListener(Type type, std::string listenerName)
    : m_type(type), m_listenerName(std::move(listenerName)) {}

}  // namespace eng
