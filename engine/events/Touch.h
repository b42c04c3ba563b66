#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace eng {

// One finger on the screen, identified by the id the host gave it. Locations are design points
// (world space of the running scene). The object lives from the finger's press to its lift, so
// listeners can compare touches by pointer; retain it, or clone() it, to keep it longer.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);  // autoreleased; start = previous = location

    int getId() const { return m_id; }
    const Vec2& getLocation() const { return m_location; }
    const Vec2& getPreviousLocation() const { return m_previousLocation; }  // before the last move
    const Vec2& getStartLocation() const { return m_startLocation; }        // where the finger went down
    Vec2 getDelta() const { return m_location - m_previousLocation; }       // the last move

    void moveTo(const Vec2& location);  // the current location becomes the previous one
    Touch* clone() const;               // autoreleased copy with the same id and locations

private:
    Touch(int id, const Vec2& location);

    int m_id;
    Vec2 m_location;
    Vec2 m_previousLocation;
    Vec2 m_startLocation;
};

}  // namespace eng
