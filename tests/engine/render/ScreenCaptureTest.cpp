/*
 * Checks that a screen capture shows the same picture as the screen, including an overlay node,
 * and that the capture state is set only while it is needed. The fixture builds a small scene
 * whose sides are cropped by the resolution policy, so a capture that ignored the crop would
 * differ. Tests draw a frame, capture into an Image or through a callback, and compare pixels,
 * flags or log lines.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Image.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/LogCapture.h"

using eng::Color4B;
using eng::Image;
using eng::RefPtr;
using eng::ScreenCapture;
using testing_support::colorNear;
using testing_support::pixelAt;

namespace {

// Remembers whether a capture was drawing when it was drawn.
class CaptureProbe : public eng::Node {
public:
    // The new node is handed to the autorelease pool, so the caller gets a pointer it does not own
    // and must add the node to a parent to keep it.
    static CaptureProbe* create() {
        auto* probe = new CaptureProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }
    // Adds one entry per draw, so the vector records the order of normal frames and captures.
    void draw(eng::Renderer*, const eng::Mat4&, uint32_t) override { seen.push_back(ScreenCapture::isCapturing()); }
    std::vector<bool> seen;
};

class ScreenCaptureTest : public testing_support::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // A design space wider than the square screen: the no-border policy crops its sides.
        m_director->setDesignResolutionSize(64, 32, eng::ResolutionPolicy::NoBorder);
        // The 64x32 design fills the 128 pixel square at scale 4, which leaves design x 16 to 48
        // visible. Red therefore fills the left half of the screen and blue the lower right
        // quarter, and the upper right stays empty except where the half-transparent green square
        // reaches over the middle.
        auto* left = eng::LayerColor::create(Color4B(255, 0, 0, 255), 32, 32);
        auto* right = eng::LayerColor::create(Color4B(0, 0, 255, 255), 32, 16);
        right->setPosition(32, 0);
        auto* middle = eng::LayerColor::create(Color4B(0, 255, 0, 128), 8, 8);
        middle->setPosition(28, 12);
        m_scene->addChild(left);
        m_scene->addChild(right);
        m_scene->addChild(middle);
        m_probe = CaptureProbe::create();
        m_scene->addChild(m_probe);
    }
    // Not owned here; the scene keeps the probe alive.
    CaptureProbe* m_probe = nullptr;
};

TEST_F(ScreenCaptureTest, ACaptureIsPixelForPixelWhatTheScreenShows) {
    frame();
    RefPtr<Image> screen = readScreen();
    RefPtr<Image> capture(Image::create());
    ASSERT_TRUE(ScreenCapture::captureScreen(*capture));
    ASSERT_EQ(capture->getWidth(), kScreenSize);
    ASSERT_EQ(capture->getHeight(), kScreenSize);
    size_t differing = 0;
    for (int y = 0; y < kScreenSize; ++y) {
        for (int x = 0; x < kScreenSize; ++x) {
            // One step of difference per channel is allowed for rounding in blending. Alpha is
            // left out on purpose.
            Color4B a = pixelAt(*capture, x, y), b = pixelAt(*screen, x, y);
            // The screen is opaque (cleared to black); the capture keeps the scene's own alpha.
            if (std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1) ++differing;
        }
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_TRUE(colorNear(pixelAt(*capture, 10, 64), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(*capture, 120, 120), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(pixelAt(*capture, 120, 10), Color4B(0, 0, 0, 0)));   // nothing drawn there
}

// A notification node (a host's launch picture) covers every scene on screen and in captures, and
// goes when removed.
TEST_F(ScreenCaptureTest, TheNotificationNodeIsDrawnOverTheSceneAndCaptured) {
    // The yellow layer is 24 units wide against 32 for the red one, so x 10 shows the overlay and
    // x 120 still shows the scene.
    m_director->setNotificationNode(eng::LayerColor::create(Color4B(255, 255, 0, 255), 24, 32));
    frame();
    RefPtr<Image> capture(Image::create());
    ASSERT_TRUE(ScreenCapture::captureScreen(*capture));
    for (Image* image : {readScreen().get(), capture.get()}) {
        EXPECT_TRUE(colorNear(pixelAt(*image, 10, 64), Color4B(255, 255, 0, 255)));  // over the red
        EXPECT_TRUE(colorNear(pixelAt(*image, 120, 120), Color4B(0, 0, 255, 255)));  // beside it, the scene
    }
    m_director->setNotificationNode(nullptr);
    // Removing the node changes the screen only once another frame is drawn.
    frame();
    EXPECT_TRUE(colorNear(pixelAt(*readScreen(), 10, 64), Color4B(255, 0, 0, 255)));
}

TEST_F(ScreenCaptureTest, TheCaptureFlagIsSetOnlyWhileTheCaptureDraws) {
    frame();
    RefPtr<Image> capture(Image::create());
    EXPECT_FALSE(ScreenCapture::isCapturing());
    ASSERT_TRUE(ScreenCapture::captureScreen(*capture));
    frame();
    // The three entries are the first frame, the capture and the second frame. Comparing the whole
    // list also proves that the capture drew the scene exactly once and that the flag did not leak
    // into the next frame.
    EXPECT_EQ(m_probe->seen, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(ScreenCapture::isCapturing());

    // A capture opened by hand keeps its offset and size choice until endCapture(), which must
    // also put the offset back to zero.
    ScreenCapture::beginCapture(eng::Vec2(-20, 5), false);
    EXPECT_TRUE(ScreenCapture::isCapturing());
    EXPECT_EQ(ScreenCapture::getCaptureOffset(), eng::Vec2(-20, 5));
    EXPECT_FALSE(ScreenCapture::isCaptureAtFrameSize());
    ScreenCapture::endCapture();
    EXPECT_EQ(ScreenCapture::getCaptureOffset(), eng::Vec2::ZERO);
}

TEST_F(ScreenCaptureTest, TheCallbackFormDeliversTheImageAfterTheNextFrame) {
    int calls = 0;
    Color4B seen;
    // The request only registers the callback. It runs with the next frame and is then forgotten,
    // so the second frame leaves the count at 1.
    ScreenCapture::captureScreen([&](Image* image) {
        ++calls;
        ASSERT_NE(image, nullptr);
        seen = pixelAt(*image, 10, 64);
    });
    EXPECT_EQ(calls, 0);
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(colorNear(seen, Color4B(255, 0, 0, 255)));
    frame();
    EXPECT_EQ(calls, 1);
}

// With no renderer the call returns false, logs the reason and leaves the image empty.
TEST_F(ScreenCaptureTest, WithoutARendererNothingIsCaptured) {
    m_director->setRenderer(nullptr);
    testing_support::LogCapture log;
    RefPtr<Image> capture(Image::create());
    EXPECT_FALSE(ScreenCapture::captureScreen(*capture));
    EXPECT_TRUE(log.contains("ScreenCapture: nothing to capture"));
    EXPECT_TRUE(capture->isEmpty());
}

}  // namespace
