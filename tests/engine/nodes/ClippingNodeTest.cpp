/*
 * Renders clipped sprites into 64 x 64 images and probes pixels to check which parts survive, for
 * stencil clipping and for scissor rectangles. The fixture's content sprite has a green value of
 * four times its column, so a probe also shows that the content sits where it should: column 12
 * gives 48. clipped() joins that content to a stencil sprite. Probes count rows from the top,
 * while node positions have y upwards.
 */
#include "engine/nodes/ClippingNode.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Sprite.h"
#include "tests/engine/nodes/NodesFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

using eng::ClippingNode;
using eng::Color4B;
using eng::Sprite;
using eng::Vec2;
using testing_support::colorNear;
using testing_support::pixelAt;

const Color4B kBlack(0, 0, 0, 255);

class ClippingNodeTest : public testing_support::NodesTest {
protected:
    // A 64x64 content sprite: a horizontal red-to-yellow gradient, placed with its corner at 0,0.
    Sprite* content() {
        Sprite* sprite = Sprite::createWithTexture(
            makeTexture(64, 64, [](int x, int) { return Color4B(255, static_cast<uint8_t>(x * 4), 0, 255); }));
        sprite->setAnchorPoint(Vec2(0, 0));
        return sprite;
    }
    // A 64x64 stencil: an opaque disc of radius 24 in the middle of a transparent square.
    Sprite* disc() {
        Sprite* sprite = Sprite::createWithTexture(makeTexture(64, 64, [](int x, int y) {
            bool inside = std::hypot(x + 0.5f - 32.0f, y + 0.5f - 32.0f) < 24.0f;
            return inside ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 0);
        }));
        sprite->setPosition(32, 32);
        return sprite;
    }
    // `stencil` may be null, which gives a clipping node with content but no shape.
    ClippingNode* clipped(Sprite* stencil) {
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->addChild(content());
        return clip;
    }
};

