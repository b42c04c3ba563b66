#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/EglHeadlessContext.h"
#include "engine/platform/SdlGLContext.h"
#include "tests/support/LogCapture.h"

namespace {

// Clears the current screen to a colour and reads one pixel back.
bool clearsTo(float r, float g, float b, uint8_t expectedRed) {
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    uint8_t pixel[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return pixel[0] == expectedRed && pixel[3] == 255;
}

GLint glInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

TEST(EglHeadlessContextTest, GivesAnES2ScreenWithDepthAndStencilWithoutADisplay) {
    std::unique_ptr<eng::EglHeadlessContext> context = eng::EglHeadlessContext::create(40, 30);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->getSize(), eng::Size(40, 30));
    EXPECT_TRUE(clearsTo(1, 0, 0, 255));
    EXPECT_GE(glInteger(GL_DEPTH_BITS), 24);
    EXPECT_GE(glInteger(GL_STENCIL_BITS), 8);
    EXPECT_EQ(glInteger(GL_ALPHA_BITS), 8);
}

TEST(EglHeadlessContextTest, ContextsComeAndGoIndependently) {
    std::unique_ptr<eng::EglHeadlessContext> first = eng::EglHeadlessContext::create(8, 8);
    std::unique_ptr<eng::EglHeadlessContext> second = eng::EglHeadlessContext::create(8, 8);
    ASSERT_TRUE(first && second);
    second.reset();                      // the shared display must stay up for the first
    ASSERT_TRUE(first->makeCurrent());
    EXPECT_TRUE(clearsTo(0, 1, 0, 0));
}

TEST(EglHeadlessContextTest, ASizeThatIsNotPositiveIsRefused) {
    testing_support::LogCapture log;
    EXPECT_EQ(eng::EglHeadlessContext::create(0, 10), nullptr);
    EXPECT_EQ(eng::SdlGLContext::create("none", 10, -1), nullptr);
    EXPECT_EQ(log.count("size must be positive"), 2u);
}

// SDL's offscreen video driver makes real windows without a display server.
TEST(SdlGLContextTest, OpensAWindowWithAGLES2Context) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<eng::SdlGLContext> context = eng::SdlGLContext::create("test", 64, 48);
    ASSERT_NE(context, nullptr);
    ASSERT_NE(context->getWindow(), nullptr);
    EXPECT_EQ(context->getSize(), eng::Size(64, 48));
    EXPECT_TRUE(clearsTo(0, 0, 1, 0));
    context->swapBuffers();
    EXPECT_GE(glInteger(GL_STENCIL_BITS), 8);
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
