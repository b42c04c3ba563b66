// Dragging: the will-move-to / moving / move-ended chain, bounds, refused moves, axes, and
// ending a touch by code.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/framework/touch/GXTouchEvent.h"
#include "tests/game/framework/touch/TouchFixture.h"

namespace touch_test {
namespace {

using ::testing::ElementsAre;

// Covers the path of a drag: the target position is computed from the finger, offered to the
// will-move-to callback, applied to the node, and then reported by the moving callback. Tests that
// set their own callbacks record the event's fields directly instead of using the log.
class GXBaseDragTest : public TouchTest {};

// The target and `offset` are in the parent's space, `worldOffset` and `delta` in world units.
// Moving the finger from 110 to 150 is 40 in the world and 20 under the doubled scale.
// Will-move-to still sees the node at its old place, moving sees it at the new one. On the second
// move the offset is measured from the press again (130 - 110 = 20), while `delta` is measured
// from the previous point (130 - 150 = -20).
TEST_F(GXBaseDragTest, DragFollowsTheFingerThroughTheEventChain) {
    eng::Node* holder = eng::Node::create();
    holder->setPosition(100, 100);
    holder->setScale(2.0f);  // parent space is half the world
    m_scene->addChild(holder);
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0), eng::Size(50, 50), holder);
    std::vector<std::string> seen;
    box->setOnWillMoveTo([&seen](eng::Node* node, GXTouchEvent* e) {
        seen.push_back("willmove " + std::to_string(int(e->location.x)) + "," + std::to_string(int(e->location.y)) +
                       " at " + std::to_string(int(node->getPositionX())));
        return true;
    });
    box->setOnMoving([&seen](eng::Node* node, GXTouchEvent* e) {
        seen.push_back("moving " + std::to_string(int(node->getPositionX())) + " offset " +
                       std::to_string(int(e->offset.x)) + " world " + std::to_string(int(e->worldOffset.x)) +
                       " delta " + std::to_string(int(e->delta.x)));
    });
    // The maximum keeps the farthest offset of the gesture, so it stays 40 although the finger
    // ends 20 from where it was pressed.
    box->setOnMoveEnded([&seen](eng::Node* node, GXTouchEvent* e) {
        seen.push_back("moveended " + std::to_string(int(node->getPositionX())) + " max " +
                       std::to_string(int(e->maxWorldOffset.x)));
    });

    press(0, eng::Vec2(110, 110));
    move(0, eng::Vec2(150, 110));
    move(0, eng::Vec2(130, 120));
    lift(0, eng::Vec2(130, 120));
    EXPECT_THAT(seen, ElementsAre("willmove 20,0 at 0", "moving 20 offset 20 world 40 delta 40",
                                  "willmove 10,5 at 20", "moving 10 offset 10 world 20 delta -20",
                                  "moveended 10 max 40"));
    EXPECT_EQ(box->getPosition(), eng::Vec2(10, 5));
}

