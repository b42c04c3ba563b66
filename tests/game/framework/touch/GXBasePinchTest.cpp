// A second finger pinches a zoom-able or rotate-able node.

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "tests/game/framework/touch/TouchFixture.h"

namespace touch_test {
namespace {

// Tests of the two-finger gesture. Finger 0 goes down at (100, 100) and stays there, so the
// distance and angle between the fingers depend on the second finger alone. The expected numbers
// below are all measured from that point.
class GXBasePinchTest : public TouchTest {
protected:
    // The first finger holds the node at (100, 100); the second goes down at `second` and then
    // walks `path`.
    void pinch(const eng::Vec2& second, const std::vector<eng::Vec2>& path) {
        press(0, eng::Vec2(100, 100));
        press(1, second);
        for (const eng::Vec2& to : path) move(1, to);
    }
    // The second finger goes up before the holding one, so the pinch ends while the gesture is
    // still open. `at` should be the last point of the path, or the lift itself would report a new
    // place.
    void release(const eng::Vec2& at) {
        lift(1, at);
        lift(0, eng::Vec2(100, 100));
    }

    // Expected factor of one scaling step: twice the change in finger distance as a fraction of
    // the window width, added to 1. On a window 1000 wide, going from 200 to 300 gives 1.2 and
    // going back from 300 to 200 gives 0.8. Steps multiply, so a path's result depends on its
    // intermediate points too.
    static float zoomFactor(double from, double to) {
        const double width = eng::Director::getInstance()->getWinSize().width;
        return static_cast<float>(1.0 + 2.0 * (to - from) / width);
    }
};

TEST_F(GXBasePinchTest, FirstStepMeasuresSecondZoomsThirdRotates) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0), eng::Size(400, 400));
    box->setZoomAble(true, false);
    box->setRotateAble(true, false);
    EXPECT_TRUE(box->isClickAble());
    // The first move, to distance 200, is the starting measure: the 100 points gained since the
    // press do not scale the node.
    pinch(eng::Vec2(200, 100), {eng::Vec2(300, 100)});
    EXPECT_TRUE(box->isPinching());
    EXPECT_FLOAT_EQ(box->getScale(), 1.0f);

    // Distance 200 -> sqrt(300² + 100²): the first scaling step; its angle is only measured.
    move(1, eng::Vec2(400, 200));
    const double d2 = std::sqrt(300.0 * 300.0 + 100.0 * 100.0);
    const float scale2 = zoomFactor(200.0, d2);
    EXPECT_FLOAT_EQ(box->getScaleX(), scale2);
    EXPECT_FLOAT_EQ(box->getScaleY(), scale2);
    EXPECT_FLOAT_EQ(box->getRotation(), 0.0f);

    // 18.43° -> 45°: turning counter-clockwise rotates the node by the difference, wrapped.
    move(1, eng::Vec2(300, 300));
    // The angle of the previous step, atan(100 / 300) = 18.43°, turned from radians into degrees.
    // The new offset (200, 200) stands at 45°, so the node ends at 360 - 26.57 = 333.43°.
    const double angle2 = std::atan(100.0 / 300.0) * 57.29578;
    EXPECT_NEAR(box->getRotation(), 360.0 - (45.0 - angle2), 1e-3);
    // The distance shrinks from 316.23 to 282.84, so this factor is below 1 and multiplies the
    // scale already reached.
    EXPECT_FLOAT_EQ(box->getScaleX(), scale2 * zoomFactor(d2, std::sqrt(2.0) * 200.0));

    release(eng::Vec2(300, 300));
    EXPECT_FALSE(box->isPinching());
}