TEST_F(ClippingNodeTest, StencilModesMatchGoldens) {
    struct Case {
        const char* name;
        float threshold;
        bool inverted;
        Color4B atCentre, atCorner, atDiscEdgeGap;   // the gap: inside the square, outside the disc
    };
    const Color4B red(255, 128, 0, 255);
    // At threshold 1 the stencil's transparent pixels count as part of the shape, so the entire
    // square lets content through; at 0.5 only the opaque disc does.
    const Case cases[] = {
        {"clip_stencil_square", 1.0f, false, red, kBlack, Color4B(255, 48, 0, 255)},
        {"clip_alpha_disc", 0.5f, false, red, kBlack, kBlack},
        {"clip_alpha_disc_inverted", 0.5f, true, kBlack, Color4B(255, 0, 0, 255), Color4B(255, 48, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClippingNode* clip = clipped(disc());
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        // Shrink the stencil so its square leaves a frame of content around it.
        clip->getStencil()->setScale(0.75f);
        auto image = renderNode(clip, 64, 64);
        EXPECT_TRUE(colorNear(pixelAt(*image, 32, 32), c.atCentre, 6));
        EXPECT_TRUE(colorNear(pixelAt(*image, 1, 1), c.atCorner, 6));
        // Scaled by 0.75 about its centre, the square spans 8 to 56 and the disc has radius 18.
        // Pixel (12, 12) is inside the square but about 27.6 from the centre, so it lies outside
        // the disc.
        EXPECT_TRUE(colorNear(pixelAt(*image, 12, 12), c.atDiscEdgeGap, 6));
        EXPECT_TRUE(testing_support::matchesGolden(*image, c.name));
    }
}

TEST_F(ClippingNodeTest, NestedClippingIntersectsTheShapes) {
    // Outer: the left 40 columns. Inner: the bottom 40 rows (rows 24..63 from the top).
    auto band = [this](float w, float h) {
        // The 4 x 4 texture is stretched to w by h from its bottom-left corner: 40 x 64 is a scale
        // of 10 by 16.
        Sprite* sprite = Sprite::createWithTexture(makeTexture(4, 4, [](int, int) { return Color4B::WHITE; }));
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setScale(w / 4.0f, h / 4.0f);
        return sprite;
    };
    ClippingNode* outer = ClippingNode::create(band(40, 64));
    ClippingNode* inner = ClippingNode::create(band(64, 40));
    inner->addChild(content());
    outer->addChild(inner);
    Sprite* sibling = content();   // drawn after the nested node: only the outer clip applies
    // Opaque content here would paint (10, 10), which the outer shape lets through, and break the
    // outer-only probe.
    sibling->setOpacity(0);
    outer->addChild(sibling);
    auto image = renderNode(outer, 64, 64);
    EXPECT_TRUE(colorNear(pixelAt(*image, 10, 50), Color4B(255, 40, 0, 255), 6));  // in both
    EXPECT_TRUE(colorNear(pixelAt(*image, 10, 10), kBlack, 6));                    // outer only
    EXPECT_TRUE(colorNear(pixelAt(*image, 50, 50), kBlack, 6));                    // inner only
}

TEST_F(ClippingNodeTest, ASiblingDoesNotInheritTheShapeOfTheOneBefore) {
    auto band = [this](float x, float w) {
        Sprite* sprite = Sprite::createWithTexture(makeTexture(4, 4, [](int, int) { return Color4B::WHITE; }));
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(x, 0);
        sprite->setScale(w / 4.0f, 16.0f);
        return sprite;
    };
    eng::Node* root = eng::Node::create();
    ClippingNode* first = clipped(band(0, 32));   // marks the left half, draws nothing
    // front() is the content sprite that clipped() added. With it hidden, colour in the left half
    // could come only from the second node's content showing through the first node's shape.
    first->getChildren().front()->setVisible(false);
    root->addChild(first);
    root->addChild(clipped(band(32, 32)));        // draws the right half only
    auto image = renderNode(root, 64, 64);
    EXPECT_TRUE(colorNear(pixelAt(*image, 10, 32), kBlack, 6));
    EXPECT_TRUE(colorNear(pixelAt(*image, 50, 32), Color4B(255, 200, 0, 255), 6));
}

TEST_F(ClippingNodeTest, StateIsRestoredForWhatFollows) {
    eng::Node* root = eng::Node::create();
    root->addChild(clipped(disc()));
    Sprite* after = content();
    after->setPosition(0, 0);
    // The higher z order puts this sprite after the clipping node. Pixel (1, 1) is outside the
    // disc, so a stencil test left switched on would keep it black.
    after->setLocalZOrder(1);
    root->addChild(after);
    auto image = renderNode(root, 64, 64);
    // The sprite drawn after the clipping node is whole again.
    EXPECT_TRUE(colorNear(pixelAt(*image, 1, 1), Color4B(255, 0, 0, 255), 6));
}

TEST_F(ClippingNodeTest, WithoutAStencilOnlyAnInvertedNodeShowsChildren) {
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "normal");
        ClippingNode* clip = clipped(nullptr);
        // With no shape, nothing counts as inside: the normal node hides its child and the
        // inverted one shows it, with green 128 at column 32.
        clip->setInverted(inverted);
        auto image = renderNode(clip, 64, 64);
        EXPECT_TRUE(colorNear(pixelAt(*image, 32, 32), inverted ? Color4B(255, 128, 0, 255) : kBlack, 6));
    }
}

TEST_F(ClippingNodeTest, ScissorRectangleClipsChildrenAndNestedBoxesIntersect) {
    auto* outer = eng::ClippingRectangleNode::create(eng::Rect(8, 8, 40, 40));
    auto* inner = eng::ClippingRectangleNode::create(eng::Rect(24, 0, 40, 64));
    inner->addChild(content());
    outer->addChild(inner);
    auto image = renderNode(outer, 64, 64);
    // Rows count from the top; the box spans columns 24..47 and rows 16..55.
    EXPECT_TRUE(colorNear(pixelAt(*image, 30, 30), Color4B(255, 120, 0, 255), 6));
    // These three probes each miss one box: column 12 is left of the inner one, row 10 (y 53) is
    // above the outer one, and column 50 is right of the outer one.
    EXPECT_TRUE(colorNear(pixelAt(*image, 12, 30), kBlack, 6));
    EXPECT_TRUE(colorNear(pixelAt(*image, 30, 10), kBlack, 6));
    EXPECT_TRUE(colorNear(pixelAt(*image, 50, 30), kBlack, 6));
    EXPECT_TRUE(testing_support::matchesGolden(*image, "clip_scissor"));

    // Both have to be switched off: (2, 2) lies outside the outer box and the inner one, so either
    // alone would keep it black.
    outer->setClippingEnabled(false);
    inner->setClippingEnabled(false);
    auto whole = renderNode(outer, 64, 64);
    EXPECT_TRUE(colorNear(pixelAt(*whole, 2, 2), Color4B(255, 8, 0, 255), 6));
}

}  // namespace
