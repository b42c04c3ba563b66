#pragma once

#include "engine/platform/GLContextAttrs.h"

namespace eng {

// The application the engine drives. A host creates exactly one before the engine starts, asks it
// for its surface before creating one, and then calls it at three moments: once when launching has
// finished, each time the app goes to the background and each time it comes back. Main thread only.
class Application {
public:
    Application();           // becomes the instance; there must be no other alive
    virtual ~Application();  // the instance is gone with it
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();  // null when none is alive

    // Before the surface is created: ask for a surface with setGLContextAttrs(). The default keeps
    // the standard one (RGBA8, depth 24, stencil 8).
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;  // builds the first scene; false stops the host
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();  // what the host creates the surface with

private:
    static Application* s_instance;
    static GLContextAttrs s_glContextAttrs;
};

}  // namespace eng
