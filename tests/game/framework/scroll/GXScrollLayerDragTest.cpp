#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/framework/scroll/GXHScrollLayer.h"
#include "tests/game/framework/scroll/ScrollFixture.h"

namespace scroll_test {
namespace {

// Ten cells of 100 in a 300 wide window: the strip scrolls between -700 and 0.
class ShelfDragTest : public ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        m_shelf = makeShelf(GXHScrollLayer::create(), 10, eng::Rect(0.0f, 0.0f, 300.0f, 100.0f));
    }
    GXHScrollLayer* m_shelf = nullptr;
};

// One number along the axis: where the strip stands to show an item first, kept in range.
TEST_F(ShelfDragTest, ItemScrollPositionIsOneNumberAlongTheAxisInRange) {
    const std::pair<int, float> cases[] = {{0, 0.0f}, {3, -300.0f}, {7, -700.0f}, {9, -700.0f}};
    for (const auto& [index, position] : cases) {
        SCOPED_TRACE(index);
        EXPECT_FLOAT_EQ(m_shelf->getItemScrollPosition(index), position);
    }
}

TEST_F(ShelfDragTest, RangeFollowsContentWindowAndSpaces) {
    EXPECT_FLOAT_EQ(m_shelf->getScrollContentLength(), 1000.0f);
    EXPECT_FLOAT_EQ(m_shelf->getMinPosition(), -700.0f);
    EXPECT_FLOAT_EQ(m_shelf->getMaxPosition(), 0.0f);
    m_shelf->setScrollFirstLastSpace(40.0f, 60.0f);
    EXPECT_FLOAT_EQ(m_shelf->getMinPosition(), -760.0f);
    EXPECT_FLOAT_EQ(m_shelf->getMaxPosition(), 40.0f);
    EXPECT_EQ(m_shelf->getLastPagePosition(), eng::Vec2(-760.0f, 0.0f));
}

// A release within 299 ms and past 30 points coasts on by whole multiples of the drag; between
// 200 and 299 ms the multiple is 0, but it is still a flick: an eased move and then the stop.
TEST_F(ShelfDragTest, FlickTravelsWholeMultiplesOfTheDragAndDeceleratesToRest) {
    const struct {
        double seconds;
        float drag;
        float expected;  // the resting position; the strip starts at -200
        bool animates;
    } cases[] = {
        {0.150, 80.0f, -360.0f, true},   // 200 / 150 = 1: 80 further
        {0.050, 80.0f, -600.0f, true},   // 200 / 50 = 4: 320 further
        {0.250, 80.0f, -280.0f, true},   // slower than 200 ms: a flick without travel
        {0.400, 80.0f, -280.0f, false},  // no flick at all: only settles
        {0.050, 25.0f, -225.0f, false},  // too short to be a flick
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s, " + std::to_string(c.drag) + " points");
        m_shelf->setPositionX(-200.0f);
        m_stops = 0;
        swipe(eng::Vec2(200.0f, 50.0f), eng::Vec2(200.0f - c.drag, 50.0f), c.seconds, 4);
        EXPECT_FLOAT_EQ(m_shelf->getPositionX(), -200.0f - c.drag);  // the strip followed the finger
        EXPECT_EQ(m_shelf->getActionByTag(GXScrollLayer::kTagScrollAction) != nullptr, c.animates);
        const std::vector<float> path = trace(m_shelf, 30);
        EXPECT_FLOAT_EQ(path.back(), c.expected);
        EXPECT_EQ(m_stops, 1);
        if (path.front() == c.expected) continue;  // nothing to coast
        // Moving one way only, fast at first and slow at the end.
        for (size_t i = 1; i < path.size(); ++i) EXPECT_LE(path[i], path[i - 1]);
        const float firstStep = path[0] - path[1];
        const float lastStep = path[16] - path[17];
        EXPECT_GT(firstStep, 4.0f * lastStep);
    }
}

// Pulled past its start the strip gets stiffer with every step and springs back in 0.2 s.
TEST_F(ShelfDragTest, OverScrollGetsStifferAndSpringsBack) {
    press(0, eng::Vec2(100.0f, 50.0f));
    std::vector<float> positions;
    for (int i = 1; i <= 12; ++i) {
        frame(0.05);
        move(0, eng::Vec2(100.0f + 10.0f * float(i), 50.0f));
        positions.push_back(m_shelf->getPositionX());
    }
    EXPECT_FLOAT_EQ(positions[0], 10.0f);  // still in range: it follows the finger
    for (size_t i = 2; i < positions.size(); ++i) {
        EXPECT_LT(positions[i] - positions[i - 1], positions[i - 1] - positions[i - 2]);
    }
    EXPECT_GT(positions.back(), 30.0f);
    EXPECT_LT(positions.back(), 120.0f);
    lift(0, eng::Vec2(220.0f, 50.0f));
    frames(6);  // 0.1 s: on the way back
    EXPECT_GT(m_shelf->getPositionX(), 0.0f);
    EXPECT_LT(m_shelf->getPositionX(), positions.back());
    EXPECT_EQ(m_stops, 0);
    frames(7);  // past 0.2 s
    EXPECT_FLOAT_EQ(m_shelf->getPositionX(), 0.0f);
    EXPECT_EQ(m_stops, 1);
}

