/*
 * Turns the host's touch batches and keys into the engine's own events. A batch is copied point by
 * point and goes to the touch input by its phase.
 */
#include "host/EngineInput.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace host {

void EngineInput::sendTouches(TouchPhase phase, const std::vector<TouchPoint>& touches) {
    std::vector<eng::TouchInput::Point> points;
    points.reserve(touches.size());
    for (const TouchPoint& touch : touches) points.push_back({touch.id, touch.point});
    switch (phase) {
        case TouchPhase::Began: m_touches.handleTouchesBegin(points); break;
        case TouchPhase::Moved: m_touches.handleTouchesMove(points); break;
        case TouchPhase::Ended: m_touches.handleTouchesEnd(points); break;
        case TouchPhase::Cancelled: m_touches.handleTouchesCancel(points); break;
    }
}

void EngineInput::sendKey(eng::EventKeyboard::KeyCode key) {
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    // Both events live on the stack, so a listener must not keep a pointer to them after the
    // dispatch.
    eng::EventKeyboard press(key, true);
    dispatcher->dispatchEvent(&press);
    eng::EventKeyboard release(key, false);
    dispatcher->dispatchEvent(&release);
}

}  // namespace host
