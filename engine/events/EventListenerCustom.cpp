/*
 * Builds listeners for one named event; the name goes to the base class, while the callback stays
 * in a public field.
 */
#include "engine/events/EventListenerCustom.h"

#include <new>
#include <utility>

#include "engine/base/Log.h"

namespace eng {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, CustomCallback callback) {
    if (eventName.empty() || !callback) {
        engineLog("EventListenerCustom", "an event name and a callback are needed");
        return nullptr;
    }
    auto* listener = new (std::nothrow) EventListenerCustom(eventName, std::move(callback));
    if (listener) listener->autorelease();
    return listener;
}

EventListenerCustom::EventListenerCustom(const std::string& eventName, CustomCallback callback)
    : EventListener(Type::Custom, eventName), onEvent(std::move(callback)) {}

bool EventListenerCustom::checkAvailable() const {
    // Tested again although create() refuses an empty callback, because onEvent is public and can
    // be cleared before registration.
    if (onEvent) return true;
    engineLog("EventListenerCustom", "the callback is not set");
    return false;
}

}  // namespace eng
