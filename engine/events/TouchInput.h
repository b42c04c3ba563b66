#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/events/EventTouch.h"

namespace eng {

class Touch;

// Turns the host's finger reports into touch events: keeps one Touch per finger id from press to
// lift and dispatches EventTouch through the director's dispatcher. The host and the tests drive
// touches through here, so both take the same path. Locations are design points.
class TouchInput {
public:
    struct Point {
        int id;
        Vec2 location;
    };

    // Each call dispatches one event with the fingers it names. A press of a finger that is
    // already down, or a move or lift of one that is not, is left out with one log line.
    void handleTouchesBegin(const std::vector<Point>& points);
    void handleTouchesMove(const std::vector<Point>& points);
    void handleTouchesEnd(const std::vector<Point>& points);
    void handleTouchesCancel(const std::vector<Point>& points);
    void cancelAllTouches();  // every finger still down is cancelled where it is (focus lost)

    // One finger at a time: the mouse, and most tests.
    void handleTouchBegin(int id, const Vec2& location) { handleTouchesBegin({{id, location}}); }
    void handleTouchMove(int id, const Vec2& location) { handleTouchesMove({{id, location}}); }
    void handleTouchEnd(int id, const Vec2& location) { handleTouchesEnd({{id, location}}); }
    void handleTouchCancel(int id, const Vec2& location) { handleTouchesCancel({{id, location}}); }

    bool isTouchDown(int id) const { return m_touches.count(id) != 0; }
    size_t getTouchCount() const { return m_touches.size(); }

private:
    std::vector<Touch*> moveDownTouches(const std::vector<Point>& points, const char* op);
    void lift(const std::vector<Point>& points, EventTouch::EventCode code, const char* op);
    static void dispatch(EventTouch::EventCode code, std::vector<Touch*> touches);

    std::map<int, RefPtr<Touch>> m_touches;
};

}  // namespace eng
