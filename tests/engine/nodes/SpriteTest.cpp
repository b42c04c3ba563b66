/*
 * Draws sprites into small images and compares single pixels, or one whole stored picture, with
 * the colours expected. The drawing tests follow one path: make a texture and a sprite, place the
 * sprite so that it covers a known part of the image, call renderNode and read the result with
 * pixelAt, whose rows count from the top. Where a sprite cannot be made, the factories are
 * expected to return null and log a line.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestTextures.h"

using eng::Color4B;
using eng::RefPtr;
using eng::Sprite;
using eng::Vec2;
using testing_support::colorNear;
using testing_support::pixelAt;

namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255);
const Color4B kBlack(0, 0, 0, 255);

class SpriteTest : public testing_support::GLTest {
protected:
    // 16 x 16, quadrants red and green on top, blue and yellow below.
    eng::Texture2D* quadrants() { return testing_support::quadrantTexture(16, kRed, kGreen, kBlue, kYellow); }
};

TEST_F(SpriteTest, TransformsFlipsAndColourShowAsExpected) {
    // setUp is a plain function pointer, so the lambdas can capture nothing and work on the sprite
    // handed to them.
    struct Case {
        const char* name;
        void (*setUp)(Sprite*);
        Color4B topLeft;          // the colour seen near the drawn picture's top-left corner
    };
    // A quarter turn clockwise brings the bottom-left blue quadrant to the top left. The tint
    // multiplies red by yellow, which leaves red, and an opacity of 128 over black then gives 128.
    const Case cases[] = {
        {"plain", [](Sprite*) {}, kRed},
        {"rotated 90 clockwise", [](Sprite* s) { s->setRotation(90); }, kBlue},
        {"flipped in x", [](Sprite* s) { s->setFlippedX(true); }, kGreen},
        {"flipped in y", [](Sprite* s) { s->setFlippedY(true); }, kBlue},
        {"mirrored by scale", [](Sprite* s) { s->setScaleX(-s->getScaleX()); }, kGreen},
        {"tinted half transparent", [](Sprite* s) {
             s->setColor(eng::Color3B(255, 255, 0));
             s->setOpacity(128);
         }, Color4B(128, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithTexture(quadrants());
        sprite->setPosition(16, 16);
        // Doubled to 32 x 32 and centred on (16, 16), the sprite covers the whole image, so pixel
        // (4, 4) lies well inside the top-left quadrant of 16 x 16.
        sprite->setScale(sprite->getScaleX() * 2);
        // Runs after the scaling, because the mirrored case negates the x scale it finds. Scaling
        // afterwards from that negative value would mirror the sprite in y as well.
        c.setUp(sprite);
        RefPtr<eng::Image> image = renderNode(sprite, 32, 32);
        EXPECT_TRUE(colorNear(pixelAt(*image, 4, 4), c.topLeft));
    }

    // The same cases side by side, kept as a picture.
    eng::Node* root = eng::Node::create();
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        Sprite* sprite = Sprite::createWithTexture(quadrants());
        // Three columns, 40 apart: case 4 lands in column 1 of the second row, at (60, 60). At
        // scale 2 a sprite is 32 wide, which leaves a gap of 8 to its neighbour.
        sprite->setPosition(20.0f + 40.0f * (i % 3), 100.0f - 40.0f * (i / 3));
        sprite->setScale(2);
        cases[i].setUp(sprite);
        root->addChild(sprite);
    }
    Sprite* child = Sprite::createWithTexture(quadrants());   // a child inherits its parent's transform
    Sprite* parent = Sprite::createWithTexture(quadrants());
    parent->setPosition(64, 20);
    parent->setRotation(45);
    child->setPosition(16, 16);
    child->setScale(0.5f);
    parent->addChild(child);
    root->addChild(parent);
    EXPECT_TRUE(testing_support::matchesGolden(*renderNode(root, 128, 128), "sprite_transforms"));
}

TEST_F(SpriteTest, ASpriteFromAFileShowsThePictureAtItsSize) {
    Sprite* sprite = Sprite::create(std::string(ZARVELLE_SOURCE_DIR) + "/tests/fixtures/render/quadrants_rgba.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(4, 4));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(sprite->getBlendFunc(), eng::BlendFunc::ALPHA_PREMULTIPLIED);
    sprite->getTexture()->setAliasTexParameters();
    // The middle anchor at (2, 2) lays the 4 x 4 picture exactly over the 4 x 4 image, so each
    // pixel shows one texel.
    sprite->setPosition(2, 2);
    RefPtr<eng::Image> image = renderNode(sprite, 4, 4);
    EXPECT_TRUE(colorNear(pixelAt(*image, 0, 0), kRed));
    EXPECT_TRUE(colorNear(pixelAt(*image, 3, 0), Color4B(0, 128, 0, 255)));   // half-transparent green over black
    EXPECT_TRUE(colorNear(pixelAt(*image, 0, 3), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(*image, 3, 3), kBlack));                   // transparent
}

TEST_F(SpriteTest, ATextureRectShowsOnlyThatPartAtItsOwnSize) {
    // The rectangle is measured in texels from the top-left corner, so (8, 8) begins the
    // bottom-right quarter.
    Sprite* sprite = Sprite::createWithTexture(quadrants(), eng::Rect(8, 8, 8, 8));   // the yellow quarter
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(8, 8));
    sprite->setAnchorPoint(Vec2::ZERO);
    RefPtr<eng::Image> image = renderNode(sprite, 8, 8);
    EXPECT_TRUE(colorNear(pixelAt(*image, 0, 0), kYellow));
    EXPECT_TRUE(colorNear(pixelAt(*image, 7, 7), kYellow));
}

TEST_F(SpriteTest, BlendingFollowsTheTexturesAlphaUntilSet) {
    const Color4B straight(255, 0, 0, 128);                   // red at half alpha, not premultiplied
    struct Case {
        const char* name;
        bool premultipliedTexture;
        uint8_t opacity;
        Color4B expected;                                     // over black
    };
    // Red at half alpha gives 255 * 128 / 255 = 128 over black, and half opacity brings that to
    // 128 * 128 / 255, about 64. Both kinds of texture describe the same colour, so their results
    // must agree.
    const Case cases[] = {
        {"premultiplied", true, 255, Color4B(128, 0, 0, 255)},
        {"premultiplied at half opacity", true, 128, Color4B(64, 0, 0, 255)},
        {"straight", false, 255, Color4B(128, 0, 0, 255)},
        {"straight at half opacity", false, 128, Color4B(64, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Color4B texel = c.premultipliedTexture ? Color4B(128, 0, 0, 128) : straight;
        eng::Texture2D* texture = eng::Texture2D::createWithData(&texel, 1, 1, c.premultipliedTexture);
        Sprite* sprite = Sprite::createWithTexture(texture);
        // Premultiplied texels already carry their alpha. Blending them as straight ones would
        // multiply by it a second time and darken 128 to about 64.
        EXPECT_EQ(sprite->getBlendFunc(), c.premultipliedTexture ? eng::BlendFunc::ALPHA_PREMULTIPLIED
                                                                 : eng::BlendFunc::ALPHA_NON_PREMULTIPLIED);
        sprite->setOpacity(c.opacity);
        sprite->setScale(8);
        sprite->setPosition(4, 4);
        EXPECT_TRUE(colorNear(pixelAt(*renderNode(sprite, 8, 8), 4, 4), c.expected));
    }
    Sprite* replacing = Sprite::createWithTexture(testing_support::solidTexture(Color4B(0, 0, 0, 0)));
    replacing->setBlendFunc(eng::BlendFunc::DISABLE);        // writes its transparent pixels as they are
    replacing->setTexture(testing_support::solidTexture(Color4B(0, 0, 0, 0)));
    // A blend function set by hand has to survive a change of texture; one left alone follows the
    // texture, as the cases above show.
    EXPECT_EQ(replacing->getBlendFunc(), eng::BlendFunc::DISABLE);
    replacing->setAnchorPoint(Vec2::ZERO);
    replacing->setScale(2);
    // The background is white because blending a transparent sprite would leave it white; zeros
    // show that the pixels were written as they are.
    EXPECT_TRUE(colorNear(pixelAt(*renderNode(replacing, 8, 8, eng::Color4F::WHITE), 4, 4), Color4B(0, 0, 0, 0)));
}

TEST_F(SpriteTest, AProgramOrProgramStateReplacesTheDefaultShading) {
    Sprite* sprite = Sprite::createWithTexture(testing_support::solidTexture(Color4B(255, 128, 0, 255)));
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setGLProgram(eng::GLProgramCache::getInstance()->getProgram(eng::GLProgramCache::kPositionTextureGrey));
    // The grey of (255, 128, 0) is 76.2 + 75.1 plus 0.5 for rounding, cut to 151. The blue share
    // is zero and left out.
    int grey = static_cast<int>(0.299f * 255 + 0.587f * 128 + 0.5f);
    EXPECT_TRUE(colorNear(pixelAt(*renderNode(sprite, 4, 4), 1, 1), Color4B(grey, grey, grey, 255)));
    // A null program brings the default shading back, so the texture's own colour returns.
    sprite->setGLProgram(nullptr);
    EXPECT_TRUE(colorNear(pixelAt(*renderNode(sprite, 4, 4), 1, 1), Color4B(255, 128, 0, 255)));
}

TEST_F(SpriteTest, MissingPicturesGiveNullWithALogLine) {
    testing_support::LogCapture log;
    EXPECT_EQ(Sprite::create("no/such/file.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    // One line for each of the four refused calls.
    EXPECT_EQ(log.lines().size(), 4u);
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);                                 // draws nothing, but exists
    EXPECT_TRUE(colorNear(pixelAt(*renderNode(empty, 4, 4), 1, 1), kBlack));
}

}  // namespace
