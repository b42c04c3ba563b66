#pragma once

#include <cstdint>

#include "engine/base/Vec2.h"

namespace eng {
class Touch;
}

class GXBase;

// What one touch event of an interactive node carries. Built for one delivery and gone when the
// handlers return: do not keep it. Offsets are "now minus start"; world space is the screen.
class GXTouchEvent {
public:
    eng::Vec2 location;        // parent space; the proposed node position in will-move-to and moving
    eng::Vec2 offset;          // location minus the touch start, parent space
    eng::Vec2 worldOffset;     // world location minus the world start
    eng::Vec2 maxWorldOffset;  // per axis, the largest |worldOffset| seen in this touch
    eng::Vec2 delta;           // world location minus the one handled at the previous move
    eng::Vec2 turnOffset;      // world location minus where the drag last changed direction
    int64_t elapsed = 0;       // milliseconds since the touch began
    eng::Touch* touch = nullptr;
    GXBase* source = nullptr;  // the node's GXBase that built the event

    // The source's click-candidate flag; clear it when the finger starts something else.
    bool isClick() const;
    void setIsClick(bool click);

    // Drag-out tests on the world offsets: more than `distance` along one axis, never `ratioB`
    // across it, and the along/across ratio above ratioA/ratioB (zero across counts as infinite).
    bool isDragOutLeft(float ratioA, float ratioB, float distance) const;
    bool isDragOutRight(float ratioA, float ratioB, float distance) const;
    bool isDragOutLeftRight(float ratioA, float ratioB, float distance) const;
    bool isDragOutUp(float ratioA, float ratioB, float distance) const;
    bool isDragOutDown(float ratioA, float ratioB, float distance) const;
    bool isDragOutUpDown(float ratioA, float ratioB, float distance) const;
    bool isDragOut(float ratioA, float ratioB, float distance) const;  // left/right, else up/down

private:
    bool horizontalAllowed(float ratioA, float ratioB) const;
    bool verticalAllowed(float ratioA, float ratioB) const;
};
