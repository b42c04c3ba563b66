#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace eng {

// Converts a floating-point number read from a file to an integer type without undefined
// behaviour: reals inside the range truncate toward zero, those beyond it give the nearest end
// of the range, and NaN gives `ifNaN`.
template <typename Integer>
Integer clampedInteger(double value, Integer ifNaN = 0) {
    static_assert(std::is_integral_v<Integer>, "an integer type");
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value)) return ifNaN;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(value);
}

}  // namespace eng
