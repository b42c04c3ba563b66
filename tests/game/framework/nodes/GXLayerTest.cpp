/*
 * Exercises a layer's content rectangles, picture loading, cloning, clipping and draw order. The
 * geometry tests compare rectangles directly, with sprites whose bottom-left corner sits on their
 * position so that the expected numbers can be added up by hand. The drawing tests render a node
 * tree into a 32 x 32 image and sample single pixels, where the colour tells which node won or
 * whether a clip cut it away. Sample points are given in world coordinates and turned into image
 * rows by one helper.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/ScreenCapture.h"
#include "game/framework/nodes/GXLayer.h"
#include "game/framework/nodes/GXSprite.h"
#include "tests/game/framework/nodes/NodeTestFiles.h"

namespace {

using testing_support::colorNear;
using testing_support::pixelAt;

constexpr int kRender = 32;

eng::Color4B worldPixel(const eng::Image& image, int x, int y) {
    // World y grows upwards while image rows count from the top, so world y 5 is row 32 - 1 - 5 =
    // 26.
    return pixelAt(image, x, kRender - 1 - y);
}

GXLayer* layerOfSize(float width, float height) {
    GXLayer* layer = GXLayer::create();
    layer->setContentSize(eng::Size(width, height));
    return layer;
}

GXSprite* spriteAt(const std::string& file, const eng::Vec2& position) {
    GXSprite* sprite = GXSprite::spriteWithFile(file);
    // With a zero anchor the position is the bottom-left corner; the 8 x 8 "a.png" at (5, 5) spans
    // 5..13.
    sprite->setAnchorPoint(eng::Vec2::ZERO);
    sprite->setPosition(position);
    return sprite;
}

// A white square covering the whole render.
eng::LayerColor* fill() {
    return eng::LayerColor::create(eng::Color4B::WHITE, kRender, kRender);
}

using GXLayerTest = NodeFilesTest;

TEST_F(GXLayerTest, ContentRectEnclosesTheInteractiveChildrenOnly) {
    GXLayer* layer = layerOfSize(300, 200);
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->getGXInstanceType(), 2);
    EXPECT_EQ(layer->getContentRectInWorld(), eng::Rect(10, 20, 300, 200))
        << "no children: its own rectangle";

    layer->addChild(eng::Sprite::create("b.png"));
    EXPECT_EQ(layer->getContentRectInWorld(), eng::Rect(10, 20, 300, 200)) << "plain children do not count";

    layer->addChild(spriteAt("a.png", eng::Vec2(5, 5)));        // world 15..23, 25..33
    layer->addChild(spriteAt("a_d.png", eng::Vec2(200, 150)));  // world 210..226, 170..186
    // The union runs over x 15..226 and y 25..186, hence 211 x 161; the layer's own 300 x 200 no
    // longer takes part.
    EXPECT_EQ(layer->getContentRectInWorld(), eng::Rect(15, 25, 211, 161));
    // In node space the layer's position (10, 20) drops out, which turns (15, 25) into (5, 5).
    EXPECT_EQ(layer->getContentRectInNode(), eng::Rect(5, 5, 211, 161));
    EXPECT_EQ(layer->getContentScaleSize(), eng::Size(211, 161));
    EXPECT_EQ(layer->getSelfRectInNode(), eng::Rect(0, 0, 300, 200));
}

TEST_F(GXLayerTest, NestedLayersCountTheirInteractiveGrandchildren) {
    GXLayer* outer = layerOfSize(500, 500);
    GXLayer* inner = layerOfSize(400, 400);
    inner->setPosition(100, 100);
    inner->addChild(spriteAt("a.png", eng::Vec2(0, 0)));
    outer->addChild(inner);
    // The inner layer's own 400 x 400 does not count once it has an interactive child; only the 8
    // x 8 sprite at the inner layer's corner does.
    EXPECT_EQ(outer->getContentRectInWorld(), eng::Rect(100, 100, 8, 8));
}

TEST_F(GXLayerTest, LoadAndUnloadShowAndHideWithTheChildrensPictures) {
    GXLayer* layer = layerOfSize(100, 100);
    GXSprite* child = GXSprite::spriteWithFile("a.png");
    eng::Sprite* plain = eng::Sprite::create("b.png");
    layer->addChild(child);
    layer->addChild(plain);

    // Unloading hides the layer and releases the interactive child's picture, but the plain sprite
    // keeps its texture.
    layer->unloadSpriteTexture();
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(child->isSpriteLoaded());
    EXPECT_EQ(plain->getTexture(), cached("b.png"));

    layer->loadSpriteTexture(false);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(child->isSpriteLoaded());
    EXPECT_EQ(child->getTexture(), cached("a.png"));

    // The suffix goes in front of the extension, so "a.png" becomes "a_s.png"; removing it leads
    // back to the first picture.
    layer->loadSpriteTextureAddSuffix("_s", "", false);
    EXPECT_EQ(child->getTexture(), cached("a_s.png"));
    layer->loadSpriteTextureRemoveSuffix("_s", false);
    EXPECT_EQ(child->getTexture(), cached("a.png"));
}

TEST_F(GXLayerTest, CloneIsAPlainLayerWithTheSameSizeAndChildren) {
    GXLayer* layer = layerOfSize(120, 60);
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setPosition(7, 8);
    layer->addChild(spriteAt("a.png", eng::Vec2(1, 1)), 3, 11);
    layer->addChild(eng::Sprite::create("b.png"), 0, 12);
    layer->getProtectedNode()->addChild(GXSprite::spriteWithFile("b.png"), 0, 13);

    // The second flag decides about plain children: with false only the interactive sprite is
    // copied, with true the plain one as well. The protected node's child is copied even with
    // false.
    auto* copy = dynamic_cast<GXLayer*>(layer->clone(false, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), eng::Size(120, 60));
    EXPECT_FALSE(copy->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(copy->getPosition(), eng::Vec2(7, 8));
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    EXPECT_EQ(copy->getChildByTag(11)->getLocalZOrder(), 3);
    EXPECT_NE(copy->getProtectedNode()->getChildByTag(13), nullptr);
    EXPECT_EQ(dynamic_cast<GXLayer*>(layer->clone(false, true))->getChildrenCount(), 2u);
}

struct ClipCase {
    const char* name;
    eng::Vec2 layerPosition;
    eng::Rect clip;
    bool inParentSpace;
    eng::Vec2 inside;   // world points that must be drawn
    eng::Vec2 outside;  // and one that must not
};

TEST_F(GXLayerTest, ClippingDrawsOnlyInsideTheRectangle) {
    // The last two cases share a layer at x 10 and a clip of 0..10. In the layer's own space the
    // clip covers world x 10..20, so 15 is drawn and 5 is not; in the parent's space it covers
    // 0..10 and the two points swap.
    const ClipCase kCases[] = {
        {"own space", eng::Vec2(4, 4), eng::Rect(0, 0, 10, 10), false, eng::Vec2(8, 8), eng::Vec2(20, 20)},
        {"own space moved", eng::Vec2(10, 0), eng::Rect(0, 0, 10, 10), false, eng::Vec2(15, 5),
         eng::Vec2(5, 5)},
        {"parent space", eng::Vec2(10, 0), eng::Rect(0, 0, 10, 10), true, eng::Vec2(5, 5), eng::Vec2(15, 5)},
    };
    for (const ClipCase& c : kCases) {
        SCOPED_TRACE(c.name);
        eng::Node* root = eng::Node::create();
        GXLayer* layer = layerOfSize(kRender, kRender);
        layer->setPosition(c.layerPosition);
        layer->addChild(fill());
        // The first square starts at the layer's corner, so for a layer at x 10 it leaves world x
        // 0..10 empty. Without this second square those pixels would be black with or without a
        // clip, and the check would prove nothing.
        eng::LayerColor* around = eng::LayerColor::create(eng::Color4B::WHITE, kRender, kRender);
        around->setPosition(-c.layerPosition);  // covers the whole render from inside the layer
        layer->addChild(around);
        layer->setClipArea(c.clip, c.inParentSpace);
        EXPECT_TRUE(layer->isClipAreaEnabled());
        root->addChild(layer);
        eng::RefPtr<eng::Image> image = renderNode(root, kRender, kRender);
        EXPECT_TRUE(colorNear(worldPixel(*image, int(c.inside.x), int(c.inside.y)), {255, 255, 255, 255}));
        EXPECT_TRUE(colorNear(worldPixel(*image, int(c.outside.x), int(c.outside.y)), {0, 0, 0, 255}));

        // The outside point turning white once the clip is off shows that the clip alone had kept
        // it black.
        layer->setClipEnabled(false);
        eng::RefPtr<eng::Image> unclipped = renderNode(root, kRender, kRender);
        EXPECT_TRUE(
            colorNear(worldPixel(*unclipped, int(c.outside.x), int(c.outside.y)), {255, 255, 255, 255}));
    }
}

TEST_F(GXLayerTest, CaptureReusesTheScreenClipMovedByTheCaptureOffset) {
    GXLayer* layer = layerOfSize(kRender, kRender);
    layer->addChild(fill());
    layer->setClipArea(eng::Rect(0, 0, 10, 10), false);
    // This render has to come first, since it sets the clip box that the capture reuses.
    renderNode(layer, kRender, kRender);  // an ordinary frame: the box is 0..10

    // The offset of 12 moves the box from 0..10 to 12..22, so x 15 is now inside and x 5 outside.
    // The render must fall between beginCapture and endCapture to get the shift.
    eng::ScreenCapture::beginCapture(eng::Vec2(12, 0), false);
    eng::RefPtr<eng::Image> image = renderNode(layer, kRender, kRender);
    eng::ScreenCapture::endCapture();
    EXPECT_TRUE(colorNear(worldPixel(*image, 15, 5), {255, 255, 255, 255})) << "inside the moved box";
    EXPECT_TRUE(colorNear(worldPixel(*image, 5, 5), {0, 0, 0, 255})) << "where the screen's box was";
}

TEST_F(GXLayerTest, ClipInsideADisjointOuterClipDrawsNothing) {
    GXLayer* outer = layerOfSize(kRender, kRender);
    outer->setClipArea(eng::Rect(0, 0, 10, 10), false);
    GXLayer* inner = layerOfSize(kRender, kRender);
    // This box covers 20..30 and the outer one 0..10, so they share no pixel and the white fill
    // must vanish altogether.
    inner->setClipArea(eng::Rect(20, 20, 10, 10), false);
    inner->addChild(fill());
    outer->addChild(inner);
    // Drawn after the clipped layers and outside both boxes, this blue square appears only if the
    // clip was lifted again.
    eng::LayerColor* afterwards = eng::LayerColor::create(eng::Color4B(0, 0, 255, 255), 4, 4);
    afterwards->setPosition(28, 0);
    eng::Node* root = eng::Node::create();
    root->addChild(outer);
    root->addChild(afterwards);

    eng::RefPtr<eng::Image> image = renderNode(root, kRender, kRender);
    // The points lie in the outer box only, in the inner box only, and in neither.
    for (eng::Vec2 p : {eng::Vec2(5, 5), eng::Vec2(25, 25), eng::Vec2(15, 15)}) {
        EXPECT_TRUE(colorNear(worldPixel(*image, int(p.x), int(p.y)), {0, 0, 0, 255})) << p.x << ", " << p.y;
    }
    EXPECT_TRUE(colorNear(worldPixel(*image, 30, 2), {0, 0, 255, 255})) << "the clip ends with the layer";
}

TEST_F(GXLayerTest, ProtectedNodeDrawsBeforeTheUpperChildren) {
    GXLayer* layer = layerOfSize(kRender, kRender);
    layer->addChild(spriteAt("a.png", eng::Vec2(0, 0)), 1);                   // red 0..8, on top
    layer->getProtectedNode()->addChild(spriteAt("b.png", eng::Vec2(0, 0)));  // white 0..18
    layer->addChild(spriteAt("a_s2.png", eng::Vec2(10, 10)), -1);             // yellow 10..24, below
    eng::RefPtr<eng::Image> image = renderNode(layer, kRender, kRender);
    // Each pixel settles one step of the order: at 4 red covers white, at 12 white covers yellow,
    // and 20 lies past the white picture's edge at 18, so yellow shows.
    EXPECT_TRUE(colorNear(worldPixel(*image, 4, 4), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(worldPixel(*image, 12, 12), {255, 255, 255, 255}));
    EXPECT_TRUE(colorNear(worldPixel(*image, 20, 20), {255, 255, 0, 255}));
}

}  // namespace
