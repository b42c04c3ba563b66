/*
 * Checks how GXUtils captures a node, an image file or a render texture, and what it keeps as the
 * last capture. The tests run against a small GL scene whose single red square gives known red and
 * clear pixels. Each capture returns a texture, and the tests then ask GXUtils for the stored
 * texture and image, so they depend on state that outlives the call. A refused capture has to
 * leave that state alone, while a release has to empty it together with the cached texture.
 */
#include <gtest/gtest.h>

#include "engine/nodes/LayerColor.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "game/platform/GXUtils.h"
#include "tests/support/GameGLFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using testing_support::colorNear;
using testing_support::pixelAt;

const eng::Color4B kRed(255, 0, 0, 255);
const eng::Color4B kClear(0, 0, 0, 0);

// A scene holding one red square at (10, 10), 20 x 20 design points.
class CaptureTest : public testing_support::GameGLTest {
protected:
    void SetUp() override {
        GameGLTest::SetUp();
        eng::LayerColor* square = eng::LayerColor::create(kRed, 20, 20);
        square->setPosition(10, 10);
        m_scene->addChild(square);
    }

    // Keeps the design size at kScreenSize while the frame grows, so the scale is the number of
    // pixels per design point. At scale 2 the 128-point screen covers 256 pixels.
    void useFrameScale(float scale) {
        m_director->setFrameSize(eng::Size(kScreenSize * scale, kScreenSize * scale));
        m_director->setDesignResolutionSize(kScreenSize, kScreenSize, eng::ResolutionPolicy::ExactFit);
    }
};

// One row of the capture table. A default-constructed rect asks for the whole visible area, and a
// negative clearPixel.x says the picture has no clear pixel to check.
struct CaptureCase {
    const char* name;
    float frameScale;
    bool atFrameSize;
    eng::Rect rect;
    int width;
    int height;
    // Scene y grows upwards but picture rows count from the top, so y becomes height - y - 1.
    // Point (15, 15) inside the square is row 128 - 15 - 1 = 112.
    eng::Vec2 redPixel;    // in the picture, rows from the top
    eng::Vec2 clearPixel;
};

TEST_F(CaptureTest, PicturesTheRectangleInPointsOrAtFrameSize) {
    // In the last row the 10-point rectangle at (5, 5) gives 20 pixels at scale 2. The square
    // starts 5 points in, which is 10 pixels, so red fills only the upper right quarter: (19, 0)
    // is red and (0, 19) is clear.
    const CaptureCase cases[] = {
        {"visible area", 1.0f, false, eng::Rect(), 128, 128, {15, 128 - 15 - 1}, {5, 5}},
        {"visible area at frame size", 2.0f, true, eng::Rect(), 256, 256, {30, 256 - 30 - 1}, {10, 10}},
        {"visible area in points on a scaled view", 2.0f, false, eng::Rect(), 128, 128, {15, 128 - 15 - 1}, {5, 5}},
        {"the square only", 1.0f, false, eng::Rect(10, 10, 20, 20), 20, 20, {0, 0}, {-1, -1}},
        {"around the square at frame size", 2.0f, true, eng::Rect(5, 5, 10, 10), 20, 20, {19, 0}, {0, 19}},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        useFrameScale(c.frameScale);
        eng::Texture2D* texture = GXUtils::captureScreen(m_scene, c.rect, c.atFrameSize);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture, GXUtils::getLastScreenShotTexture());
        eng::Image* picture = GXUtils::getLastScreenShotImage();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getWidth(), c.width);
        EXPECT_EQ(picture->getHeight(), c.height);
        EXPECT_TRUE(colorNear(pixelAt(*picture, int(c.redPixel.x), int(c.redPixel.y)), kRed));
        if (c.clearPixel.x >= 0) {
            EXPECT_TRUE(colorNear(pixelAt(*picture, int(c.clearPixel.x), int(c.clearPixel.y)), kClear));
        }
    }
}

