// The drag-out tests of a touch event.

#include <limits>

#include <gtest/gtest.h>

#include "game/framework/touch/GXTouchEvent.h"

namespace {

// One row of the table. `worldOffset` is where the finger is relative to its start;
// `maxWorldOffset` is the largest distance seen on each axis, without a sign. The flags are the
// expected answers of the seven queries.
struct DragOutCase {
    const char* name;
    eng::Vec2 worldOffset;
    eng::Vec2 maxWorldOffset;
    bool left, right, leftRight, up, down, upDown, any;
};

// All with the game's arguments (30, 50, 10): more than 10 points along, under 50 across, and
// along / across above 0.6.
const DragOutCase kCases[] = {
    {"straight left, zero across is infinite", {-11, 0}, {11, 0}, true, false, true, false, false, false, true},
    {"straight right", {11, 0}, {11, 0}, false, true, true, false, false, false, true},
    {"exactly the distance is not enough", {-10, 0}, {10, 0}, false, false, false, false, false, false, false},
    {"ratio just above; 50 across seen once spoils up", {-31, 50}, {50, 49.9f}, true, false, true, false, false, false, true},
    {"ratio exactly 30:50 fails", {-30, 50}, {30, 49}, false, false, false, true, false, true, true},
    {"drifted 50 across once", {-40, 5}, {40, 50}, false, false, false, false, false, false, false},
    {"straight up", {0, 12}, {0, 12}, false, false, false, true, false, true, true},
    {"straight down", {0, -12}, {0, 12}, false, false, false, false, true, true, true},
    {"down with sideways drift too large", {3, -40}, {50, 40}, false, false, false, false, false, false, false},
    {"diagonal passes both, left/right first", {20, 20}, {20, 20}, false, true, true, true, false, true, true},
    {"no offset at all", {0, 0}, {0, 0}, false, false, false, false, false, false, false},
};

// The current offset decides direction, distance and ratio, while the largest offset decides
// whether the finger strayed across. For (-31, 50) the ratio 31 / 50 = 0.62 passes for left, but
// for (-30, 50) it is exactly 0.6 and fails.
TEST(GXTouchEventTest, DragOutTable) {
    for (const DragOutCase& c : kCases) {
        SCOPED_TRACE(c.name);
        GXTouchEvent event;
        // The two offsets are set by hand, so no touch or node is needed and a row may hold
        // combinations chosen purely for a limit.
        event.worldOffset = c.worldOffset;
        event.maxWorldOffset = c.maxWorldOffset;
        EXPECT_EQ(event.isDragOutLeft(30, 50, 10), c.left);
        EXPECT_EQ(event.isDragOutRight(30, 50, 10), c.right);
        EXPECT_EQ(event.isDragOutLeftRight(30, 50, 10), c.leftRight);
        EXPECT_EQ(event.isDragOutUp(30, 50, 10), c.up);
        EXPECT_EQ(event.isDragOutDown(30, 50, 10), c.down);
        EXPECT_EQ(event.isDragOutUpDown(30, 50, 10), c.upDown);
        // True in the rows where a horizontal or a vertical query is true, which includes the
        // diagonal that satisfies both.
        EXPECT_EQ(event.isDragOut(30, 50, 10), c.any);
    }
}

// A default-made event has no source, and the click flag depends on one, so setting it leaves the
// getter at false.
TEST(GXTouchEventTest, ClickFlagWithoutASourceIsFalse) {
    GXTouchEvent event;
    EXPECT_FALSE(event.isClick());
    event.setIsClick(true);  // no source: nothing to change, and no crash
    EXPECT_FALSE(event.isClick());
}

}  // namespace
