#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/framework/scroll/MCycleScroll.h"
#include "tests/game/framework/scroll/ScrollFixture.h"

namespace scroll_test {
namespace {

// Six cells of 100 (a sequence of three put in twice) in a 200 wide window: the strip's range
// is -400..0 and it wraps by 350.
class CycleTest : public ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        m_picker = makeShelf(MCycleScroll::create(), 6, eng::Rect(0.0f, 0.0f, 200.0f, 100.0f));
        m_picker->updateScroll();
    }
    // Whether the items cover the whole window at the strip's present position.
    bool windowCovered() const {
        const float left = m_picker->getPositionX();
        return left <= 0.0f && left + 600.0f >= 200.0f;
    }

    MCycleScroll* m_picker = nullptr;
};

// The sum runs through the item itself, and the result never passes -min.
TEST_F(CycleTest, ItemScrollPositionCountsThroughTheItem) {
    const float low = m_picker->getMinPosition();
    for (int index : {0, 2, 5}) {
        SCOPED_TRACE(index);
        EXPECT_FLOAT_EQ(m_picker->getItemScrollPosition(index), -std::max(low, 100.0f * float(index + 1)));
    }
}

TEST_F(CycleTest, WrapDistanceIsHalfTheItemsPlusHalfACell) {
    EXPECT_TRUE(m_picker->isHScrollbox());
    EXPECT_FLOAT_EQ(m_picker->getWrapDistance(), 350.0f);
    const struct {
        int count;
        float distance;
    } cases[] = {{5, 250.0f}, {1, 50.0f}, {0, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        MCycleScroll* other = MCycleScroll::create();
        other->initWithItems(makeItems(c.count), eng::Rect(0.0f, 0.0f, 200.0f, 100.0f), nullptr, false, 180,
                             eng::Color3B::GRAY, false, false, true, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ(other->getWrapDistance(), c.distance);
    }
}

TEST_F(CycleTest, StripPastAnEndJumpsBackAtTheNextFrame) {
    const struct {
        float from;
        float to;
    } cases[] = {{-401.0f, -51.0f}, {1.0f, -349.0f}, {-200.0f, -200.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        m_picker->setPositionX(c.from);
        frame();
        EXPECT_FLOAT_EQ(m_picker->getPositionX(), c.to);
    }
}

TEST_F(CycleTest, RangeShorterThanTheWrapStopsAtTheEndInsteadOfBouncing) {
    MCycleScroll* wide = makeShelf(MCycleScroll::create(), 6, eng::Rect(0.0f, 0.0f, 300.0f, 100.0f));
    wide->updateScroll();
    wide->setPositionX(-301.0f);  // range -300..0: a jump of 350 would land past 0
    frame();
    EXPECT_FLOAT_EQ(wide->getPositionX(), 0.0f);
    frames(3);
    EXPECT_FLOAT_EQ(wide->getPositionX(), 0.0f);
}

// Dragging on and on either way keeps the window full: the strip jumps by the wrap distance
// whenever it passes an end.
TEST_F(CycleTest, LongDragsWrapInBothDirectionsWithoutAGap) {
    for (float direction : {-1.0f, 1.0f}) {
        SCOPED_TRACE(direction);
        const float from = direction < 0.0f ? 190.0f : 10.0f;
        int wraps = 0;
        float travelled = 0.0f;
        for (int stroke = 0; stroke < 7; ++stroke) {  // 7 slow strokes of 180 points
            press(0, eng::Vec2(from, 50.0f));
            for (int i = 1; i <= 12; ++i) {
                const float before = m_picker->getPositionX();
                move(0, eng::Vec2(from + direction * 15.0f * float(i), 50.0f));
                frame(0.05);
                const float after = m_picker->getPositionX();
                ASSERT_TRUE(windowCovered()) << "stroke " << stroke << " step " << i << " at " << after;
                if (std::fabs(after - before) > 100.0f) {
                    ++wraps;
                    EXPECT_NEAR(std::fabs(after - before), 350.0f - 15.0f, 0.01f);
                }
                travelled += 15.0f;
            }
            lift(0, eng::Vec2(from + direction * 180.0f, 50.0f));
            frame();
        }
        EXPECT_FLOAT_EQ(travelled, 1260.0f);
        EXPECT_GE(wraps, 3);
    }
}

TEST_F(CycleTest, TouchRectStartsAndEndsTheDrag) {
    m_picker->setPositionX(-100.0f);
    swipe(eng::Vec2(250.0f, 50.0f), eng::Vec2(150.0f, 50.0f), 0.5, 5);  // begins outside
    EXPECT_FLOAT_EQ(m_picker->getPositionX(), -100.0f);
    press(0, eng::Vec2(150.0f, 50.0f));
    for (int i = 1; i <= 5; ++i) {
        frame(0.1);
        move(0, eng::Vec2(150.0f - 10.0f * float(i), 50.0f));
    }
    EXPECT_FLOAT_EQ(m_picker->getPositionX(), -150.0f);
    move(0, eng::Vec2(100.0f, 150.0f));  // off the strip: it stops following
    move(0, eng::Vec2(60.0f, 150.0f));
    EXPECT_FLOAT_EQ(m_picker->getPositionX(), -150.0f);
    lift(0, eng::Vec2(60.0f, 150.0f));
}

TEST_F(CycleTest, FlickPastTheEndJumpsIntoTheRangeAndFinishesThere) {
    m_picker->setPositionX(-310.0f);
    int pageChanges = 0;
    m_picker->setOnPageChange([&](eng::Node*, float, float) { ++pageChanges; });
    swipe(eng::Vec2(150.0f, 50.0f), eng::Vec2(70.0f, 50.0f), 0.05, 2, false);
    const float atRelease = m_picker->getPositionX();
    lift(0, eng::Vec2(70.0f, 50.0f));
    // target -390 - 320 < min: jump to min + D = -50, then ease to -50 - 320 = -370.
    EXPECT_FLOAT_EQ(atRelease, -390.0f);
    const std::vector<float> path = trace(m_picker, 25);
    EXPECT_NEAR(path.front(), -50.0f, 40.0f);
    EXPECT_FLOAT_EQ(path.back(), -370.0f);
    for (float x : path) EXPECT_GE(x, -400.0f);  // no overshoot past the end
    EXPECT_EQ(m_stops, 1);
    // A flick of 250 ms travels no further but still eases for 0.3 s before it stops.
    m_stops = 0;
    m_picker->setPositionX(-200.0f);
    swipe(eng::Vec2(150.0f, 50.0f), eng::Vec2(90.0f, 50.0f), 0.25, 5);
    EXPECT_NE(m_picker->getActionByTag(GXScrollLayer::kTagScrollAction), nullptr);
    EXPECT_EQ(m_stops, 0);
    const float atSlowRelease = m_picker->getPositionX();
    frames(20);
    EXPECT_FLOAT_EQ(m_picker->getPositionX(), atSlowRelease);
    EXPECT_EQ(m_stops, 1);
    // A release without a flick inside the range reports a stop at once.
    m_stops = 0;
    swipe(eng::Vec2(150.0f, 50.0f), eng::Vec2(130.0f, 50.0f), 0.5, 5);
    EXPECT_EQ(m_stops, 1);
    EXPECT_EQ(m_picker->getActionByTag(GXScrollLayer::kTagScrollAction), nullptr);
    EXPECT_EQ(pageChanges, 0);
}

}  // namespace
}  // namespace scroll_test