// The press at (60, 60) holds the node 10 units from its position, so the target is the finger
// minus 10, which is then clamped. For the rect (40, 45, 0, 10) a finger at y = 300 gives 290,
// clamped to 45 + 10 = 55, and a finger at 63 gives 53. The rect limits the node's position, not
// its outline. A rect of zeros switches the limit off, but a zero width beside a real height still
// pins x.
TEST_F(GXBaseDragTest, MovableRectBoundsThePosition) {
    struct Case {
        const char* name;
        eng::Rect bounds;
        eng::Vec2 finger;  // where the finger goes after pressing at (60, 60); the node starts at (50, 50)
        eng::Vec2 expected;
    };
    const std::vector<Case> cases = {
        {"zero rect means no bounds", eng::Rect(0, 0, 0, 0), eng::Vec2(500, -300), eng::Vec2(490, -310)},
        {"zero width pins x", eng::Rect(40, 45, 0, 10), eng::Vec2(300, 300), eng::Vec2(40, 55)},
        {"zero width, y inside", eng::Rect(40, 45, 0, 10), eng::Vec2(300, 63), eng::Vec2(40, 53)},
        {"clamped below", eng::Rect(30, 30, 100, 100), eng::Vec2(0, 0), eng::Vec2(30, 30)},
        {"clamped above", eng::Rect(30, 30, 100, 100), eng::Vec2(400, 400), eng::Vec2(130, 130)},
        {"inside", eng::Rect(30, 30, 100, 100), eng::Vec2(80, 70), eng::Vec2(70, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchTestNode* box = addNode("box", eng::Vec2(50, 50));
        logMoves(box);
        box->setMoveAbleRect(c.bounds);
        press(0, eng::Vec2(60, 60));
        move(0, c.finger);
        lift(0, c.finger);
        EXPECT_EQ(box->getPosition(), c.expected);
        box->removeFromParent();
        takeLog();
    }
}

TEST_F(GXBaseDragTest, AxesLimitTheDrag) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    logMoves(box);
    box->setVerticalMove(false);
    press(0, eng::Vec2(10, 10));
    move(0, eng::Vec2(40, 70));
    lift(0, eng::Vec2(40, 70));
    EXPECT_EQ(box->getPosition(), eng::Vec2(30, 0));

    // With neither axis the node stays, no will-move-to is asked, and moving carries the finger.
    box->setHorizontalMove(false);
    eng::Vec2 reported;
    box->setOnMoving([&reported](eng::Node*, GXTouchEvent* e) { reported = e->location; });
    // Clears the events of the first drag, so the check below covers the second one alone.
    takeLog();
    // The node now starts at x = 30, so the press has to move along with it.
    press(0, eng::Vec2(40, 10));
    move(0, eng::Vec2(90, 20));
    lift(0, eng::Vec2(90, 20));
    EXPECT_EQ(box->getPosition(), eng::Vec2(30, 0));
    // With no target to report, `location` holds the finger's own position and not a place for the
    // node.
    EXPECT_EQ(reported, eng::Vec2(90, 20));
    EXPECT_THAT(takeLog(), ElementsAre("box moveended"));
}

// Relative mode adds each step to where the node is, so the refused 10 is gone: 10, 10, 20.
// Absolute mode measures from the press, so the next accepted move catches up: 10, 10, 30.
TEST_F(GXBaseDragTest, RefusedMovesAreLostOnlyInRelativeMode) {
    struct Case {
        bool relative;
        eng::Vec2 expected;
    };
    // The finger goes +10, +10 (refused), +10: relative mode loses the refused 10.
    for (const Case& c : {Case{true, eng::Vec2(20, 0)}, Case{false, eng::Vec2(30, 0)}}) {
        SCOPED_TRACE(c.relative ? "relative" : "absolute");
        TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
        box->setRelativeMove(c.relative);
        int calls = 0;
        box->setOnWillMoveTo([&calls](eng::Node*, GXTouchEvent*) { return ++calls != 2; });
        press(0, eng::Vec2(10, 10));
        move(0, eng::Vec2(20, 10));
        move(0, eng::Vec2(30, 10));
        // Both modes stand at 10 after the refusal; they differ from the next move on.
        EXPECT_EQ(box->getPosition(), eng::Vec2(10, 0));
        move(0, eng::Vec2(40, 10));
        lift(0, eng::Vec2(40, 10));
        EXPECT_EQ(box->getPosition(), c.expected);
        box->removeFromParent();
    }
}

// The callback edits the event's target in place, and the node goes to the edited point: x stays
// at the computed 50 - 10 = 40, while y becomes 7 instead of 40.
TEST_F(GXBaseDragTest, WillMoveToMayChangeTheTarget) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    box->setOnWillMoveTo([](eng::Node*, GXTouchEvent* e) {
        e->location.y = 7.0f;
        return true;
    });
    press(0, eng::Vec2(10, 10));
    move(0, eng::Vec2(50, 50));
    EXPECT_EQ(box->getPosition(), eng::Vec2(40, 7));
    lift(0, eng::Vec2(50, 50));
}

