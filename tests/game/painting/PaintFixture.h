#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "engine/render/Image.h"
#include "tests/support/GLTestFixture.h"

class GXCanvas;
class GXPen;

namespace paint_test {

// A running scene on a real GL context with the game's assets on the search path; fingers go
// through eng::TouchInput as the host's do. Design space and screen are kScreenSize square.
class PaintTest : public testing_support::GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A canvas of w x h at the scene's origin, painting from touches, with a pen of `brush`.
    GXCanvas* addCanvas(int w, int h, const std::string& brush = "pen/hard_round.png", float penSize = 0.25f);

    // A finger pressed at the first point, moved through the others one frame apart, lifted at
    // the last.
    void stroke(const std::vector<eng::Vec2>& points);
    // The points from `from` to `to` every `step` points, both ends included.
    static std::vector<eng::Vec2> along(const eng::Vec2& from, const eng::Vec2& to, float step);

    eng::RefPtr<eng::Image> picture(GXCanvas* canvas);                          // rows top first
    static int alphaAt(const eng::Image& image, const eng::Vec2& canvasPoint);  // canvas space, y up
    // How many pixels differ by more than `tolerance` in some channel.
    static int differingPixels(const eng::Image& a, const eng::Image& b, int tolerance = 0);

    eng::TouchInput m_input;
};

}  // namespace paint_test
