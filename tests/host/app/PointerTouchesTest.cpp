/*
 * Drives a PointerTouches with mouse and touch-screen input and records the touch events it sends
 * to its callback. The mouse is finger 0, a held modifier adds finger 1 mirrored around the
 * window's centre, and screen fingers get ids from 2 upwards. The tests compare the recorded
 * events in order, and they also count them, because input that changes nothing must send nothing.
 */
#include "host/PointerTouches.h"

#include <gtest/gtest.h>

namespace {

using host::PointerTouches;
using host::TouchPhase;
using host::TouchPoint;

class PointerTouchesTest : public ::testing::Test {
protected:
    struct Sent {
        TouchPhase phase;
        std::vector<TouchPoint> touches;
    };

    // The mirror finger depends on this size: in an 800 by 600 window a point (x, y) is mirrored
    // to (800 - x, 600 - y).
    void SetUp() override { m_pointer.setWindowSize(eng::Size(800, 600)); }

    // The ids and points of one sent event, for compact comparisons.
    static void expectEvent(const Sent& sent, TouchPhase phase, const std::vector<TouchPoint>& touches) {
        EXPECT_EQ(sent.phase, phase);
        // The sizes must agree before the loop indexes both lists, so a mismatch leaves this
        // function at once.
        ASSERT_EQ(sent.touches.size(), touches.size());
        for (size_t i = 0; i < touches.size(); ++i) {
            EXPECT_EQ(sent.touches[i].id, touches[i].id) << "touch " << i;
            EXPECT_EQ(sent.touches[i].point, touches[i].point) << "touch " << i;
        }
    }

    std::vector<Sent> m_sent;
    // The callback writes to m_sent, which is declared first so that it is constructed before the
    // pointer and destroyed after it. The touches are copied, since the argument is only a
    // reference.
    PointerTouches m_pointer{[this](TouchPhase phase, const std::vector<TouchPoint>& t) { m_sent.push_back({phase, t}); }};
};

TEST_F(PointerTouchesTest, MouseIsOneFingerAndMovesOnlyWhilePressed) {
    m_pointer.mouseMove({5, 5}, false);
    m_pointer.mouseDown({10, 20}, false);
    m_pointer.mouseDown({11, 21}, false);  // a second press of a held button is not a new finger
    m_pointer.mouseMove({30, 40}, false);
    m_pointer.mouseUp({50, 60});
    m_pointer.mouseUp({50, 60});
    m_pointer.mouseMove({70, 80}, false);
    // Seven calls give three events: the moves without a pressed button, the second press and the
    // second release are dropped.
    ASSERT_EQ(m_sent.size(), 3u);
    expectEvent(m_sent[0], TouchPhase::Began, {{0, {10, 20}}});
    expectEvent(m_sent[1], TouchPhase::Moved, {{0, {30, 40}}});
    expectEvent(m_sent[2], TouchPhase::Ended, {{0, {50, 60}}});
    EXPECT_TRUE(m_pointer.isIdle());
}

TEST_F(PointerTouchesTest, ModifierAddsAFingerMirroredAroundTheCentre) {
    m_pointer.mouseDown({300, 200}, true);
    m_pointer.mouseMove({200, 100}, true);
    m_pointer.mouseUp({100, 50});
    ASSERT_EQ(m_sent.size(), 3u);
    // The mirror of (300, 200) is (800 - 300, 600 - 200) = (500, 400). Both fingers travel in one
    // event, with the mouse finger first.
    expectEvent(m_sent[0], TouchPhase::Began, {{0, {300, 200}}, {1, {500, 400}}});
    expectEvent(m_sent[1], TouchPhase::Moved, {{0, {200, 100}}, {1, {600, 500}}});
    expectEvent(m_sent[2], TouchPhase::Ended, {{0, {100, 50}}, {1, {700, 550}}});
}

TEST_F(PointerTouchesTest, ModifierDuringADragStartsAndEndsTheMirrorFinger) {
    m_pointer.mouseDown({100, 100}, false);
    m_pointer.mouseMove({200, 100}, true);   // modifier goes down
    m_pointer.mouseMove({250, 100}, false);  // and up again
    m_pointer.mouseUp({260, 100});
    // Four calls give six events, because a change of the modifier during a move sends two. The
    // mirror finger first begins at (700, 500), opposite the old mouse position (100, 100), and
    // then moves along with the mouse. On release it ends where it last was, before the mouse
    // finger moves on alone.
    ASSERT_EQ(m_sent.size(), 6u);
    expectEvent(m_sent[0], TouchPhase::Began, {{0, {100, 100}}});
    expectEvent(m_sent[1], TouchPhase::Began, {{1, {700, 500}}});  // mirrors where the mouse was
    expectEvent(m_sent[2], TouchPhase::Moved, {{0, {200, 100}}, {1, {600, 500}}});
    expectEvent(m_sent[3], TouchPhase::Ended, {{1, {600, 500}}});
    expectEvent(m_sent[4], TouchPhase::Moved, {{0, {250, 100}}});
    expectEvent(m_sent[5], TouchPhase::Ended, {{0, {260, 100}}});
}

TEST_F(PointerTouchesTest, ScreenFingersTakeTheLowestFreeIdFromTwo) {
    m_pointer.fingerDown(9001, {1, 1});
    m_pointer.fingerDown(42, {2, 2});
    // Lifting device finger 9001 frees id 2 while finger 42 keeps id 3, so the next finger down
    // gets 2 and not 4.
    m_pointer.fingerUp(9001, {3, 3});
    m_pointer.fingerDown(7, {4, 4});       // reuses id 2
    m_pointer.fingerMove(42, {5, 5});
    m_pointer.fingerMove(555, {6, 6});     // never went down
    m_pointer.fingerUp(555, {6, 6});
    ASSERT_EQ(m_sent.size(), 5u);
    expectEvent(m_sent[0], TouchPhase::Began, {{2, {1, 1}}});
    expectEvent(m_sent[1], TouchPhase::Began, {{3, {2, 2}}});
    expectEvent(m_sent[2], TouchPhase::Ended, {{2, {3, 3}}});
    expectEvent(m_sent[3], TouchPhase::Began, {{2, {4, 4}}});
    expectEvent(m_sent[4], TouchPhase::Moved, {{3, {5, 5}}});
}

TEST_F(PointerTouchesTest, CancelAllLiftsEveryFingerOnce) {
    m_pointer.mouseDown({100, 100}, true);
    m_pointer.fingerDown(5, {10, 10});
    // Drops the two Began events, so that the count below covers the cancelling alone.
    m_sent.clear();
    m_pointer.cancelAll();
    m_pointer.cancelAll();
    m_pointer.mouseUp({1, 1});
    // Mouse, mirror and screen finger are cancelled in one event at their last points. The second
    // cancel and the late mouse release find no finger down and send nothing.
    ASSERT_EQ(m_sent.size(), 1u);
    expectEvent(m_sent[0], TouchPhase::Cancelled, {{0, {100, 100}}, {1, {700, 500}}, {2, {10, 10}}});
    EXPECT_TRUE(m_pointer.isIdle());
}

}  // namespace
