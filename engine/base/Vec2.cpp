/*
 * Defines the Vec2 constants and the methods kept out of the header. They build on its inline
 * length, dot and cross.
 */
#include "engine/base/Vec2.h"

namespace eng {

const Vec2 Vec2::ZERO(0.0f, 0.0f);
const Vec2 Vec2::ONE(1.0f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0.0f, 0.0f);
const Vec2 Vec2::ANCHOR_TOP_LEFT(0.0f, 1.0f);
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT(1.0f, 0.0f);
const Vec2 Vec2::ANCHOR_TOP_RIGHT(1.0f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT(0.0f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT(1.0f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_TOP(0.5f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM(0.5f, 0.0f);

// Both arguments scale with the product of the two lengths, so neither vector needs normalizing.
// From (1, 0) to (0, 1) gives atan2(1, 0), a positive quarter turn.
float Vec2::getAngle(const Vec2& o) const { return std::atan2(cross(o), dot(o)); }

Vec2 Vec2::getNormalized() const {
    float len = length();
    return len > 0.0f ? Vec2(x / len, y / len) : Vec2();
}

Vec2 Vec2::rotateByAngle(const Vec2& pivot, float angle) const {
    float c = std::cos(angle);
    float s = std::sin(angle);
    // Rotation is about the origin, so the pivot is subtracted first and added back.
    Vec2 d = *this - pivot;
    return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

bool Vec2::fuzzyEquals(const Vec2& o, float variance) const {
    return std::fabs(x - o.x) <= variance && std::fabs(y - o.y) <= variance;
}

}  // namespace eng
