/*
 * Answers questions about one touch from the offsets that GXBase stored in the event. The click
 * flag is not kept here but read from and written to the source node, so a change made by a
 * handler affects the rest of the touch. The drag-out tests check sign and distance first, then
 * leave the sideways limits to one shared helper per axis.
 */
#include "game/framework/touch/GXTouchEvent.h"

#include <cmath>

#include "game/framework/touch/GXBase.h"

bool GXTouchEvent::isClick() const { return source && source->isClick(); }

void GXTouchEvent::setIsClick(bool click) {
    if (source) source->setIsClick(click);
}

// The division is deliberately a float one: a zero cross-axis offset gives infinity, which passes.
bool GXTouchEvent::horizontalAllowed(float ratioA, float ratioB) const {
    // With ratioA 100 and ratioB 50, the ratio must exceed 2: 90 along and 40 across pass with
    // 2.25, while 70 and 40 fail with 1.75.
    return maxWorldOffset.y < ratioB && std::fabs(worldOffset.x) / std::fabs(worldOffset.y) > ratioA / ratioB;
}

bool GXTouchEvent::verticalAllowed(float ratioA, float ratioB) const {
    return maxWorldOffset.x < ratioB && std::fabs(worldOffset.y) / std::fabs(worldOffset.x) > ratioA / ratioB;
}

bool GXTouchEvent::isDragOutLeft(float ratioA, float ratioB, float distance) const {
    return worldOffset.x < -distance && horizontalAllowed(ratioA, ratioB);
}

bool GXTouchEvent::isDragOutRight(float ratioA, float ratioB, float distance) const {
    return worldOffset.x > distance && horizontalAllowed(ratioA, ratioB);
}

bool GXTouchEvent::isDragOutLeftRight(float ratioA, float ratioB, float distance) const {
    return std::fabs(worldOffset.x) > distance && horizontalAllowed(ratioA, ratioB);
}

bool GXTouchEvent::isDragOutUp(float ratioA, float ratioB, float distance) const {
    return worldOffset.y > distance && verticalAllowed(ratioA, ratioB);
}

bool GXTouchEvent::isDragOutDown(float ratioA, float ratioB, float distance) const {
    return worldOffset.y < -distance && verticalAllowed(ratioA, ratioB);
}

bool GXTouchEvent::isDragOutUpDown(float ratioA, float ratioB, float distance) const {
    return std::fabs(worldOffset.y) > distance && verticalAllowed(ratioA, ratioB);
}

bool GXTouchEvent::isDragOut(float ratioA, float ratioB, float distance) const {
    return isDragOutLeftRight(ratioA, ratioB, distance) || isDragOutUpDown(ratioA, ratioB, distance);
}
