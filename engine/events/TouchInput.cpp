/*
 * Turns finger reports into touch events, with m_touches holding the fingers that are down. A
 * press adds an entry, a move updates it, and a lift or cancel updates it and then removes it. The
 * touches accepted from one report go out together in one event.
 */
#include "engine/events/TouchInput.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

namespace eng {

void TouchInput::handleTouchesBegin(const std::vector<Point>& points) {
    std::vector<Touch*> began;
    for (const Point& point : points) {
        // Also catches an id named twice in one report, since the first mention is already in the
        // map.
        if (isTouchDown(point.id)) {
            engineLog("handleTouchesBegin", "touch " + std::to_string(point.id) + " is already down");
            continue;
        }
        Touch* touch = Touch::create(point.id, point.location);
        if (!touch) continue;
        m_touches.emplace(point.id, touch);
        began.push_back(touch);
    }
    dispatch(EventTouch::EventCode::Began, std::move(began));
}

void TouchInput::handleTouchesMove(const std::vector<Point>& points) {
    dispatch(EventTouch::EventCode::Moved, moveDownTouches(points, "handleTouchesMove"));
}

void TouchInput::handleTouchesEnd(const std::vector<Point>& points) {
    lift(points, EventTouch::EventCode::Ended, "handleTouchesEnd");
}

void TouchInput::handleTouchesCancel(const std::vector<Point>& points) {
    lift(points, EventTouch::EventCode::Cancelled, "handleTouchesCancel");
}

// Copies the points before cancelling, because lift() erases from the map walked here. Each finger
// is moved to where it already is, so its delta becomes zero.
void TouchInput::cancelAllTouches() {
    std::vector<Point> points;
    for (const auto& entry : m_touches) points.push_back({entry.first, entry.second->getLocation()});
    handleTouchesCancel(points);
}

std::vector<Touch*> TouchInput::moveDownTouches(const std::vector<Point>& points, const char* op) {
    std::vector<Touch*> moved;
    for (const Point& point : points) {
        auto found = m_touches.find(point.id);
        if (found == m_touches.end()) {
            engineLog(op, "touch " + std::to_string(point.id) + " is not down");
            continue;
        }
        found->second->moveTo(point.location);
        moved.push_back(found->second.get());
    }
    return moved;
}

void TouchInput::lift(const std::vector<Point>& points, EventTouch::EventCode code, const char* op) {
    // Updates the location first, so the final event carries the place where the finger lifted.
    std::vector<Touch*> lifted = moveDownTouches(points, op);
    // Forgotten before the dispatch, so a listener may press the same id again; the dispatch
    // keeps the touches alive while it runs.
    std::vector<RefPtr<Touch>> keep(lifted.begin(), lifted.end());
    for (Touch* touch : lifted) m_touches.erase(touch->getId());
    dispatch(code, std::move(lifted));
}

void TouchInput::dispatch(EventTouch::EventCode code, std::vector<Touch*> touches) {
    // When every finger of a report was left out, listeners hear nothing.
    if (touches.empty()) return;
    // The event lives on the stack, so it is valid only until dispatchEvent() returns.
    EventTouch event(code, std::move(touches));
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace eng
