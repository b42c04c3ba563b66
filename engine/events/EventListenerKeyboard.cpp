/*
 * Creates keyboard listeners with no callbacks; the caller sets one or both before registering,
 * and checkAvailable() tests for that.
 */
#include "engine/events/EventListenerKeyboard.h"

#include <new>

#include "engine/base/Log.h"

namespace eng {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new (std::nothrow) EventListenerKeyboard();
    // The nothrow allocation can give null, which is returned as it is.
    if (listener) listener->autorelease();
    return listener;
}

EventListenerKeyboard::EventListenerKeyboard() : EventListener(Type::Keyboard, std::string()) {}

bool EventListenerKeyboard::checkAvailable() const {
    if (onKeyPressed || onKeyReleased) return true;
    engineLog("EventListenerKeyboard", "no callback is set");
    return false;
}

}  // namespace eng
