/*
 * Checks the cubic Bezier curve, first the formula alone and then BezierBy and BezierTo running on
 * nodes. The frame counts rest on 60 frames a second, so a one-second action is halfway after 30.
 * All the tests use the same arch, whose middle lies at (50, 75) from the start; the expected
 * positions are built from that offset.
 */
#include "engine/actions/Actions.h"
#include "tests/engine/actions/ActionTestSupport.h"

using namespace eng;
using actions_test::ActionTest;

namespace {

using ActionBezierTest = ActionTest;

// An arch from the start to 100 points right, peaking 75 points up at the middle.
const BezierConfig kArch{Vec2(0.0f, 100.0f), Vec2(100.0f, 100.0f), Vec2(100.0f, 0.0f)};

// Leaves room for float rounding along the way; where a test wants the exact end point it uses
// EXPECT_EQ.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

TEST(BezierPoint, EndsAndMiddleOfTheCurve) {
    // Off the origin, so the weight of the start point shows at the middle: x = (1 + 0 + 300 +
    // 100) / 8 = 50.125 and y = (2 + 300 + 300 + 0) / 8 = 75.25.
    Vec2 p0(1.0f, 2.0f);
    EXPECT_EQ(bezierPoint(p0, kArch.controlPoint1, kArch.controlPoint2, kArch.endPosition, 0.0f), p0);
    EXPECT_EQ(bezierPoint(p0, kArch.controlPoint1, kArch.controlPoint2, kArch.endPosition, 1.0f), kArch.endPosition);
    // (p0 + 3 c1 + 3 c2 + p3) / 8
    expectNear(bezierPoint(p0, kArch.controlPoint1, kArch.controlPoint2, kArch.endPosition, 0.5f),
               Vec2(50.125f, 75.25f));
}

TEST_F(ActionBezierTest, ByAndToFollowTheSamePath) {
    struct Case {
        const char* name;
        // A plain function pointer gives both lambdas one return type, hence the casts, and each
        // action is made only when its case runs.
        FiniteTimeAction* (*make)();
    };
    const Case cases[] = {
        {"BezierBy, relative to the start", [] { return static_cast<FiniteTimeAction*>(BezierBy::create(1.0f, kArch)); }},
        {"BezierTo, in parent space",
         [] {
             // kArch moved by the start position (10, 10), so both cases should trace the same
             // path.
             BezierConfig absolute{Vec2(10.0f, 110.0f), Vec2(110.0f, 110.0f), Vec2(110.0f, 10.0f)};
             return static_cast<FiniteTimeAction*>(BezierTo::create(1.0f, absolute));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode(Vec2(10.0f, 10.0f));
        node->runAction(c.make());
        frames(30);
        // The start (10, 10) plus the middle of the arch (50, 75).
        expectNear(node->getPosition(), Vec2(60.0f, 85.0f));
        frames(30);
        EXPECT_EQ(node->getPosition(), Vec2(110.0f, 10.0f));
        // A finished action has to be removed from its node.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionBezierTest, ReverseTracesTheSameCurveBackToTheStart) {
    BezierBy* forward = BezierBy::create(1.0f, kArch);
    BezierBy* back = forward->reverse();
    ASSERT_NE(back, nullptr);
    Node* node = addNode(Vec2(10.0f, 10.0f));
    node->runAction(Sequence::create(forward, back));
    frames(75);  // a quarter into the way back is three quarters along the way there
    Vec2 start(10.0f, 10.0f);
    // At 0.75 the offset is (84.375, 56.25), so the node should be near (94.375, 66.25).
    expectNear(node->getPosition(),
               start + bezierPoint(Vec2::ZERO, kArch.controlPoint1, kArch.controlPoint2, kArch.endPosition, 0.75f));
    // 90 frames in all: halfway back, at the top of the arch again.
    frames(15);
    expectNear(node->getPosition(), Vec2(60.0f, 85.0f));
    frames(30);
    expectNear(node->getPosition(), start);
    // BezierTo is expected to offer no reverse; its points are absolute and do not say where the
    // node started.
    EXPECT_EQ(BezierTo::create(1.0f, kArch)->reverse(), nullptr);
}

TEST_F(ActionBezierTest, PathStacksWithOtherMoves) {
    Node* node = addNode();
    node->runAction(BezierBy::create(1.0f, kArch));
    node->runAction(MoveBy::create(1.0f, Vec2(0.0f, -50.0f)));
    frames(30);
    // The offsets add up: (50, 75) from the arch and (0, -25) from the move. If either action set
    // the position outright, the share of the other would be lost.
    expectNear(node->getPosition(), Vec2(50.0f, 50.0f));
    frames(30);
    expectNear(node->getPosition(), Vec2(100.0f, -50.0f));
}
