// What strokes look like: golden pictures, drawn once with queued and once with immediate
// rendering (both must give the same picture).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "game/painting/GXCanvas.h"
#include "game/painting/GXPen.h"
#include "tests/game/painting/PaintFixture.h"
#include "tests/support/GoldenImage.h"

using eng::Vec2;

namespace {

// A zig-zag across the canvas, as a finger would swipe it.
const std::vector<Vec2> kZigZag{Vec2(12, 20), Vec2(60, 104), Vec2(116, 28)};

class GXCanvasPictureTest : public paint_test::PaintTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        GXCanvas::setUseRenderQueueMode(GetParam());
    }

    static eng::RefPtr<eng::Image> empty() {
        eng::RefPtr<eng::Image> image(eng::Image::create());
        image->initWithSize(128, 128);
        return image;
    }

    static long totalAlpha(const eng::Image& image) {
        long sum = 0;
        for (size_t i = 3; i < image.getDataLen(); i += 4) sum += image.getData()[i];
        return sum;
    }

    // The zig-zag with a sample every `spacing` points along each leg.
    std::vector<Vec2> zigZagSamples(float spacing) {
        std::vector<Vec2> samples;
        for (size_t leg = 0; leg + 1 < kZigZag.size(); ++leg) {
            std::vector<Vec2> part = along(kZigZag[leg], kZigZag[leg + 1], spacing);
            samples.insert(samples.end(), part.begin() + (leg == 0 ? 0 : 1), part.end());
        }
        return samples;
    }

    // Unpremultiplied colour of a partly covered pixel must be the paint's: a darker one is a fringe.
    static void expectNoDarkFringe(const eng::Image& image, const eng::Color3B& paint) {
        int checked = 0;
        for (int y = 0; y < image.getHeight(); ++y) {
            for (int x = 0; x < image.getWidth(); ++x) {
                const eng::Color4B c = testing_support::pixelAt(image, x, y);
                if (c.a < 40 || c.a > 215) continue;
                ++checked;
                const eng::Color4B straight(uint8_t(c.r * 255 / c.a), uint8_t(c.g * 255 / c.a),
                                            uint8_t(c.b * 255 / c.a), c.a);
                ASSERT_TRUE(testing_support::colorNear(straight, eng::Color4B(paint, c.a), 14))
                    << "at " << x << ", " << y;
            }
        }
        EXPECT_GT(checked, 20) << "the brush has soft edges";
    }
};

TEST_P(GXCanvasPictureTest, AFastSwipeLeavesTheSameUnbrokenEvenlySpacedStrokeAsASlowOne) {
    struct Case {
        const char* golden;
        float spacing;  // points the finger moves per frame
    } cases[] = {{"paint_stroke_slow", 2.0f}, {"paint_stroke_fast", 45.0f}};
    std::vector<eng::RefPtr<eng::Image>> pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        GXCanvas* canvas = addCanvas(128, 128, "pen/soft_round.png", 0.3f);
        canvas->getPen()->setDrawStep(5);
        canvas->getPen()->setPenColor(eng::Color3B(230, 60, 120));
        stroke(zigZagSamples(c.spacing));
        pictures.push_back(picture(canvas));
        EXPECT_TRUE(testing_support::matchesGolden(*pictures.back(), c.golden));
        // Unbroken: every point of the path is well covered, up to the last stamp (at most one
        // step before the end).
        const std::vector<Vec2> path = zigZagSamples(1.0f);
        for (const Vec2& p : std::vector<Vec2>(path.begin(), path.end() - 5)) {
            ASSERT_GE(alphaAt(*pictures.back(), p), 160) << "a gap at " << p.x << ", " << p.y;
        }
        expectNoDarkFringe(*pictures.back(), eng::Color3B(230, 60, 120));
        canvas->removeFromParent();
    }
    // Spacing is measured from the last stamp, so the speed of the finger hardly matters: the
    // stamps only shift along the path, the paint laid down is the same.
    EXPECT_NEAR(double(totalAlpha(*pictures[1])) / double(totalAlpha(*pictures[0])), 1.0, 0.03);
}

