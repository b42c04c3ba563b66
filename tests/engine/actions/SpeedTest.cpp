/*
 * Runs actions through Speed, which scales the time handed to an inner action, and reads the
 * result from node positions at sixty frames a second. The tests cover fixed speeds, changes while
 * running including a full stop, a refused negative value, an endless inner action, and copies
 * made by clone() and reverse().
 */
#include "engine/actions/Actions.h"
#include "tests/engine/actions/ActionTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace eng;
using actions_test::ActionTest;

namespace {

using SpeedTest = ActionTest;

}  // namespace

TEST_F(SpeedTest, ScalesTheTimeOfTheInnerAction) {
    struct Case {
        const char* name;
        float speed;
        int framesToEnd;
    };
    // The frame count is 60 / speed for a one second move: 30 at double speed, 120 at half.
    const Case cases[] = {{"double", 2.0f, 30}, {"half", 0.5f, 120}, {"normal", 1.0f, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->runAction(Speed::create(MoveBy::create(1.0f, Vec2(100.0f, 0.0f)), c.speed));
        // Stopping one frame short proves the action is still running there, so the next frame
        // pins the end from both sides.
        frames(c.framesToEnd - 1);
        EXPECT_LT(node->getPositionX(), 100.0f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        frame();
        EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-4f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(SpeedTest, ChangingTheSpeedWhileRunning) {
    Node* node = addNode();
    Speed* speed = Speed::create(MoveBy::create(1.0f, Vec2(100.0f, 0.0f)), 1.0f);
    node->runAction(speed);
    frames(30);
    speed->setSpeed(0.0f);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    // Speed 0 held the move at its midpoint without finishing it. The half second left takes a
    // full second at speed 0.5, hence 59 frames and then one more.
    speed->setSpeed(0.5f);
    frames(59);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame();
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-4f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SpeedTest, NegativeSpeedIsRefused) {
    Speed* speed = Speed::create(DelayTime::create(1.0f), 1.5f);
    // Capturing starts after create(), so the one counted line can only come from setSpeed(). The
    // refused value leaves the earlier speed in force.
    testing_support::LogCapture log;
    speed->setSpeed(-1.0f);
    EXPECT_EQ(speed->getSpeed(), 1.5f);
    EXPECT_EQ(log.count("Speed::setSpeed"), 1u);
}

TEST_F(SpeedTest, DrivesARepeatForever) {
    Node* node = addNode();
    node->runAction(Speed::create(RepeatForever::create(MoveBy::create(1.0f, Vec2(10.0f, 0.0f))), 3.0f));
    // One second at triple speed gives three rounds of 10 units, and the wrapper must not report
    // an end that its inner action does not have.
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(SpeedTest, ReverseAndCloneKeepTheSpeed) {
    Node* node = addNode(Vec2(100.0f, 0.0f));
    Speed* forward = Speed::create(MoveBy::create(1.0f, Vec2(100.0f, 0.0f)), 4.0f);
    Speed* copy = forward->clone();
    Speed* back = forward->reverse();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(copy->getSpeed(), 4.0f);
    node->runAction(back);
    // At speed 4 the one second move takes 15 frames, so reaching 0 by then shows that the
    // reversed action kept the speed as well as the direction.
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-4f);
    EXPECT_EQ(Speed::create(MoveTo::create(1.0f, Vec2::ZERO), 1.0f)->reverse(), nullptr);
}
