#pragma once

#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "engine/platform/GLContext.h"
#include "engine/platform/GLContextAttrs.h"

namespace eng {

// A desktop window with a GL ES 2 context (by default RGBA8, depth 24, stencil 8), made with SDL2. The host
// owns the event loop; this class only creates, presents and measures the window.
class SdlGLContext : public GLContext {
public:
    // A resizable window of width x height pixels with its context current; null and one log line
    // when SDL has no video device or no GL ES 2 driver.
    static std::unique_ptr<SdlGLContext> create(const std::string& title, int width, int height,
                                                const GLContextAttrs& attrs = GLContextAttrs());
    ~SdlGLContext() override;

    bool makeCurrent() override;
    void swapBuffers() override;
    Size getSize() const override;         // the drawable size, which differs from the window's on high-DPI screens

    SDL_Window* getWindow() const { return m_window; }  // for the host's input and title
    // False when SDL found no screen and made the window with its off-screen or dummy video
    // driver (a DISPLAY with no server behind it): nobody can see it or give it input.
    bool isOnScreen() const;

private:
    SdlGLContext() = default;
    bool init(const std::string& title, int width, int height, const GLContextAttrs& attrs);

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool m_videoStarted = false;  // this window holds one use of SDL's video system
};

}  // namespace eng