// A fast flick towards the start overshoots by 50 (0.1 s) and comes back (0.3 s); with limit
// scroll it goes straight home.
TEST_F(ShelfDragTest, FlickPastTheStartOvershootsUnlessLimited) {
    const struct {
        bool limit;
        float peak;
    } cases[] = {{false, 50.0f}, {true, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit ? "limited" : "free");
        m_shelf->setLimitScroll(c.limit, 20.0f, 20.0f);
        m_shelf->setPositionX(-100.0f);
        m_stops = 0;
        swipe(eng::Vec2(100.0f, 50.0f), eng::Vec2(180.0f, 50.0f), 0.05, 2);  // 80 in 50 ms: 320 further
        const std::vector<float> path = trace(m_shelf, 30);
        const float peak = *std::max_element(path.begin(), path.end());
        EXPECT_NEAR(peak, c.peak, 0.5f);
        EXPECT_LE(peak, c.peak + 0.001f);
        if (!c.limit) {
            EXPECT_NEAR(path[5], 50.0f, 0.5f);  // the overshoot takes 0.1 s
        }
        EXPECT_FLOAT_EQ(path.back(), 0.0f);
        EXPECT_EQ(m_stops, 1);
    }
}

// A flick of 250 ms travels no further, yet still overshoots when it ends past the start: it holds
// 50 beyond for 0.1 s and comes back in 0.3 s, instead of the 0.2 s settle of a slow release.
TEST_F(ShelfDragTest, ASlowFlickPastTheStartStillOvershootsAndReturns) {
    m_shelf->setPositionX(-30.0f);
    swipe(eng::Vec2(100.0f, 50.0f), eng::Vec2(180.0f, 50.0f), 0.25, 5);
    const std::vector<float> path = trace(m_shelf, 30);
    EXPECT_NEAR(path[5], 50.0f, 0.5f);
    EXPECT_GT(path[14], 0.5f) << "still on the way back after 0.25 s";
    EXPECT_FLOAT_EQ(path.back(), 0.0f);
    EXPECT_EQ(m_stops, 1);
}

TEST_F(ShelfDragTest, LimitScrollBoundsTheDragOnBothEnds) {
    m_shelf->setLimitScroll(true, 30.0f, 10.0f);
    EXPECT_EQ(m_shelf->getMoveAbleRect(), eng::Rect(-730.0f, -10000.0f, 740.0f, 20000.0f));
    swipe(eng::Vec2(100.0f, 50.0f), eng::Vec2(300.0f, 50.0f), 0.5, 10, false);
    EXPECT_FLOAT_EQ(m_shelf->getPositionX(), 10.0f);
    lift(0, eng::Vec2(300.0f, 50.0f));
    m_shelf->setLimitScroll(false, 0.0f, 0.0f);
    EXPECT_EQ(m_shelf->getMoveAbleRect(), eng::Rect());
}

TEST_F(ShelfDragTest, TouchOnAMovingStripStopsItUnderTheFinger) {
    m_shelf->setPositionX(-200.0f);
    swipe(eng::Vec2(200.0f, 50.0f), eng::Vec2(120.0f, 50.0f), 0.05, 2);
    frames(3);
    ASSERT_NE(m_shelf->getActionByTag(GXScrollLayer::kTagScrollAction), nullptr);
    press(0, eng::Vec2(150.0f, 50.0f));
    EXPECT_EQ(m_shelf->getActionByTag(GXScrollLayer::kTagScrollAction), nullptr);
    const float held = m_shelf->getPositionX();
    frames(20);
    EXPECT_FLOAT_EQ(m_shelf->getPositionX(), held);
    lift(0, eng::Vec2(150.0f, 50.0f));
}

TEST_F(ShelfDragTest, TouchesOutsideTheTouchRectDoNotDrag) {
    swipe(eng::Vec2(400.0f, 50.0f), eng::Vec2(300.0f, 50.0f), 0.5, 5);
    EXPECT_FLOAT_EQ(m_shelf->getPositionX(), 0.0f);
    // The touch rect stays put while the strip moves under it.
    m_shelf->setPositionX(-400.0f);
    swipe(eng::Vec2(250.0f, 50.0f), eng::Vec2(200.0f, 50.0f), 0.5, 5);
    EXPECT_FLOAT_EQ(m_shelf->getPositionX(), -450.0f);
}

TEST_F(ShelfDragTest, PausedStripIgnoresTouchesUntilResumed) {
    m_shelf->pauseScroll();
    swipe(eng::Vec2(200.0f, 50.0f), eng::Vec2(100.0f, 50.0f), 0.5, 5);
    EXPECT_FLOAT_EQ(m_shelf->getPositionX(), 0.0f);
    m_shelf->resumeScroll();
    EXPECT_TRUE(m_shelf->isScrollPaused());  // resumes 0.1 s later
    frames(8);
    EXPECT_FALSE(m_shelf->isScrollPaused());
    swipe(eng::Vec2(200.0f, 50.0f), eng::Vec2(100.0f, 50.0f), 0.5, 5);
    EXPECT_FLOAT_EQ(m_shelf->getPositionX(), -100.0f);
}

}  // namespace
}  // namespace scroll_test
