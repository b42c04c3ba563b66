/*
 * Renders DrawNode shapes into images and checks pixels, opacity, clearing and the vertex limit.
 * Shapes are given with y upwards, and at() turns that y into an image row, so probes use the same
 * coordinates as the drawing calls. In an image 64 pixels high, y 16 becomes row 47.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/nodes/DrawNode.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"

using eng::Color4B;
using eng::Color4F;
using eng::DrawNode;
using eng::RefPtr;
using eng::Vec2;
using testing_support::colorNear;
using testing_support::pixelAt;

namespace {

using DrawNodeTest = testing_support::GLTest;

const Color4B kBlack(0, 0, 0, 255);

// Rows count from the top in images; shapes are placed with y up.
Color4B at(const eng::Image& image, int x, int y) { return pixelAt(image, x, image.getHeight() - 1 - y); }

TEST_F(DrawNodeTest, DotsSegmentsAndPolygonsCoverWhatTheySay) {
    DrawNode* node = DrawNode::create();
    node->drawDot(Vec2(16, 16), 8, Color4F(1, 0, 0, 1));
    node->drawSegment(Vec2(40, 8), Vec2(56, 24), 3, Color4F(0, 1, 0, 1));
    const Vec2 triangle[] = {Vec2(8, 40), Vec2(28, 40), Vec2(18, 58)};
    node->drawPolygon(triangle, 3, Color4F(0, 0, 1, 1), 2, Color4F(1, 1, 0, 1));
    node->drawSolidRect(Vec2(40, 40), Vec2(56, 56), Color4F(1, 1, 1, 0.5f));
    RefPtr<eng::Image> image = renderNode(node, 64, 64);
    struct Probe {
        const char* what;
        int x, y;
        Color4B expected;
    };
    // Distances are taken from pixel centres: (22, 22) is about 9.2 from the dot's centre, past
    // the radius of 8 yet inside its bounding square, so a square dot would fail. (57, 26) is
    // about 2.9 from the segment's end, just within its radius of 3.
    const Probe probes[] = {
        {"dot centre", 16, 16, Color4B(255, 0, 0, 255)},
        {"dot edge inside", 22, 16, Color4B(255, 0, 0, 255)},
        {"outside the dot's corner", 22, 22, kBlack},
        {"segment middle", 48, 16, Color4B(0, 255, 0, 255)},
        {"round end beyond the line", 57, 26, Color4B(0, 255, 0, 255)},
        {"beside the segment", 48, 24, kBlack},
        {"polygon inside", 18, 46, Color4B(0, 0, 255, 255)},
        {"polygon border", 18, 40, Color4B(255, 255, 0, 255)},
        {"half-transparent rect", 48, 48, Color4B(128, 128, 128, 255)},
        {"nothing", 32, 32, kBlack},
    };
    for (const Probe& p : probes) EXPECT_TRUE(colorNear(at(*image, p.x, p.y), p.expected, 3)) << p.what;
    EXPECT_TRUE(testing_support::matchesGolden(*image, "draw_node"));
}

TEST_F(DrawNodeTest, OpacityIsAppliedWhenDrawnAndClearEmptiesTheNode) {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect(Vec2(0, 0), Vec2(8, 8), Color4F(0, 1, 0, 1));
    // Set after the rectangle was recorded, so the opacity has to take effect at render time;
    // green drops from 255 to 128.
    node->setOpacity(128);
    EXPECT_TRUE(colorNear(at(*renderNode(node, 8, 8), 4, 4), Color4B(0, 128, 0, 255)));
    node->clear();
    EXPECT_EQ(node->getVertexCount(), 0u);
    EXPECT_TRUE(colorNear(at(*renderNode(node, 8, 8), 4, 4), kBlack));
}

TEST_F(DrawNodeTest, ShapesBeyondTheVertexLimitAreDroppedWithALogLine) {
    DrawNode* node = DrawNode::create();
    testing_support::LogCapture log;
    // The dots share one spot, so those kept still paint pixel (4, 4) white when the rest are
    // dropped.
    for (int i = 0; i < 3000; ++i) node->drawDot(Vec2(4, 4), 2, Color4F(1, 1, 1, 1));   // 32 vertices each
    EXPECT_LE(node->getVertexCount(), eng::Renderer::kMaxBatchVertices);
    EXPECT_GT(log.count("DrawNode"), 0u);
    EXPECT_TRUE(colorNear(at(*renderNode(node, 8, 8), 4, 4), Color4B(255, 255, 255, 255)));
}

}  // namespace
