/*
 * Creates, moves and copies the record of one finger.
 */
#include "engine/events/Touch.h"

#include <new>

namespace eng {

Touch* Touch::create(int id, const Vec2& location) {
    Touch* touch = new (std::nothrow) Touch(id, location);
    if (touch) touch->autorelease();
    return touch;
}

Touch::Touch(int id, const Vec2& location)
    : m_id(id), m_location(location), m_previousLocation(location), m_startLocation(location) {}

void Touch::moveTo(const Vec2& location) {
    // Must come before the overwrite: moving from (2,0) to (5,0) then gives a delta of (3,0), not
    // zero.
    m_previousLocation = m_location;
    m_location = location;
}

Touch* Touch::clone() const {
    // create() sets all three locations to the start; the other two are filled in below.
    Touch* copy = create(m_id, m_startLocation);
    if (!copy) return nullptr;
    copy->m_previousLocation = m_previousLocation;
    copy->m_location = m_location;
    return copy;
}

}  // namespace eng
