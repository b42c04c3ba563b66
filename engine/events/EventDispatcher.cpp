#include "engine/events/EventDispatcher.h"

namespace eng {

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::pauseEventListenersForTarget(Node*, bool) {}
void EventDispatcher::resumeEventListenersForTarget(Node*, bool) {}
void EventDispatcher::removeEventListenersForTarget(Node*, bool) {}

}  // namespace eng
