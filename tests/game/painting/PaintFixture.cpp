/*
 * Paints on a canvas the way a finger would and turns the result into pixels that tests can
 * compare. A canvas from addCanvas joins the scene with its pen, stroke sends touches through
 * m_input with frames in between, and picture reads the canvas back for alphaAt and
 * differingPixels. SetUp and TearDown reset class-wide state so that one test's touches don't leak
 * into the next.
 */
#include "tests/game/painting/PaintFixture.h"

#include <cmath>
#include <cstdlib>

#include "engine/io/FileUtils.h"
#include "game/framework/touch/GXBase.h"
#include "game/painting/GXCanvas.h"
#include "game/painting/GXPen.h"
#include "game/platform/GXUtils.h"

namespace paint_test {

void PaintTest::SetUp() {
    testing_support::GLTest::SetUp();
    eng::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(ZARVELLE_SOURCE_DIR) + "/assets");
    GXBase::globalMovingTouchId = -1;
    // A fixed seed makes the drand48 family give the same sequence in each test.
    srand48(17);
}

void PaintTest::TearDown() {
    m_input.cancelAllTouches();
    GXUtils::shutdown();
    GXCanvas::setUseRenderQueueMode(true);
    GXBase::globalMovingTouchId = -1;
    testing_support::GLTest::TearDown();
}

GXCanvas* PaintTest::addCanvas(int w, int h, const std::string& brush, float penSize) {
    GXCanvas* canvas = GXCanvas::create(float(w), float(h));
    if (!canvas) return nullptr;
    GXPen* pen = GXPen::create(brush);
    pen->setPenSize(penSize);
    canvas->setPen(pen);
    canvas->setTouchDrawEnabled(true, false, false, false);
    m_scene->addChild(canvas);
    return canvas;
}

void PaintTest::stroke(const std::vector<eng::Vec2>& points) {
    // The list must hold at least one point, since front() and back() on an empty vector are
    // undefined.
    m_input.handleTouchBegin(1, points.front());
    for (size_t i = 1; i < points.size(); ++i) {
        // Each move gets a frame before it, but the lift follows the last move within the same
        // frame.
        frame();
        m_input.handleTouchMove(1, points[i]);
    }
    m_input.handleTouchEnd(1, points.back());
}

std::vector<eng::Vec2> PaintTest::along(const eng::Vec2& from, const eng::Vec2& to, float step) {
    std::vector<eng::Vec2> points;
    const float length = from.distance(to);
    // For a length of 10 and a step of 4 this gives 0, 4 and 8, and the end point is added below.
    // When both ends coincide the loop is skipped, so nothing is divided by zero. The step must be
    // positive or the loop won't end.
    for (float t = 0.0f; t < length; t += step) points.push_back(from + (to - from) * (t / length));
    points.push_back(to);
    return points;
}

eng::RefPtr<eng::Image> PaintTest::picture(GXCanvas* canvas) {
    return canvas->getCanvasImageNew();
}

int PaintTest::alphaAt(const eng::Image& image, const eng::Vec2& p) {
    // Flips y, because image rows start at the top: in an image 100 high, y = 0 reads row 99.
    return testing_support::pixelAt(image, int(p.x), image.getHeight() - 1 - int(p.y)).a;
}

int PaintTest::differingPixels(const eng::Image& a, const eng::Image& b, int tolerance) {
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return a.getWidth() * a.getHeight();
    int count = 0;
    const uint8_t* pa = a.getData();
    const uint8_t* pb = b.getData();
    for (size_t i = 0; i < a.getDataLen(); i += 4) {
        for (int c = 0; c < 4; ++c) {
            if (std::abs(pa[i + c] - pb[i + c]) > tolerance) {
                ++count;
                // One channel is enough, so a pixel counts once however many channels differ.
                break;
            }
        }
    }
    return count;
}

}  // namespace paint_test
