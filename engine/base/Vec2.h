/*
 * Provides two-dimensional float arithmetic as a small value type. Operators return new vectors,
 * while the compound forms change the left side and return it. Lengths, distances and angles are
 * all derived from the two coordinates, so there is no cached state to keep in step when x or y is
 * written directly.
 */
#pragma once

#include <cmath>

namespace eng {

// A point or vector in points. Angles are radians, counter-clockwise from +x.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked, so the caller has to rule out zero.
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison; results of rounding arithmetic are better compared with fuzzyEquals.
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise from this vector, zero when the two are parallel.
    float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    float getAngle() const { return std::atan2(y, x); }
    float getAngle(const Vec2& o) const;                  // signed angle from this to o
    Vec2 getNormalized() const;                            // zero stays zero
    Vec2 rotateByAngle(const Vec2& pivot, float angle) const;
    // t is not clamped: from x = 0 to x = 10, t = 1.5 gives 15.
    Vec2 lerp(const Vec2& to, float t) const { return *this + (to - *this) * t; }
    Vec2 getMidpoint(const Vec2& o) const { return {(x + o.x) * 0.5f, (y + o.y) * 0.5f}; }
    bool fuzzyEquals(const Vec2& o, float variance) const;

    static Vec2 forAngle(float angle) { return {std::cos(angle), std::sin(angle)}; }

    // The constexpr constructor lets these be initialized before dynamic initializers run, so
    // other files' static objects can use them.
    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

inline Vec2 operator*(float s, const Vec2& v) { return v * s; }

}  // namespace eng
