#pragma once

#include <cmath>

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

}  // namespace gx_paint
