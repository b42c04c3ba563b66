/*
 * Draws a 64x64 sprite through a progress timer and checks which part of it shows. Radial timers
 * are probed at points around the centre, bars by the rectangle of their lit pixels. Both ways
 * rely on the test picture being bright everywhere, so that a dark pixel means the timer left it
 * out. Two golden pictures cover the exact shapes.
 */
#include "engine/nodes/ProgressTimer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/nodes/NodesFixture.h"
#include "tests/engine/nodes/PixelBounds.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::Color4B;
using eng::ProgressTimer;
using eng::Vec2;

class ProgressTimerTest : public testing_support::NodesTest {
protected:
    ProgressTimer* timer() {
        // Green is 200 in each pixel, above the limits used to tell lit from dark, while red and
        // blue vary with the position so that the golden pictures also show shifted or mirrored
        // texture coordinates. The largest value, 63 * 4 = 252, still fits a byte.
        eng::Sprite* sprite = eng::Sprite::createWithTexture(
            makeTexture(64, 64, [](int x, int y) { return Color4B(static_cast<uint8_t>(x * 4), 200, static_cast<uint8_t>(y * 4), 255); }));
        ProgressTimer* t = ProgressTimer::create(sprite);
        t->setAnchorPoint(Vec2(0, 0));
        return t;
    }
    // Whether the pixel in direction `degrees` (clockwise from twelve o'clock) from the centre is lit.
    static bool litAt(const eng::Image& image, float degrees, float radius = 20.0f) {
        float r = eng::degreesToRadians(degrees);
        // Rows grow downwards, so the cosine is subtracted: 90 degrees gives (52, 32), to the
        // right of the centre.
        int x = static_cast<int>(32 + radius * std::sin(r)), y = static_cast<int>(32 - radius * std::cos(r));
        eng::Color4B c = testing_support::pixelAt(image, x, y);
        return c.g > 100;
    }
};

TEST_F(ProgressTimerTest, RadialAtThirtyPercentMatchesGolden) {
    ProgressTimer* t = timer();
    t->setType(ProgressTimer::Type::Radial);
    t->setPercentage(30);
    auto image = renderNode(t, 64, 64);
    // 30% of a turn is 108 degrees clockwise from the top.
    for (float inside : {10.0f, 60.0f, 100.0f}) EXPECT_TRUE(litAt(*image, inside)) << inside;
    for (float outside : {118.0f, 200.0f, 300.0f, 350.0f}) EXPECT_FALSE(litAt(*image, outside)) << outside;
    EXPECT_TRUE(testing_support::matchesGolden(*image, "progress_radial_30"));
}

TEST_F(ProgressTimerTest, ReversedRadialSweepsCounterClockwise) {
    ProgressTimer* t = timer();
    // The type is not set, so this relies on a new timer being radial. Thirty percent
    // counter-clockwise covers 252 to 360 degrees, which takes in 300 and leaves out 60.
    t->setReverseDirection(true);
    t->setPercentage(30);
    auto image = renderNode(t, 64, 64);
    EXPECT_TRUE(litAt(*image, 300.0f));
    EXPECT_FALSE(litAt(*image, 60.0f));
}

TEST_F(ProgressTimerTest, BarAtSixtyPercentMatchesGolden) {
    ProgressTimer* t = timer();
    t->setType(ProgressTimer::Type::Bar);
    t->setMidpoint(Vec2(0, 0.5f));
    // A rate of 0 on an axis keeps the full extent there, so only the width follows the
    // percentage: 0.6 * 64 = 38.4 pixels from the left.
    t->setBarChangeRate(Vec2(1, 0));
    t->setPercentage(60);
    auto image = renderNode(t, 64, 64);
    eng::Rect ink = testing_support::litBounds(*image);
    EXPECT_NEAR(ink.origin.x, 0, 1);
    EXPECT_NEAR(ink.size.width, 0.6f * 64, 1.5f);
    EXPECT_NEAR(ink.size.height, 64, 1);
    EXPECT_TRUE(testing_support::matchesGolden(*image, "progress_bar_60"));
}

TEST_F(ProgressTimerTest, BarMidpointsRatesAndReverse) {
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        bool reverse;
        eng::Rect expected;   // lit pixels, columns and rows from the top-left
    };
    // At 50 percent a changing axis shows 32 of its 64 pixels. The midpoint decides where they
    // lie: at 0.5 they start at 16, at 1 they start at 32. Midpoints count from the bottom and the
    // expected rows from the top, so a bar from the bottom starts at row 32.
    const Case cases[] = {
        {"from the right", Vec2(1, 0.5f), Vec2(1, 0), false, eng::Rect(32, 0, 32, 64)},
        {"reverse mirrors the left start", Vec2(0, 0.5f), Vec2(1, 0), true, eng::Rect(32, 0, 32, 64)},
        {"from the bottom", Vec2(0.5f, 0), Vec2(0, 1), false, eng::Rect(0, 32, 64, 32)},
        {"both axes from the centre", Vec2(0.5f, 0.5f), Vec2(1, 1), false, eng::Rect(16, 16, 32, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* t = timer();
        t->setType(ProgressTimer::Type::Bar);
        t->setMidpoint(c.midpoint);
        t->setBarChangeRate(c.rate);
        t->setReverseDirection(c.reverse);
        t->setPercentage(50);
        eng::Rect ink = testing_support::litBounds(*renderNode(t, 64, 64));
        EXPECT_NEAR(ink.origin.x, c.expected.origin.x, 1);
        EXPECT_NEAR(ink.origin.y, c.expected.origin.y, 1);
        EXPECT_NEAR(ink.size.width, c.expected.size.width, 1.5f);
        EXPECT_NEAR(ink.size.height, c.expected.size.height, 1.5f);
    }
}

TEST_F(ProgressTimerTest, PercentageIsClampedAndEndsDrawNothingOrAll) {
    ProgressTimer* t = timer();
    t->setPercentage(-5);
    EXPECT_EQ(t->getPercentage(), 0.0f);
    EXPECT_EQ(testing_support::litPixelCount(*renderNode(t, 64, 64)), 0);
    t->setPercentage(250);
    EXPECT_EQ(t->getPercentage(), 100.0f);
    // The count must be exact: at 100 percent the sweep has to reach the corners of the square
    // too.
    EXPECT_EQ(testing_support::litPixelCount(*renderNode(t, 64, 64)), 64 * 64);

    testing_support::LogCapture log;
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