// The size of each axis scale stays within 0.5 to 2.0 while its sign is kept, and the axes are
// clamped separately: from (-1, 1.5) a wide spread ends at (-2, 2). In the one-step cases the
// distance falls from 1200 to 1, a factor of 1 - 2398 / width, which is negative on a window
// narrower than 2398. Without the clamp the node would flip.
TEST_F(GXBasePinchTest, ScaleIsClampedKeepingItsSign) {
    struct Case {
        const char* name;
        float startScaleX, startScaleY;
        std::vector<eng::Vec2> path;  // of the second finger, down at (110, 100)
        float expectedX, expectedY;
    };
    const std::vector<Case> cases = {
        {"spread far", 1.0f, 1.0f, {{120, 100}, {1300, 100}, {1360, 700}}, 2.0f, 2.0f},
        {"mirrored, spread far", -1.0f, 1.5f, {{120, 100}, {1300, 100}, {1360, 700}}, -2.0f, 2.0f},
        {"pinched together", 1.0f, 1.0f, {{1300, 100}, {700, 100}, {101, 100}}, 0.5f, 0.5f},
        {"mirrored, pinched together", -1.0f, -1.0f, {{1300, 100}, {700, 100}, {101, 100}}, -0.5f, -0.5f},
        {"one huge pinch step never mirrors", 1.0f, 1.0f, {{1300, 100}, {101, 100}}, 0.5f, 0.5f},
        {"mirrored, one huge pinch step", -1.0f, 1.0f, {{1300, 100}, {101, 100}}, -0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchTestNode* box = addNode("box", eng::Vec2(0, 0), eng::Size(200, 200));
        box->setScale(c.startScaleX, c.startScaleY);
        // The anchor is the bottom-left corner, so a negative scale draws the box to the left of
        // or below its position. Starting that axis at 200 makes the box cover 0 to 200 again,
        // under the first finger at (100, 100).
        box->setPosition(c.startScaleX < 0 ? 200.0f : 0.0f, c.startScaleY < 0 ? 200.0f : 0.0f);
        box->setZoomAble(true, false);
        pinch(eng::Vec2(110, 100), c.path);
        EXPECT_FLOAT_EQ(box->getScaleX(), c.expectedX);
        EXPECT_FLOAT_EQ(box->getScaleY(), c.expectedY);
        release(c.path.back());
        // The box goes after both fingers are up, so the next case starts with no open gesture and
        // no older box under its fingers.
        box->removeFromParent();
    }
}

// A second finger that goes down and up without moving is enough to spoil the click, though the
// first finger never left its place.
TEST_F(GXBasePinchTest, PinchedGestureNeverEndsInAClick) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0), eng::Size(400, 400));
    logClicks(box);
    logEnds(box);
    box->setZoomAble(true, false);
    press(0, eng::Vec2(100, 100));
    press(1, eng::Vec2(110, 110));
    lift(1, eng::Vec2(110, 110));
    lift(0, eng::Vec2(100, 100));
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"box touchable", "box ended"}));
    // The log was emptied by takeLog, so this shows a fresh tap clicking again: the suppression
    // lasts for one gesture.
    tap(0, eng::Vec2(100, 100));
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"box touchable", "box click", "box ended"}));
}

// The fingers at (100, 100) and (300, 100) have their midpoint at (200, 100), the middle of the
// 400 by 200 box. The anchor becomes (0.5, 0.5) and the position moves to (200, 100) to make up
// for it: 200 - 0.5 * 400 = 0, so the box stays put on screen.
TEST_F(GXBasePinchTest, PinchAroundCentreReanchorsWithoutMoving) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0), eng::Size(400, 200));
    box->setZoomAble(true, true);
    const eng::Rect before = box->getBoundingBox();
    press(0, eng::Vec2(100, 100));
    press(1, eng::Vec2(300, 100));
    EXPECT_FLOAT_EQ(box->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(box->getAnchorPoint().y, 0.5f);
    EXPECT_EQ(box->getPosition(), eng::Vec2(200, 100));
    EXPECT_EQ(box->getBoundingBox().origin, before.origin);
    release(eng::Vec2(300, 100));
}

TEST_F(GXBasePinchTest, OnlyOneSecondFingerPerGesture) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0), eng::Size(400, 400));
    box->setZoomAble(true, false);
    press(0, eng::Vec2(100, 100));
    press(1, eng::Vec2(150, 100));
    lift(1, eng::Vec2(150, 100));
    press(2, eng::Vec2(150, 100));  // a new second finger in the same gesture
    move(2, eng::Vec2(300, 100));
    // Two moves are needed for a fair check: the first would merely measure distance 200, and the
    // second, to 500, would zoom if this finger were accepted.
    move(2, eng::Vec2(600, 100));
    EXPECT_FALSE(box->isPinching());
    EXPECT_FLOAT_EQ(box->getScale(), 1.0f);
    lift(2, eng::Vec2(600, 100));
    lift(0, eng::Vec2(100, 100));
}

}  // namespace
}  // namespace touch_test