TEST_F(GXBaseDragTest, SwitchingMoveAbleOffInsideWillMoveToStopsTheMove) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    logEnds(box);
    box->setOnMoving([this](eng::Node*, GXTouchEvent*) { m_log.push_back("box moving"); });
    // Returning true is not enough: move ability is looked at again after the callback. The node
    // stays put and gets no moving event, but the touch itself still ends normally.
    box->setOnWillMoveTo([box](eng::Node*, GXTouchEvent*) {
        box->setMoveAble(false);
        return true;
    });
    press(0, eng::Vec2(10, 10));
    move(0, eng::Vec2(50, 50));
    lift(0, eng::Vec2(50, 50));
    EXPECT_EQ(box->getPosition(), eng::Vec2(0, 0));
    EXPECT_THAT(takeLog(), ElementsAre("box touchable", "box ended"));
}

// A turn is recorded at the point before the reversal and takes effect from the following event.
// The move to 170 still gives 170 - 100 = 70, and the move to 160 then gives 160 - 200 = -40.
TEST_F(GXBaseDragTest, TurnOffsetFollowsTheLastChangeOfDirection) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0), eng::Size(1000, 1000));
    std::vector<eng::Vec2> turns;
    box->setOnMoving([&turns](eng::Node*, GXTouchEvent* e) { turns.push_back(e->turnOffset); });
    press(0, eng::Vec2(100, 100));
    move(0, eng::Vec2(150, 100));  // right
    move(0, eng::Vec2(200, 100));  // still right
    move(0, eng::Vec2(170, 100));  // turns left at 200; this event still measures from the start
    move(0, eng::Vec2(160, 100));  // too small to change direction
    lift(0, eng::Vec2(160, 100));
    // The first move sets the direction from the initial flags without a turn.
    EXPECT_THAT(turns, ElementsAre(eng::Vec2(50, 0), eng::Vec2(100, 0), eng::Vec2(70, 0), eng::Vec2(-40, 0)));
}

TEST_F(GXBaseDragTest, EndThisTouchPlaysTheEndOnTheNextFrame) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    logEnds(box);
    bool ended = false;
    box->setOnMoving([&](eng::Node*, GXTouchEvent* e) {
        m_log.push_back("box moving");
        // Just the first move asks for the end, so if the second one got through, it would show up
        // as another "box moving" in the log.
        if (!ended) box->endThisTouch(e->touch);
        ended = true;
    });
    box->setOnMoveEnded([this](eng::Node*, GXTouchEvent*) { m_log.push_back("box moveended"); });
    press(0, eng::Vec2(10, 10));
    move(0, eng::Vec2(40, 10));
    move(0, eng::Vec2(80, 10));  // ignored: ended by code
    // The end is not played inside the call: until a frame has run, neither move-ended nor ended
    // is logged.
    EXPECT_THAT(takeLog(), ElementsAre("box touchable", "box moving"));
    frame();
    EXPECT_THAT(takeLog(), ElementsAre("box moveended", "box ended"));
    EXPECT_EQ(GXBase::globalMovingTouchId, -1);
    lift(0, eng::Vec2(80, 10));  // the real lift is ignored too
    frame();
    EXPECT_TRUE(takeLog().empty());
    // The move to 40 had been applied before the touch was ended, giving 40 - 10 = 30; the later
    // points at 80 left no trace.
    EXPECT_EQ(box->getPosition(), eng::Vec2(30, 0));
}

// Unlike a cancel from the system, this one raises no cancelled, click or ended event. It restores
// the look and frees the finger at once, and it takes a null touch to drop the gesture in
// progress.
TEST_F(GXBaseDragTest, CancelThisTouchDropsTheGestureSilently) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    logEnds(box);
    logClicks(box);
    // Replaces the logging callback from logEnds, so the log stays empty unless the cancelled
    // touch raises something.
    box->setOnTouchAble([](eng::Node*, GXTouchEvent*) { return true; });
    press(0, eng::Vec2(10, 10));
    EXPECT_EQ(box->getOpacity(), 200);
    box->cancelThisTouch(nullptr);
    EXPECT_EQ(box->getOpacity(), 255);
    lift(0, eng::Vec2(10, 10));
    // Gives an end put off to the next frame the chance to appear before the log is checked.
    frame();
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(GXBase::globalMovingTouchId, -1);
    tap(1, eng::Vec2(10, 10));  // the next touch is a normal one again
    // The tap counts as a first click and not as a double click, because the dropped touch left no
    // click behind.
    EXPECT_THAT(takeLog(), ElementsAre("box click", "box ended"));
}

}  // namespace
}  // namespace touch_test
