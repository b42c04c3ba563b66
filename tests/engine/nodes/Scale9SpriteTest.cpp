/*
 * Stretches a 30x30 picture with differently coloured corners, edges and centre, and probes pixels
 * to see which of the nine parts landed where. The picture is used both as a file and as part of a
 * larger texture. Anchoring each sprite at (0, 0) makes it fill the rendered image exactly, so
 * probe positions can be worked out from the preferred size.
 */
#include "engine/nodes/Scale9Sprite.h"

#include <gtest/gtest.h>

#include "engine/nodes/SpriteFrame.h"
#include "tests/engine/nodes/NodesFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::Color4B;
using eng::Rect;
using eng::Scale9Sprite;
using eng::Size;
using testing_support::colorNear;
using testing_support::pixelAt;

const Color4B kCorner(255, 0, 0, 255), kEdge(0, 255, 0, 255), kCentre(0, 0, 255, 255);

// 30x30: 10-pixel red corners, green edges, a blue centre.
Color4B ninePatch(int x, int y) {
    // Columns and rows 10 to 19 are the middle band. Outside it on both axes is a corner, on one
    // axis an edge: (5, 15) is green.
    bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
    if (edgeX && edgeY) return kCorner;
    return edgeX || edgeY ? kEdge : kCentre;
}

class Scale9SpriteTest : public testing_support::NodesTest {
protected:
    void SetUp() override {
        NodesTest::SetUp();
        writePicture("nine.png", 30, 30, ninePatch);
    }
};

TEST_F(Scale9SpriteTest, StretchesEdgesAndCentreButKeepsCorners) {
    Scale9Sprite* sprite = Scale9Sprite::create("nine.png", Rect(10, 10, 10, 10));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getOriginalSize(), Size(30, 30));
    sprite->setPreferredSize(Size(100, 40));
    sprite->setAnchorPoint(eng::Vec2(0, 0));
    auto image = renderNode(sprite, 100, 40);
    struct Probe {
        const char* name;
        int x, y;
        Color4B expected;
    };
    // With corners kept at 10 pixels, the centre covers columns 10 to 89 and rows 10 to 29. The
    // probe at (15, 15) tells this from plain scaling, where the left column would be 33 pixels
    // wide and the pixel green.
    const Probe probes[] = {
        {"top-left corner", 5, 5, kCorner},     {"bottom-right corner", 95, 35, kCorner},
        {"top edge stretched", 50, 5, kEdge},   {"left edge", 5, 20, kEdge},
        {"centre stretched", 50, 20, kCentre},  {"just inside the corner", 15, 15, kCentre},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(colorNear(pixelAt(*image, p.x, p.y), p.expected, 4));
    }
    EXPECT_TRUE(testing_support::matchesGolden(*image, "scale9_wide"));
}

TEST_F(Scale9SpriteTest, SmallerThanTheCornersShrinksThemInProportion) {
    Scale9Sprite* sprite = Scale9Sprite::create("nine.png", Rect(10, 10, 10, 10));
    // Two 10-pixel corners need 20 pixels but only 10 are there, so each shrinks to 5. Columns 2
    // and 7 then fall in the left and right corners.
    sprite->setPreferredSize(Size(10, 60));
    sprite->setAnchorPoint(eng::Vec2(0, 0));
    auto image = renderNode(sprite, 10, 60);
    EXPECT_TRUE(colorNear(pixelAt(*image, 2, 2), kCorner, 4));
    EXPECT_TRUE(colorNear(pixelAt(*image, 7, 2), kCorner, 4));    // no centre column left
    EXPECT_TRUE(colorNear(pixelAt(*image, 2, 30), kEdge, 4));
    EXPECT_TRUE(testing_support::matchesGolden(*image, "scale9_narrow"));
}

TEST_F(Scale9SpriteTest, ZeroInsetsUseTheMiddleThird) {
    // A third of 30 is 10, so leaving out the rectangle must cut the picture just as Rect(10, 10,
    // 10, 10) does.
    Scale9Sprite* sprite = Scale9Sprite::create("nine.png");
    sprite->setPreferredSize(Size(90, 90));
    sprite->setAnchorPoint(eng::Vec2(0, 0));
    auto image = renderNode(sprite, 90, 90);
    EXPECT_TRUE(colorNear(pixelAt(*image, 5, 5), kCorner, 4));
    EXPECT_TRUE(colorNear(pixelAt(*image, 45, 5), kEdge, 4));
    EXPECT_TRUE(colorNear(pixelAt(*image, 45, 45), kCentre, 4));
}

TEST_F(Scale9SpriteTest, SpriteFrameAreaIsUsedAndMissingInputLogs) {
    // The frame is the right half of a 60x30 texture whose left half is white.
    eng::Texture2D* texture = makeTexture(60, 30, [](int x, int y) { return x < 30 ? Color4B::WHITE : ninePatch(x - 30, y); });
    // If the frame's offset were ignored, the corner probe would hit the white half instead of
    // red.
    auto* frame = eng::SpriteFrame::createWithTexture(texture, Rect(30, 0, 30, 30));
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(frame, Rect(10, 10, 10, 10));
    ASSERT_NE(sprite, nullptr);
    sprite->setPreferredSize(Size(40, 40));
    sprite->setAnchorPoint(eng::Vec2(0, 0));
    auto image = renderNode(sprite, 40, 40);
    EXPECT_TRUE(colorNear(pixelAt(*image, 2, 2), kCorner, 4));
    EXPECT_TRUE(colorNear(pixelAt(*image, 20, 20), kCentre, 4));

    // Capturing starts after the rendering, so the two lines belong to the two failed creations,
    // one each.
    testing_support::LogCapture log;
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("no-such-frame"), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
