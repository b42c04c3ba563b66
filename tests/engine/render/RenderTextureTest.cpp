/*
 * Draws coloured quads into off-screen textures and reads them back. drawRect() adds a command
 * between begin() and end(); in immediate mode the picture is finished at end(), otherwise it
 * waits for the renderer's render(). Drawing counts y from the bottom, while at() counts rows from
 * the top, so in a target 16 pixels high y 0 to 7 appears as rows 8 to 15.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestTextures.h"

using eng::Color4B;
using eng::Image;
using eng::Rect;
using eng::RefPtr;
using eng::RenderTexture;
using testing_support::colorNear;
using testing_support::pixelAt;

namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255);
const Color4B kClear(0, 0, 0, 0);

class RenderTextureTest : public testing_support::GLTest {
protected:
    // Records one quad of `color` over `rect` (pixels of whatever target is begun).
    void drawRect(const Rect& rect, const Color4B& color) {
        m_quads.push_back(testing_support::quadFor(rect));
        eng::QuadCommand command;
        command.texture = testing_support::solidTexture(color);
        command.quads = &m_quads.back();
        command.quadCount = 1;
        renderer()->addCommand(command);
    }
    // Relies on readPixels() putting the top row first by default. A fresh image for each call
    // keeps an earlier read out of the result.
    static Color4B at(RenderTexture* target, int x, int yFromTop) {
        RefPtr<Image> image(Image::create());
        target->readPixels(*image);
        return pixelAt(*image, x, yFromTop);
    }
    std::vector<eng::Quad> m_quads;
};

TEST_F(RenderTextureTest, QueuedDrawingWaitsForTheRendererWhileImmediateDrawingIsDoneAtEnd) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "immediate" : "queued");
        RefPtr<RenderTexture> target(RenderTexture::create(32, 32));
        ASSERT_TRUE(target);
        target->setImmediateMode(immediate);
        target->beginWithClear(0, 0, 1, 1);
        drawRect(Rect(0, 0, 16, 32), kGreen);
        target->end();
        // The green quad covers the left half, so x 8 samples it and x 24 samples the clear
        // colour. In queued mode both still read as transparent, since not even the clear has run.
        EXPECT_TRUE(colorNear(at(target.get(), 8, 8), immediate ? kGreen : kClear));
        EXPECT_TRUE(colorNear(at(target.get(), 24, 8), immediate ? kBlue : kClear));
        renderer()->render();
        EXPECT_TRUE(colorNear(at(target.get(), 8, 8), kGreen));
        EXPECT_TRUE(colorNear(at(target.get(), 24, 8), kBlue));

        // Outside begin() and end() a clear follows the same mode: done at once when immediate,
        // otherwise held until render().
        target->clear(1, 0, 0, 1);
        EXPECT_TRUE(colorNear(at(target.get(), 8, 8), immediate ? kRed : kGreen));
        renderer()->render();
        EXPECT_TRUE(colorNear(at(target.get(), 8, 8), kRed));
    }
}

// The two samples pin the order. Were the clear run before both quads, x 12 would be green; were
// it run after both, x 4 would be blue.
TEST_F(RenderTextureTest, AClearInsideBeginAndEndKeepsItsPlaceAmongTheDrawing) {
    RefPtr<RenderTexture> target(RenderTexture::create(16, 16));
    target->setImmediateMode(true);
    target->begin();
    drawRect(Rect(0, 0, 16, 16), kGreen);
    target->clear(0, 0, 1, 1);          // wipes the green
    drawRect(Rect(0, 0, 8, 16), kRed);
    target->end();
    EXPECT_TRUE(colorNear(at(target.get(), 4, 4), kRed));
    EXPECT_TRUE(colorNear(at(target.get(), 12, 4), kBlue));
}

TEST_F(RenderTextureTest, ReadPixelsFillsAnExistingImageAndFlipsRowsOnRequest) {
    RefPtr<RenderTexture> target(RenderTexture::create(8, 4));
    target->setImmediateMode(true);
    target->beginWithClear(0, 0, 0, 0);
    drawRect(Rect(0, 0, 8, 1), kYellow);   // the bottom row of the picture
    target->end();

    RefPtr<Image> image(Image::create());
    ASSERT_TRUE(image->initWithSize(8, 4));
    // Kept to compare addresses: an image that already has the right size must be filled without
    // new storage.
    const uint8_t* buffer = image->getData();
    ASSERT_TRUE(target->readPixels(*image, true));
    EXPECT_EQ(image->getData(), buffer);             // filled in place
    EXPECT_TRUE(image->hasPremultipliedAlpha());
    EXPECT_TRUE(colorNear(pixelAt(*image, 3, 3), kYellow));
    EXPECT_TRUE(colorNear(pixelAt(*image, 3, 0), kClear));
    ASSERT_TRUE(target->readPixels(*image, false));  // GL's order: the bottom row first
    EXPECT_TRUE(colorNear(pixelAt(*image, 3, 0), kYellow));

    RefPtr<Image> other(Image::create());
    ASSERT_TRUE(other->initWithSize(2, 2));
    ASSERT_TRUE(target->readPixels(*other));         // a different size is resized
    EXPECT_EQ(other->getWidth(), 8);
    EXPECT_EQ(other->getHeight(), 4);
}

TEST_F(RenderTextureTest, AnUnflippedReadPutBackAndReattachedRestoresThePicture) {
    RefPtr<RenderTexture> target(RenderTexture::create(16, 16));
    target->setImmediateMode(true);
    target->beginWithClear(0, 0, 1, 1);
    drawRect(Rect(0, 0, 8, 8), kRed);                // bottom-left quarter
    target->end();
    // Read in GL's row order, as the texture upload expects. A flipped copy would bring the red
    // quarter back at the top left, and the sample at row 12 would be blue.
    RefPtr<Image> saved(target->newImage(false));
    ASSERT_TRUE(saved);

    // Covers the picture with green, so the red and blue found later can only come from the saved
    // copy.
    target->clear(0, 1, 0, 1);
    ASSERT_TRUE(target->getTexture()->updateWithImage(saved.get()));
    ASSERT_TRUE(target->reattach());
    EXPECT_TRUE(colorNear(at(target.get(), 4, 12), kRed));
    EXPECT_TRUE(colorNear(at(target.get(), 12, 4), kBlue));
    target->begin();                                 // drawing still lands in the texture
    drawRect(Rect(8, 8, 8, 8), kYellow);
    target->end();
    EXPECT_TRUE(colorNear(at(target.get(), 12, 4), kYellow));
}

TEST_F(RenderTextureTest, ReattachTakesTheReplacedTexturesNewSize) {
    RefPtr<RenderTexture> target(RenderTexture::create(16, 16));
    target->setImmediateMode(true);
    RefPtr<Image> wide(Image::create());
    ASSERT_TRUE(wide->initWithSize(32, 8));
    ASSERT_TRUE(target->getTexture()->updateWithImage(wide.get()));
    // Has to follow the texture update, because here the target takes over the new size, 32 by 8,
    // for its pixels, its node and its sprite.
    ASSERT_TRUE(target->reattach());
    EXPECT_EQ(target->getPixelsWide(), 32);
    EXPECT_EQ(target->getPixelsHigh(), 8);
    EXPECT_EQ(target->getContentSize(), eng::Size(32, 8));
    EXPECT_EQ(target->getSprite()->getContentSize(), eng::Size(32, 8));
    target->begin();
    // Starts at x 24, beyond the old width of 16, so it would be lost if drawing still used the
    // old size.
    drawRect(Rect(24, 0, 8, 8), kGreen);
    target->end();
    EXPECT_TRUE(colorNear(at(target.get(), 28, 4), kGreen));
    EXPECT_TRUE(colorNear(at(target.get(), 20, 4), kClear));
}

TEST_F(RenderTextureTest, SavesTheReadPictureToAFileRowsTopFirst) {
    RefPtr<RenderTexture> target(RenderTexture::create(4, 4));
    target->setImmediateMode(true);
    target->beginWithClear(0, 0, 1, 1);
    drawRect(Rect(0, 2, 4, 2), kRed);                // the top half
    target->end();
    testing_support::ScratchDir scratch;
    std::string path = scratch.path() + "saved.png";
    ASSERT_TRUE(target->saveToFile(path));
    RefPtr<Image> back(Image::create());
    ASSERT_TRUE(back->initWithImageFile(path));
    // Both colours are opaque, so the premultiply switch used when decoding the PNG makes no
    // difference here.
    EXPECT_TRUE(colorNear(pixelAt(*back, 1, 0), kRed));
    EXPECT_TRUE(colorNear(pixelAt(*back, 1, 3), kBlue));
}

// Five mistakes give five lines: a zero width, an end() without begin(), a second begin(), and a
// mode change and a reattach() while the target is open. The second begin() is ignored rather than
// nested, so one end() closes the target and leaves no render group open.
TEST_F(RenderTextureTest, MisuseIsLoggedAndIgnored) {
    testing_support::LogCapture log;
    EXPECT_EQ(RenderTexture::create(0, 16), nullptr);
    RefPtr<RenderTexture> target(RenderTexture::create(8, 8));
    target->end();
    target->begin();
    target->begin();
    target->setImmediateMode(true);
    EXPECT_FALSE(target->isImmediateMode());
    EXPECT_FALSE(target->reattach());
    target->end();
    EXPECT_EQ(log.count("D/eng: RenderTexture: "), 5u);
    EXPECT_EQ(renderer()->getOpenGroupCount(), 0u);
}

// Two render textures filled with the same picture, one queued and one immediate, shown by the
// scene: both must come out the right way up and identical.
TEST_F(RenderTextureTest, BothModesShowTheSamePictureInTheScene) {
    eng::Texture2D* picture = testing_support::quadrantTexture(8, kRed, kGreen, kBlue, kYellow);
    RefPtr<RenderTexture> queued(RenderTexture::create(48, 48));
    RefPtr<RenderTexture> immediate(RenderTexture::create(48, 48));
    immediate->setImmediateMode(true);
    for (RenderTexture* target : {queued.get(), immediate.get()}) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(picture);
        sprite->setScale(4.0f);
        sprite->setPosition(24, 24);
        target->beginWithClear(1, 1, 1, 1);
        // Visited by hand because the sprite is not in the scene; its commands go to the target
        // that is begun.
        sprite->visit(renderer(), eng::Mat4::IDENTITY, eng::Node::FLAGS_TRANSFORM_DIRTY);
        target->end();
    }
    // Runs what was queued for the first target before the scene shows it; the second was already
    // finished at its end().
    renderer()->render();
    queued->setPosition(32, 64);
    immediate->setPosition(96, 64);
    m_scene->addChild(queued.get());
    m_scene->addChild(immediate.get());
    frame();
    RefPtr<Image> screen = readScreen();
    // The samples lie 8 pixels either side of a picture's position: (32 - 8, 64 - 8) must be red
    // and (32 + 8, 64 + 8) yellow. The other picture is sampled at the same offsets, 64 pixels
    // further right. An upside-down picture would fail at these points.
    EXPECT_TRUE(colorNear(pixelAt(*screen, 24, 56), kRed));      // top-left of the left picture
    EXPECT_TRUE(colorNear(pixelAt(*screen, 40, 72), kYellow));
    EXPECT_TRUE(colorNear(pixelAt(*screen, 88, 56), kRed));
    EXPECT_TRUE(colorNear(pixelAt(*screen, 104, 72), kYellow));
    EXPECT_TRUE(testing_support::matchesGolden(*screen, "render_texture_modes"));
}

}  // namespace
