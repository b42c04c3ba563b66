#pragma once

#include <cmath>

#include "engine/base/Geometry.h"
#include "engine/base/Vec2.h"

// Small geometry shared by the pens and the canvas.
namespace gx_paint {

inline bool isFinitePoint(const eng::Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Direction of from -> to in degrees, 0..360, counter-clockwise from +x.
inline double directionDegrees(const eng::Vec2& from, const eng::Vec2& to) {
    const double degrees = std::atan2(double(to.y) - from.y, double(to.x) - from.x) * 57.29577951308232;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// A box that grows around what was drawn; empty until the first area is added.
struct DirtyArea {
    bool empty = true;
    eng::Rect rect;
    void add(const eng::Rect& area) {
        rect = empty ? area : rect.unionWithRect(area);
        empty = false;
    }
    void add(const DirtyArea& other) {
        if (!other.empty) add(other.rect);
    }
};

}  // namespace gx_paint
