#pragma once

#include "engine/base/Vec2.h"

namespace host {

// One finger as the host sees it: the touch id it gave the finger and where the finger is
// (design points for the engine, window pixels before conversion).
struct TouchPoint {
    int id = 0;
    eng::Vec2 point;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

}  // namespace host
