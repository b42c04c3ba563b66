/*
 * Checks how GXSprite behaves as a node: its rectangles under nested transforms, the protected
 * node and its place in the drawing order, cloning, and greying. The tests build small trees, and
 * where drawing matters they render them into a 32 x 32 image and sample points where one, two or
 * three pictures overlap. Helpers let those points be written in world coordinates. Engine sprites
 * and layers are mixed in with GXSprite nodes because cloning and greying have to deal with both
 * kinds.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/effects/GXSpriteShaderGray.h"
#include "game/framework/nodes/GXSprite.h"
#include "tests/game/framework/nodes/NodeTestFiles.h"

namespace {

using testing_support::colorNear;
using testing_support::pixelAt;

constexpr int kRender = 32;

// The pixel at world point (x, y) of a kRender-square render (rows top first).
eng::Color4B worldPixel(const eng::Image& image, int x, int y) {
    // World y runs upwards and image rows run downwards, so y = 0 is row 31 and y = 6 is row 25.
    // Points must lie within 0 to 31.
    return pixelAt(image, x, kRender - 1 - y);
}

// The zero anchor makes the position the lower-left corner, so a 12-pixel picture placed at 16
// covers 16 to 28.
eng::Sprite* plainSprite(const std::string& file, const eng::Vec2& position) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    sprite->setAnchorPoint(eng::Vec2::ZERO);
    sprite->setPosition(position);
    return sprite;
}

using GXSpriteNodeTest = NodeFilesTest;

TEST_F(GXSpriteNodeTest, RectanglesFollowTheTransform) {
    eng::Node* parent = eng::Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    GXSprite* sprite = GXSprite::spriteWithFile("a.png");
    sprite->setPosition(10, 10);
    sprite->setScale(1.5f);
    parent->addChild(sprite);

    EXPECT_EQ(sprite->getContentRectInNode(), eng::Rect(0, 0, 8, 8));
    // Scaled by 1.5 about its centre, the 8 x 8 sprite covers 12 x 12 in the parent, starting at
    // 10 - 6 = 4. The parent doubles that and moves it: 100 + 2 x 4 = 108, 50 + 2 x 4 = 58, and a
    // side of 24. The content scale size further down counts the sprite's own scale only, hence
    // 12.
    eng::Rect world = sprite->getContentRectInWorld();
    EXPECT_FLOAT_EQ(world.origin.x, 108.0f);
    EXPECT_FLOAT_EQ(world.origin.y, 58.0f);
    EXPECT_FLOAT_EQ(world.size.width, 24.0f);
    EXPECT_FLOAT_EQ(world.size.height, 24.0f);
    EXPECT_EQ(sprite->getContentScaleSize(), eng::Size(12, 12));
}

TEST_F(GXSpriteNodeTest, ProtectedNodeDrawsBetweenThePictureAndTheUpperChildren) {
    GXSprite* owner = GXSprite::spriteWithFile("a.png");  // red, 8..16
    owner->setAnchorPoint(eng::Vec2::ZERO);
    owner->setPosition(8, 8);
    owner->addChild(plainSprite("a_s2.png", eng::Vec2(-4, -4)), -1);               // yellow, 4..18, below
    owner->getProtectedNode()->addChild(plainSprite("a_s.png", eng::Vec2(4, 4)));  // green, 12..22
    owner->addChild(plainSprite("a_s1.png", eng::Vec2(8, 8)), 1);                  // blue, 16..28, on top
    EXPECT_TRUE(owner->hasProtectedNode());
    EXPECT_EQ(owner->getChildrenCount(), 2u) << "the protected node is not a child";

    // Each sample point adds a picture that must win over those below it. At 6 there is yellow
    // alone, at 10 red covers yellow, at 14 the protected green covers red and yellow, and at 20
    // the blue child covers green. A wrong order changes at least one colour.
    eng::RefPtr<eng::Image> image = renderNode(owner, kRender, kRender);
    EXPECT_TRUE(colorNear(worldPixel(*image, 6, 6), {255, 255, 0, 255}));
    EXPECT_TRUE(colorNear(worldPixel(*image, 10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(worldPixel(*image, 14, 14), {0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(worldPixel(*image, 20, 20), {0, 0, 255, 255}));
}

TEST_F(GXSpriteNodeTest, ProtectedNodeFollowsLifeCycleColourAndOpacity) {
    GXSprite* owner = GXSprite::spriteWithFile("a.png");
    eng::Node* inside = eng::Sprite::create("b.png");
    owner->getProtectedNode()->addChild(inside);
    owner->setColor(eng::Color3B(200, 100, 50));
    owner->setOpacity(120);
    EXPECT_EQ(inside->getDisplayedColor(), eng::Color3B(200, 100, 50));
    EXPECT_EQ(inside->getDisplayedOpacity(), 120);

    m_scene->addChild(owner);
    EXPECT_TRUE(owner->getProtectedNode()->isRunning());
    EXPECT_TRUE(inside->isRunning());
    // The new nodes are autoreleased and no frame has run to drain the pool, so the inside pointer
    // is still valid after the owner leaves the scene.
    owner->removeFromParent();
    EXPECT_FALSE(inside->isRunning());

    // Here the order is turned round: the sprite enters the scene before its protected node is
    // first asked for.
    GXSprite* running = GXSprite::spriteWithFile("a.png");
    m_scene->addChild(running);
    EXPECT_TRUE(running->getProtectedNode()->isRunning()) << "made while running: entered at once";
}

TEST_F(GXSpriteNodeTest, CloneCopiesLooksAndOnlyInteractiveChildrenUnlessAsked) {
    GXSprite* source = GXSprite::spriteWithFile("a.png");
    source->setColor(eng::Color3B(1, 2, 3));
    source->setOpacity(77);
    source->setFlippedY(true);
    source->setBlendFunc(eng::BlendFunc::ADDITIVE);
    source->setPosition(5, 6);
    source->setOnClick([](eng::Node*, GXTouchEvent*) {});
    source->addChild(eng::Sprite::create("b.png"), 0, 5);
    source->addChild(GXSprite::spriteWithFile("a_s.png"), 0, 6);
    source->addChild(eng::LayerColor::create(eng::Color4B(9, 9, 9, 255), 3, 3), 0, 7);
    // The protected node's content is cloned as well, even in the bare copy. The tags tell the
    // nodes apart: 6 is the one interactive child and survives the bare clone, 5 and 7 are engine
    // nodes and come only when asked for, and 8 must turn up under the copy's protected node, not
    // among its children.
    source->getProtectedNode()->addChild(GXSprite::spriteWithFile("b.png"), 0, 8);

    auto* bare = dynamic_cast<GXSprite*>(source->clone(false, false));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getTexture(), source->getTexture());
    EXPECT_EQ(bare->getSpriteFileName(), "a.png");
    EXPECT_TRUE(bare->isSpriteLoaded());
    EXPECT_EQ(bare->getColor(), eng::Color3B(1, 2, 3));
    EXPECT_EQ(bare->getOpacity(), 77);
    EXPECT_TRUE(bare->isFlippedY());
    EXPECT_EQ(bare->getBlendFunc(), eng::BlendFunc::ADDITIVE);
    EXPECT_EQ(bare->getPosition(), eng::Vec2(5, 6));
    EXPECT_FALSE(bare->isClickAble()) << "touch settings come only with copyTouch";
    ASSERT_EQ(bare->getChildrenCount(), 1u);
    EXPECT_EQ(bare->getChildren()[0]->getTag(), 6);
    ASSERT_TRUE(bare->hasProtectedNode());
    EXPECT_NE(bare->getProtectedNode()->getChildByTag(8), nullptr);

    auto* full = dynamic_cast<GXSprite*>(source->clone(true, true));
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->isClickAble());
    EXPECT_EQ(full->getChildrenCount(), 3u);
    EXPECT_NE(dynamic_cast<eng::Sprite*>(full->getChildByTag(5)), nullptr);
    EXPECT_NE(dynamic_cast<eng::LayerColor*>(full->getChildByTag(7)), nullptr);

    GXSprite* lazy = GXSprite::spriteWithoutLoad("a.png");
    auto* lazyCopy = dynamic_cast<GXSprite*>(lazy->clone(false, false));
    ASSERT_NE(lazyCopy, nullptr);
    EXPECT_FALSE(lazyCopy->isSpriteLoaded());
    // The copy was made before any load, so it can only succeed here if clone passed on the file
    // name.
    lazyCopy->loadSpriteTexture(false);
    EXPECT_EQ(lazyCopy->getTexture(), cached("a.png"));
}

TEST_F(GXSpriteNodeTest, GreyedSpriteShowsLuminanceAndKeepsAlpha) {
    GXSprite* red = GXSprite::spriteWithFile("a.png");
    red->setPosition(16, 16);
    red->setGrayEnabled(true, false);
    EXPECT_TRUE(red->isGrayEnabled());
    eng::RefPtr<eng::Image> grey = renderNode(red, kRender, kRender);
    // The luminance of pure red is 0.299 x 255 = 76.
    EXPECT_TRUE(colorNear(worldPixel(*grey, 16, 16), {76, 76, 76, 255}));

    red->setGrayEnabled(false, false);
    eng::RefPtr<eng::Image> back = renderNode(red, kRender, kRender);
    EXPECT_TRUE(colorNear(worldPixel(*back, 16, 16), {255, 0, 0, 255}));

    // Half-transparent red: grey 0.299 x 128 over the black background, coverage kept.
    GXSprite* half = GXSprite::spriteWithFile("half.png");
    half->setPosition(16, 16);
    half->setGrayEnabled(true, false);
    // The background is cleared to transparent because over an opaque one the resulting alpha
    // would be 255 and say nothing about the sprite's own.
    eng::RefPtr<eng::Image> halfGrey = renderNode(half, kRender, kRender, eng::Color4F::TRANSPARENT_BLACK);
    EXPECT_TRUE(colorNear(worldPixel(*halfGrey, 16, 16), {38, 38, 38, 128}));
}

TEST_F(GXSpriteNodeTest, DisabledAndGreyedTreeTurnsGreyThroughout) {
    GXSprite* parent = GXSprite::spriteWithFile("b.png");
    parent->setAnchorPoint(eng::Vec2::ZERO);
    GXSprite* child = GXSprite::spriteWithFile("a.png");
    child->setAnchorPoint(eng::Vec2::ZERO);
    child->setPosition(20, 20);
    parent->addChild(child);
    eng::Sprite* plain = plainSprite("a_s1.png", eng::Vec2(20, 0));
    parent->addChild(plain);

    // The second argument carries both changes down the tree. The engine sprite has no grey state
    // to ask for, so its shader program is compared instead.
    parent->setEnabled(false, true);
    parent->setGrayEnabled(true, true);
    EXPECT_FALSE(child->isEnabled());
    EXPECT_TRUE(child->isGrayEnabled());
    // Plain children share the one grey program of the interactive nodes.
    EXPECT_EQ(plain->getGLProgram(), GXSpriteShaderGray::getShader());
    EXPECT_EQ(child->getGLProgram(), GXSpriteShaderGray::getShader());
    eng::RefPtr<eng::Image> image = renderNode(parent, kRender, kRender);
    EXPECT_TRUE(colorNear(worldPixel(*image, 22, 22), {76, 76, 76, 255})) << "interactive child";
    // Pure blue has a luminance of 0.114 x 255 = 29.
    EXPECT_TRUE(colorNear(worldPixel(*image, 22, 2), {29, 29, 29, 255})) << "plain child";
    // White has full luminance, so greying leaves the parent's own picture unchanged.
    EXPECT_TRUE(colorNear(worldPixel(*image, 4, 4), {255, 255, 255, 255}));

    parent->setGrayEnabled(false, true);
    parent->setEnabled(true, true);
    eng::RefPtr<eng::Image> colour = renderNode(parent, kRender, kRender);
    EXPECT_TRUE(colorNear(worldPixel(*colour, 22, 22), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(worldPixel(*colour, 22, 2), {0, 0, 255, 255}));
}

}  // namespace