// A frame-size capture of a partial rectangle runs on a node whose scale, anchor and position are
// all set to unusual values. Putting back defaults instead of the saved values would therefore
// show up.
TEST_F(CaptureTest, TheCapturedNodeIsBackAtItsPlaceScaleAndAnchor) {
    useFrameScale(2.0f);
    m_scene->setScaleX(1.5f);
    m_scene->setScaleY(0.5f);
    m_scene->setAnchorPoint(eng::Vec2(0.25f, 0.75f));
    m_scene->setPosition(3, 4);
    ASSERT_NE(GXUtils::captureScreen(m_scene, eng::Rect(5, 5, 30, 30), true), nullptr);
    EXPECT_FLOAT_EQ(m_scene->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(m_scene->getScaleY(), 0.5f);
    EXPECT_EQ(m_scene->getAnchorPoint(), eng::Vec2(0.25f, 0.75f));
    EXPECT_EQ(m_scene->getPosition(), eng::Vec2(3, 4));
}

TEST_F(CaptureTest, UnusableRectanglesAreRefusedAndKeepTheLastCapture) {
    ASSERT_NE(GXUtils::captureScreen(m_scene, false), nullptr);
    // The pointer itself is compared later, so even replacing the image with an equal one would
    // fail the test.
    eng::Image* kept = GXUtils::getLastScreenShotImage();
    const struct {
        const char* name;
        eng::Rect rect;
        const char* message;
    } cases[] = {
        {"no height", eng::Rect(0, 0, 10, 0), "empty rectangle"},
        {"negative width", eng::Rect(0, 0, -10, 10), "empty rectangle"},
        {"under one pixel", eng::Rect(0, 0, 0.5f, 10), "empty rectangle"},
        {"off the screen", eng::Rect(500, 500, 10, 10), "rectangle off the screen"},
        {"larger than any picture", eng::Rect(0, 0, 5000, 10), "rectangle larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new log per case keeps a message from an earlier rectangle from satisfying this one.
        testing_support::LogCapture log;
        EXPECT_EQ(GXUtils::captureScreen(m_scene, c.rect, false), nullptr);
        EXPECT_TRUE(log.contains(std::string("D/GXUtils: captureScreen: ") + c.message));
        EXPECT_EQ(GXUtils::getLastScreenShotImage(), kept);
    }
    EXPECT_EQ(GXUtils::captureScreen(nullptr, false), nullptr);
}

// Covers both kinds of capture, because they are cached under different keys: a node capture under
// kScreenshotTextureKey, a file capture under its own path. Release has to drop whichever one is
// current.
TEST_F(CaptureTest, ReleaseForgetsTheCaptureAndItsCachedTexture) {
    ASSERT_NE(GXUtils::captureScreen(m_scene, false), nullptr);
    GXUtils::releaseLastScreenShot();
    EXPECT_EQ(GXUtils::getLastScreenShotImage(), nullptr);
    EXPECT_EQ(GXUtils::getLastScreenShotTexture(), nullptr);
    EXPECT_EQ(eng::TextureCache::getInstance()->getTextureForKey(GXUtils::kScreenshotTextureKey), nullptr);

    const std::string file = writePicture("photo.png", 8, 4, kRed);
    eng::Texture2D* fromFile = GXUtils::captureScreenFromFile(file);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(GXUtils::getLastScreenShotTexture(), fromFile);
    // A file capture holds a texture but no image, so callers of getLastScreenShotImage must
    // expect null even after a successful capture.
    EXPECT_EQ(GXUtils::getLastScreenShotImage(), nullptr);
    GXUtils::releaseLastScreenShot();
    EXPECT_EQ(GXUtils::getLastScreenShotTexture(), nullptr);
    EXPECT_EQ(eng::TextureCache::getInstance()->getTextureForKey(file), nullptr);
    EXPECT_EQ(GXUtils::captureScreenFromFile(m_dir.file("missing.png")), nullptr);
}

TEST_F(CaptureTest, ARenderTexturesPictureBecomesTheCaptureTopRowFirst) {
    eng::RenderTexture* render = eng::RenderTexture::create(16, 8);
    ASSERT_NE(render, nullptr);
    // The layer fills scene rows 0 to 3 of 8, the bottom half. With the top row first these become
    // picture rows 4 to 7, so row 7 is red and row 0 clear; an unflipped picture would swap them.
    eng::LayerColor* lowerHalf = eng::LayerColor::create(kRed, 16, 4);
    render->beginWithClear(0, 0, 0, 0);
    lowerHalf->visit(renderer(), eng::Mat4::IDENTITY, eng::Node::FLAGS_TRANSFORM_DIRTY);
    render->end();
    ASSERT_NE(GXUtils::captureScreenFromRender(render), nullptr);
    eng::Image* picture = GXUtils::getLastScreenShotImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(colorNear(pixelAt(*picture, 2, 7), kRed));
    EXPECT_TRUE(colorNear(pixelAt(*picture, 2, 0), kClear));
}

}  // namespace
