/*
 * Checks how textures are created from images, replaced, partly updated, refused and filtered.
 * Test images are built from four coloured quadrants, uploaded, stretched over the whole screen
 * and read back, so the colour near each screen corner tells which texel landed there. Sizes,
 * flags and the GL name are compared directly on the texture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestTextures.h"

using eng::Color4B;
using eng::Image;
using eng::Mat4;
using eng::Rect;
using eng::RefPtr;
using eng::Texture2D;
using testing_support::colorNear;
using testing_support::pixelAt;

namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255);

class Texture2DTest : public testing_support::GLTest {
protected:
    // The whole texture stretched over the screen, read back rows top first.
    RefPtr<Image> show(Texture2D* texture) { return drawFullScreen(texture); }
    // Builds a square image with one colour per quadrant, row 0 being the top. The size should be
    // even so that the quadrants are equal: with size 4, rows 0 and 1 take tl and tr, and rows 2
    // and 3 take bl and br.
    static RefPtr<Image> quadrantImage(int size, Color4B tl, Color4B tr, Color4B bl, Color4B br) {
        std::vector<Color4B> pixels(static_cast<size_t>(size * size));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                pixels[static_cast<size_t>(y * size + x)] = y < size / 2 ? (x < size / 2 ? tl : tr) : (x < size / 2 ? bl : br);
            }
        }
        RefPtr<Image> image(Image::create());
        // The colours are passed as raw bytes from the first red channel on, which needs Color4B
        // to be four packed bytes in r, g, b, a order.
        image->initWithRawData(&pixels[0].r, size, size, true);
        return image;
    }
};

TEST_F(Texture2DTest, UploadsAnImageWithItsFirstRowAtTheTop) {
    RefPtr<Image> image = quadrantImage(2, kRed, kGreen, kBlue, kWhite);
    RefPtr<Texture2D> texture(Texture2D::createWithImage(image.get()));
    ASSERT_TRUE(texture);
    // Nearest sampling turns each of the 2x2 texels into a flat 64 pixel block, so the probes meet
    // pure colours without blending from a neighbour.
    texture->setAliasTexParameters();
    EXPECT_EQ(texture->getPixelsWide(), 2);
    EXPECT_EQ(texture->getContentSize(), eng::Size(2, 2));
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    RefPtr<Image> screen = show(texture.get());
    EXPECT_TRUE(colorNear(pixelAt(*screen, 10, 10), kRed));
    EXPECT_TRUE(colorNear(pixelAt(*screen, 120, 10), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(*screen, 10, 120), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(*screen, 120, 120), kWhite));
}

TEST_F(Texture2DTest, ReplacingThePixelsKeepsTheTextureAndMayChangeItsSize) {
    RefPtr<Texture2D> texture(testing_support::solidTexture(kRed, 2, 2));
    texture->setAliasTexParameters();
    GLuint name = texture->getName();
    RefPtr<Image> replacement = quadrantImage(4, kGreen, kGreen, kBlue, kBlue);
    // Flipped from the value the image was built with, to show that the texture takes the flag
    // over from its new image.
    replacement->setPremultipliedAlpha(false);
    ASSERT_TRUE(texture->updateWithImage(replacement.get()));
    // The GL name must stay the same, because whoever holds this texture goes on drawing with it
    // after the pixels are replaced.
    EXPECT_EQ(texture->getName(), name);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(texture->getPixelsHigh(), 4);
    EXPECT_FALSE(texture->hasPremultipliedAlpha());
    EXPECT_EQ(texture->getFilter(), Texture2D::Filter::Nearest);   // sampling survives the replace
    RefPtr<Image> screen = show(texture.get());
    EXPECT_TRUE(colorNear(pixelAt(*screen, 64, 10), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(*screen, 64, 120), kBlue));

    const Color4B white[4] = {kWhite, kWhite, kWhite, kWhite};
    // The rectangle counts from the top left texel. On a 4x4 texture each texel covers 32 screen
    // pixels, so texels 2 and 3 fill x and y from 64 to 128 and the lower left stays blue.
    ASSERT_TRUE(texture->updateWithData(white, 2, 2, 2, 2));        // the bottom-right quarter
    screen = show(texture.get());
    EXPECT_TRUE(colorNear(pixelAt(*screen, 120, 120), kWhite));
    EXPECT_TRUE(colorNear(pixelAt(*screen, 10, 120), kBlue));
}

TEST_F(Texture2DTest, BadSizesAndRectanglesAreRefusedWithALogLine) {
    const Color4B pixel[1] = {kRed};
    testing_support::LogCapture log;
    EXPECT_EQ(Texture2D::createWithData(pixel, 0, 4, true), nullptr);
    EXPECT_EQ(Texture2D::createWithImage(nullptr), nullptr);
    RefPtr<Image> empty(Image::create());
    EXPECT_EQ(Texture2D::createWithImage(empty.get()), nullptr);
    RefPtr<Texture2D> texture(testing_support::solidTexture(kRed, 2, 2));
    EXPECT_FALSE(texture->updateWithData(pixel, 2, 0, 1, 1));      // outside
    EXPECT_FALSE(texture->updateWithData(pixel, -1, 0, 1, 1));
    EXPECT_FALSE(texture->updateWithImage(empty.get()));
    // Three refused creations and three refused updates give one line each. The valid texture made
    // in between adds none with this prefix, and its size is unchanged afterwards.
    EXPECT_EQ(log.count("D/eng: Texture2D: "), 6u);
    EXPECT_EQ(texture->getPixelsWide(), 2);
}

TEST_F(Texture2DTest, FilteringChoosesBetweenSmoothAndBlockyMagnification) {
    RefPtr<Texture2D> texture(Texture2D::createWithImage(quadrantImage(2, kRed, kBlue, kRed, kBlue).get()));
    texture->setAliasTexParameters();
    // The texel centres fall at x 32 and 96 and their border at 64. Nearest sampling at x 60 still
    // picks red, while smooth sampling mixes about 45 percent blue, roughly 114 blue and 141 red,
    // well within the limits below.
    Color4B blocky = pixelAt(*show(texture.get()), 60, 64);
    texture->setAntiAliasTexParameters();
    Color4B smooth = pixelAt(*show(texture.get()), 60, 64);
    EXPECT_TRUE(colorNear(blocky, kRed));
    EXPECT_GT(smooth.b, 60);   // blended towards the blue half
    EXPECT_LT(smooth.r, 200);
}

}  // namespace
