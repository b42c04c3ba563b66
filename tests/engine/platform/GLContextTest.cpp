#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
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

// Threads of this process, as the kernel lists them.
size_t threadCount() {
    auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return static_cast<size_t>(std::distance(begin(tasks), end(tasks)));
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

// The driver draws with worker threads. They go with the last context, so that none is still
// running when the program ends: the leak check at exit stops and scans every thread, and one
// that keeps running under it can crash it.
TEST(EglHeadlessContextTest, TheLastContextTakesTheDriversThreadsWithIt) {
    size_t before = threadCount();
    std::unique_ptr<eng::EglHeadlessContext> first = eng::EglHeadlessContext::create(256, 256);
    std::unique_ptr<eng::EglHeadlessContext> second = eng::EglHeadlessContext::create(8, 8);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->makeCurrent());
    EXPECT_TRUE(clearsTo(1, 0, 0, 255));
    first.reset();
    ASSERT_TRUE(second->makeCurrent());
    EXPECT_TRUE(clearsTo(0, 1, 0, 0)) << "the display outlives all but the last context";
    second.reset();
    EXPECT_EQ(threadCount(), before);

    std::unique_ptr<eng::EglHeadlessContext> again = eng::EglHeadlessContext::create(8, 8);
    ASSERT_NE(again, nullptr) << "a new context after the display was shut down";
    EXPECT_TRUE(clearsTo(0, 0, 1, 0));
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

// As with the headless context: closing the last window shuts the video system down, and the
// GL driver's threads with it.
TEST(SdlGLContextTest, ClosingTheLastWindowStopsVideoAndTheDriversThreads) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    size_t before = threadCount();
    std::unique_ptr<eng::SdlGLContext> first = eng::SdlGLContext::create("first", 32, 32);
    std::unique_ptr<eng::SdlGLContext> second = eng::SdlGLContext::create("second", 32, 32);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(clearsTo(1, 0, 0, 255));
    first.reset();
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "video stays while a window is open";
    second.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(threadCount(), before);
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
