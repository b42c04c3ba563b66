/*
 * Checks that an Application is the global instance for just as long as it lives, and that the
 * surface attributes it sets can make a real headless context. The attributes are static and
 * outlive the application object, so the test that changes them saves the standard values first
 * and puts them back at the end.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include "engine/platform/EglHeadlessContext.h"

namespace {

// Asks for values that differ from the standard ones, 16 depth bits instead of 24 and no stencil
// instead of 8, so the change can be seen.
class AskingApp : public eng::Application {
public:
    void initGLContextAttrs() override {
        eng::GLContextAttrs attrs;
        attrs.stencilBits = 0;
        attrs.depthBits = 16;
        setGLContextAttrs(attrs);
    }
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(ApplicationTest, TheOneApplicationIsTheInstanceWhileItLives) {
    EXPECT_EQ(eng::Application::getInstance(), nullptr);
    {
        AskingApp app;
        EXPECT_EQ(eng::Application::getInstance(), &app);
    }
    EXPECT_EQ(eng::Application::getInstance(), nullptr);
}

TEST(ApplicationTest, TheSurfaceIsMadeWithWhatTheApplicationAsksFor) {
    const eng::GLContextAttrs standard = eng::Application::getGLContextAttrs();
    EXPECT_EQ(standard.redBits + standard.greenBits + standard.blueBits + standard.alphaBits, 32);
    EXPECT_EQ(standard.depthBits, 24);
    EXPECT_EQ(standard.stencilBits, 8);
    AskingApp app;
    app.initGLContextAttrs();
    EXPECT_EQ(eng::Application::getGLContextAttrs().depthBits, 16);
    EXPECT_EQ(eng::Application::getGLContextAttrs().stencilBits, 0);
    auto context = eng::EglHeadlessContext::create(8, 8, eng::Application::getGLContextAttrs());
    EXPECT_NE(context, nullptr) << "a surface with those bits can be made";
    eng::Application::setGLContextAttrs(standard);
}

}  // namespace
