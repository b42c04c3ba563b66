/*
 * Renders solid and gradient layers into small off-screen images and checks single pixels against
 * colours worked out by hand; the stacking test compares a whole picture with a stored golden
 * image instead. Node positions count upwards from the bottom-left while pixelAt counts rows from
 * the top, so a height y in a 32-pixel image is read at row 31 - y. Several tests change a layer
 * after its first rendering and render it again, so they also check that setters reach a layer
 * that has already been drawn.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/scene/Director.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/GoldenImage.h"

using eng::Color4B;
using eng::LayerColor;
using eng::LayerGradient;
using eng::RefPtr;
using eng::Vec2;
using testing_support::colorNear;
using testing_support::pixelAt;

namespace {

using LayerTest = testing_support::GLTest;

TEST_F(LayerTest, AColourLayerFillsItsSizeFromItsCornerWithItsOpacity) {
    LayerColor* full = LayerColor::create(Color4B(0, 0, 255, 255));
    EXPECT_EQ(full->getContentSize(), m_director->getWinSize());
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 128), 20, 10);
    layer->setPosition(4, 2);                       // the corner, whatever the anchor
    eng::Node* root = eng::Node::create();
    root->addChild(layer);
    RefPtr<eng::Image> image = renderNode(root, 32, 32);
    // Half-opaque red over black gives 255 * 128 / 255 = 128. At (4, 2) with size 20x10 the layer
    // covers x 4 to 23 and y 2 to 11, so (23, 11) is its last pixel, while x 25 and y 13 lie just
    // outside.
    EXPECT_TRUE(colorNear(pixelAt(*image, 5, 31 - 3), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(*image, 23, 31 - 11), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(*image, 25, 31 - 3), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(*image, 5, 31 - 13), Color4B(0, 0, 0, 255)));
    layer->setOpacity(255);
    layer->setColor(eng::Color3B(0, 255, 0));
    EXPECT_TRUE(colorNear(pixelAt(*renderNode(root, 32, 32), 5, 31 - 3), Color4B(0, 255, 0, 255)));
}

TEST_F(LayerTest, AGradientRunsFromStartToEndAlongItsVector) {
    const Color4B white(255, 255, 255, 255), black(0, 0, 0, 255);
    struct Case {
        const char* name;
        Vec2 vector;
        bool compressed;
        Color4B topLeft, bottomRight, centre;
    };
    // The three vectors share their expected colours because each leads away from the top-left and
    // towards the bottom-right, with the centre halfway. The corner tolerance leaves room for
    // pixel centres lying half a pixel inside the ramp.
    const Case cases[] = {
        {"downwards", Vec2(0, -1), true, white, black, Color4B(128, 128, 128, 255)},
        {"to the right", Vec2(1, 0), true, white, black, Color4B(128, 128, 128, 255)},
        {"diagonal", Vec2(1, -1), true, white, black, Color4B(128, 128, 128, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerGradient* layer = LayerGradient::create(white, black, c.vector);
        layer->setCompressedInterpolation(c.compressed);
        layer->setContentSize(eng::Size(64, 64));
        RefPtr<eng::Image> image = renderNode(layer, 64, 64);
        EXPECT_TRUE(colorNear(pixelAt(*image, 0, 0), c.topLeft, 8));
        EXPECT_TRUE(colorNear(pixelAt(*image, 63, 63), c.bottomRight, 8));
        EXPECT_TRUE(colorNear(pixelAt(*image, 32, 32), c.centre, 6));
    }
    // Off the diagonals, compressing stretches the ramp so that the far corners reach the end
    // colours: the near side corners come out darker than without it.
    LayerGradient* compressed = LayerGradient::create(white, black, Vec2(1, -2));
    LayerGradient* uncompressed = LayerGradient::create(white, black, Vec2(1, -2));
    uncompressed->setCompressedInterpolation(false);
    for (LayerGradient* layer : {compressed, uncompressed}) layer->setContentSize(eng::Size(64, 64));
    // Pixel (63, 0) is the top-right corner. Along (1, -2) the outer corners project to -3 and 3
    // and this one to -1, a third of the way, so the compressed ramp gives 255 * 2/3 = 170. The
    // uncompressed value agrees with a unit-length vector: 255 * (1 + 1/sqrt(5)) / 2 is about 185.
    int lighter = pixelAt(*renderNode(uncompressed, 64, 64), 63, 0).r;
    int darker = pixelAt(*renderNode(compressed, 64, 64), 63, 0).r;
    EXPECT_TRUE(colorNear(Color4B(lighter, 0, 0, 255), Color4B(185, 0, 0, 255), 4));
    EXPECT_TRUE(colorNear(Color4B(darker, 0, 0, 255), Color4B(170, 0, 0, 255), 4));
}

TEST_F(LayerTest, GradientOpacitiesAndTheNodesOpacityCombine) {
    LayerGradient* layer = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(255, 0, 0, 0));
    layer->setContentSize(eng::Size(16, 16));
    RefPtr<eng::Image> image = renderNode(layer, 16, 16);
    EXPECT_GT(pixelAt(*image, 8, 0).r, 230);                      // opaque red at the top
    EXPECT_LT(pixelAt(*image, 8, 15).r, 25);                      // faded out at the bottom
    layer->setOpacity(128);
    // The centre of the top row lies 1/32 down the ramp, so its opacity is 31/32 of the start, and
    // 128 * 31/32 = 124.
    EXPECT_TRUE(colorNear(pixelAt(*renderNode(layer, 16, 16), 8, 0), Color4B(124, 0, 0, 255), 6));
    // The new start colour carries no opacity, so the strong blue below also shows that the start
    // opacity stayed at 255.
    layer->setStartColor(eng::Color3B(0, 0, 255));
    layer->setOpacity(255);
    EXPECT_GT(pixelAt(*renderNode(layer, 16, 16), 8, 0).b, 230);
}

TEST_F(LayerTest, LayersStackAsExpected) {
    eng::Node* root = eng::Node::create();
    LayerGradient* sky = LayerGradient::create(Color4B(40, 80, 220, 255), Color4B(250, 200, 120, 255));
    sky->setContentSize(eng::Size(96, 64));
    LayerColor* band = LayerColor::create(Color4B(255, 255, 255, 96), 96, 16);
    band->setPosition(0, 24);
    LayerGradient* corner = LayerGradient::create(Color4B(0, 160, 0, 255), Color4B(0, 60, 0, 0), Vec2(1, 1));
    corner->setContentSize(eng::Size(40, 40));
    // The layers share one z order, so the order of these calls decides what covers what; swapping
    // them changes the golden picture.
    root->addChild(sky);
    root->addChild(band);
    root->addChild(corner);
    EXPECT_TRUE(testing_support::matchesGolden(*renderNode(root, 96, 64), "layers"));
}

}  // namespace
