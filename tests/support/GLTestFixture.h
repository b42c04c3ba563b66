#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "tests/support/ManualClockFixture.h"

namespace eng {
class EglHeadlessContext;
class Node;
class ProgramState;
class Texture2D;
}

namespace testing_support {

// A director on a manual clock with a running scene and a renderer on a real GL context:
// Mesa's software renderer through surfaceless EGL, so no display is needed. The context
// (kScreenSize square) is made once per test program; everything else is fresh per test, and the
// engine's caches are emptied afterwards.
class GLTest : public ManualClockTest {
public:
    static constexpr int kScreenSize = 128;

protected:
    void SetUp() override;
    void TearDown() override;

    eng::Renderer* renderer() const { return m_renderer.get(); }

    // Draws `node` (visited with the identity transform) into a fresh width x height render
    // texture in immediate mode over `background`, and returns its pixels, rows top first.
    eng::RefPtr<eng::Image> renderNode(eng::Node* node, int width, int height,
                                       const eng::Color4F& background = eng::Color4F::BLACK);

    // The pixels of the screen as the last frame left them, rows top first.
    eng::RefPtr<eng::Image> readScreen();

    // Draws `texture` stretched over the whole screen with blending off, through `state` (or the
    // default program), as one frame; returns the screen.
    eng::RefPtr<eng::Image> drawFullScreen(eng::Texture2D* texture, eng::ProgramState* state = nullptr);

    std::unique_ptr<eng::Renderer> m_renderer;
};

// The pixel at column x, row y counted from the top.
eng::Color4B pixelAt(const eng::Image& image, int x, int y);

// Whether each channel of `actual` is within `tolerance` of `expected`; prints both when not.
::testing::AssertionResult colorNear(const eng::Color4B& actual, const eng::Color4B& expected, int tolerance = 2);

}  // namespace testing_support
