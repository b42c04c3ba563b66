/*
 * Draws two kinds of tile node into a 32 x 32 image and reads single pixels back, next to checks
 * on sizes and child counts. The fixture has to write the pictures and register their folder
 * first, because the create calls look them up by bare name. Each test ends with a missing file,
 * for which create gives null.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "game/framework/nodes/GXLayerTile.h"
#include "game/framework/nodes/GXSpriteTile.h"
#include "tests/game/framework/nodes/NodeTestFiles.h"

namespace {

using testing_support::colorNear;
using testing_support::pixelAt;

constexpr int kRender = 32;
const eng::Color4B kRed(255, 0, 0, 255);
const eng::Color4B kBlue(0, 0, 255, 255);

// Counts y from the bottom as the scene does: y = 2 reads image row 32 - 1 - 2 = 29. The image
// must be kRender high.
eng::Color4B worldPixel(const eng::Image& image, int x, int y) {
    return pixelAt(image, x, kRender - 1 - y);
}

using GXTileTest = NodeFilesTest;

TEST_F(GXTileTest, SpriteTileRepeatsThePictureOverItsRectangle) {
    GXSpriteTile* tile = GXSpriteTile::create("stripes.png", eng::Rect(0, 0, 16, 4));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getContentSize(), eng::Size(16, 4));
    EXPECT_EQ(tile->getTexture()->getWrapS(), eng::Texture2D::Wrap::Repeat);
    tile->setAnchorPoint(eng::Vec2::ZERO);
    eng::RefPtr<eng::Image> image = renderNode(tile, kRender, kRender);
    // Four copies of red | blue, each 4 points wide; sample the middle of each half.
    for (int copy = 0; copy < 4; ++copy) {
        SCOPED_TRACE(copy);
        // Copy 2 starts at x = 8, so x = 9 must be red and x = 11 blue.
        EXPECT_TRUE(colorNear(worldPixel(*image, copy * 4 + 1, 2), kRed));
        EXPECT_TRUE(colorNear(worldPixel(*image, copy * 4 + 3, 2), kBlue));
    }
    EXPECT_EQ(GXSpriteTile::create("missing.png", eng::Rect(0, 0, 4, 4)), nullptr);
}

TEST_F(GXTileTest, LayerTileCoversAGridAndCountsItAsContent) {
    GXLayerTile* layer = GXLayerTile::create("a.png", 0.5f, 3, 2);  // tiles of 4 x 4
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTileSpriteFileName(), "a.png");
    EXPECT_FLOAT_EQ(layer->getOneTileWidth(), 4.0f);
    EXPECT_FLOAT_EQ(layer->getOneTileHeight(), 4.0f);
    EXPECT_FLOAT_EQ(layer->getTileWidth(), 12.0f);
    EXPECT_FLOAT_EQ(layer->getTileHeight(), 8.0f);
    EXPECT_EQ(layer->getTileBatchNode()->getChildrenCount(), 6u);

    layer->setPosition(10, 5);
    EXPECT_EQ(layer->getContentRectInWorld(), eng::Rect(10, 5, 12, 8)) << "the grid, not the layer's size";
    // Back to the origin, so that pixel coordinates are also grid coordinates.
    layer->setPosition(0, 0);
    eng::RefPtr<eng::Image> image = renderNode(layer, kRender, kRender);
    // The grid spans 12 x 8, so (11, 7) is its outermost pixel, while x = 13 and y = 10 below fall
    // outside.
    EXPECT_TRUE(colorNear(worldPixel(*image, 11, 7), kRed)) << "the last tile";
    EXPECT_TRUE(colorNear(worldPixel(*image, 13, 2), {0, 0, 0, 255})) << "beyond the grid";
    EXPECT_TRUE(colorNear(worldPixel(*image, 2, 10), {0, 0, 0, 255}));

    EXPECT_EQ(GXLayerTile::create("missing.png", 1.0f, 2, 2), nullptr);
}

}  // namespace
