/*
 * Supplies the 2D size and rectangle value types and the small float helpers used with them. A
 * Rect stores only its origin and size; its edges and centre are computed on each call, and the
 * hit, overlap and union tests are built on those edges. They expect a width and height that are
 * not negative.
 */
#pragma once

#include <algorithm>

#include "engine/base/Vec2.h"

namespace eng {

// Width and height in points.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    explicit Size(const Vec2& v) : width(v.x), height(v.y) {}

    Size operator*(float s) const { return {width * s, height * s}; }
    Size operator/(float s) const { return {width / s, height / s}; }
    Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    // Exact float comparison with no tolerance, which Rect::equals() inherits.
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    explicit operator Vec2() const { return {width, height}; }

    static const Size ZERO;
};

// Axis-aligned rectangle: origin is the bottom-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    // A negative width would put this edge left of getMinX(), and containsPoint() would then match
    // nothing.
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }
    Vec2 getCenter() const { return {getMidX(), getMidY()}; }

    bool containsPoint(const Vec2& p) const {   // edges included
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const {  // touching edges count
        // Two rectangles are apart when one ends before the other begins on either axis; the
        // result negates that.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect intersection(const Rect& r) const;     // empty rect at origin when apart
    Rect unionWithRect(const Rect& r) const;
    bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    bool operator==(const Rect& r) const { return equals(r); }

    static const Rect ZERO;
};

// The upper bound is applied last, so it wins if lo is greater than hi.
inline float clampf(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
// t is not clamped, so values outside 0 to 1 extrapolate: lerpf(2, 10, 0.25) is 4 and lerpf(2, 10,
// 1.5) is 14.
inline float lerpf(float a, float b, float t) { return a + (b - a) * t; }

constexpr float kPi = 3.14159265358979323846f;
inline float degreesToRadians(float d) { return d * kPi / 180.0f; }
inline float radiansToDegrees(float r) { return r * 180.0f / kPi; }

// Time comparisons allow for the rounding of summed frame deltas.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace eng
