/*
 * Creates multi-finger listeners with all four callbacks empty, to be filled in before
 * registration.
 */
#include "engine/events/EventListenerTouchAllAtOnce.h"

#include <new>

#include "engine/base/Log.h"

namespace eng {

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new (std::nothrow) EventListenerTouchAllAtOnce();
    if (listener) listener->autorelease();
    return listener;
}

EventListenerTouchAllAtOnce::EventListenerTouchAllAtOnce()
    : EventListener(Type::TouchAllAtOnce, std::string()) {}

bool EventListenerTouchAllAtOnce::checkAvailable() const {
    // One callback is enough, so a listener may follow a single phase, for example only
    // onTouchesEnded, and still be accepted.
    if (onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled) return true;
    engineLog("EventListenerTouchAllAtOnce", "no callback is set");
    return false;
}

}  // namespace eng
