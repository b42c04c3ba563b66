/*
 * Clamps first, then logs only when the value had no int to truncate to.
 */
#include "game/platform/GXCheckedInt.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/base/NumberCast.h"
#include "game/platform/GXLog.h"

int gxCheckedInt(const char* op, double value) {
    const int converted = eng::clampedInteger<int>(value);
    // The bounds are one wider than int because of truncation: 2147483647.5 passes silently,
    // 2147483648 is logged.
    if (!std::isnan(value) && value > double(INT_MIN) - 1.0 && value < double(INT_MAX) + 1.0) return converted;
    char text[64];
    std::snprintf(text, sizeof(text), "%g", value);
    gxLog(op, std::string(text) + (std::isnan(value) ? " is not a number" : " is beyond the integer range") +
                  "; read as " + std::to_string(converted));
    return converted;
}