TEST_P(GXCanvasPictureTest, ASmoothStrokeThroughFivePointsIsOneRoundCurve) {
    GXCanvas* canvas = addCanvas(128, 128, "pen/hard_round.png", 0.2f);
    canvas->getPen()->setPenColor(eng::Color3B(40, 120, 230));
    canvas->getPen()->setDrawStep(2);
    const std::vector<Vec2> points{Vec2(10, 30), Vec2(40, 100), Vec2(64, 40), Vec2(90, 100), Vec2(118, 30)};
    canvas->beginDraw();
    canvas->drawSmoothLine(points, 0.0f);
    canvas->endDraw();
    eng::RefPtr<eng::Image> image = picture(canvas);
    EXPECT_TRUE(testing_support::matchesGolden(*image, "paint_smooth_five_points"));
    for (const Vec2& p : points)
        EXPECT_GT(alphaAt(*image, p), 200) << "the curve passes " << p.x << ", " << p.y;
}

TEST_P(GXCanvasPictureTest, TheEraserClearsWhereTheStampIsOpaqueAndLeavesNoFringe) {
    GXCanvas* canvas = addCanvas(128, 128, "pen/soft_round.png", 0.5f);
    canvas->getPen()->setPenEraserMode(true);
    stroke(along(Vec2(0, 64), Vec2(128, 64), 8));
    EXPECT_EQ(differingPixels(*picture(canvas), *empty()), 0)
        << "erasing a transparent canvas changes nothing";

    canvas->clear(0.2f, 0.6f, 1.0f, 1.0f);
    stroke(along(Vec2(0, 64), Vec2(128, 64), 8));
    stroke(along(Vec2(64, 0), Vec2(64, 128), 8));
    eng::RefPtr<eng::Image> image = picture(canvas);
    EXPECT_TRUE(testing_support::matchesGolden(*image, "paint_eraser"));
    EXPECT_EQ(alphaAt(*image, Vec2(30, 64)), 0) << "cleared under the stroke";
    EXPECT_EQ(alphaAt(*image, Vec2(20, 110)), 255) << "untouched away from it";
    expectNoDarkFringe(*image, eng::Color3B(51, 153, 255));
}

TEST_P(GXCanvasPictureTest, UndoGivesBackExactlyThePixelsFromBeforeTheStroke) {
    GXCanvas* canvas = addCanvas(128, 128, "pen/chalk.png", 0.6f);
    canvas->setEnableUndo(true, 5);
    canvas->getPen()->setPenColor(eng::Color3B(250, 200, 40));
    stroke(along(Vec2(10, 10), Vec2(118, 118), 6));
    eng::RefPtr<eng::Image> before = picture(canvas);
    canvas->getPen()->setPenColor(eng::Color3B(90, 40, 200));
    canvas->getPen()->setRandomPenRotate(true, 180);
    stroke(along(Vec2(10, 118), Vec2(118, 10), 6));
    EXPECT_GT(differingPixels(*before, *picture(canvas)), 500);

    ASSERT_TRUE(canvas->undo());
    eng::RefPtr<eng::Image> restored = picture(canvas);
    EXPECT_EQ(differingPixels(*before, *restored), 0) << "pixel for pixel";
    EXPECT_TRUE(testing_support::matchesGolden(*restored, "paint_undo_restored", 0));
    ASSERT_TRUE(canvas->undo());
    EXPECT_EQ(differingPixels(*picture(canvas), *empty()), 0) << "back to the empty canvas";
    EXPECT_FALSE(canvas->undo());

    // Painting goes on into the restored picture.
    stroke(along(Vec2(10, 64), Vec2(118, 64), 6));
    EXPECT_GT(alphaAt(*picture(canvas), Vec2(64, 64)), 100);
}

INSTANTIATE_TEST_SUITE_P(RenderModes, GXCanvasPictureTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Queued" : "Immediate";
                         });

}  // namespace
