#pragma once

#include <memory>

#include <EGL/egl.h>

#include "engine/platform/GLContext.h"
#include "engine/platform/GLContextAttrs.h"

namespace eng {

// An off-screen GL ES 2 context for tests, benchmarks and headless runs: Mesa's surfaceless EGL
// platform (no display server needed) with a pbuffer as the screen, by default RGBA8, depth 24 and
// stencil 8.
class EglHeadlessContext : public GLContext {
public:
    // A context with a screen of width x height pixels, already current; null and one log line
    // when EGL cannot provide one.
    static std::unique_ptr<EglHeadlessContext> create(int width, int height,
                                                      const GLContextAttrs& attrs = GLContextAttrs());
    ~EglHeadlessContext() override;

    bool makeCurrent() override;
    // Finishes the frame's GL work, as a window's swap does: without it the driver keeps queuing
    // frames, its memory grows with play time, and a later frame that has to wait for the driver
    // (a texture deleted, a picture read back) pays for the whole backlog at once. A flush alone
    // lets a fast frame loop run ahead of the software rasteriser by hundreds of milliseconds.
    void swapBuffers() override;
    Size getSize() const override { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }

private:
    EglHeadlessContext() = default;
    bool init(int width, int height, const GLContextAttrs& attrs);

    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLContext m_context = EGL_NO_CONTEXT;
    EGLSurface m_surface = EGL_NO_SURFACE;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace eng
