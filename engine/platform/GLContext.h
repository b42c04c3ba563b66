#pragma once

#include "engine/base/Geometry.h"

namespace eng {

// A GL ES 2 drawing surface and its context: everything a platform must provide for the engine
// to draw. The screen is whatever framebuffer is bound after makeCurrent(); the renderer draws
// there and render textures restore it when they end.
class GLContext {
public:
    virtual ~GLContext() = default;

    virtual bool makeCurrent() = 0;        // binds the context (and its screen) to this thread
    virtual void swapBuffers() = 0;        // presents the frame; off screen, finishes its GL work
    virtual Size getSize() const = 0;      // the screen in pixels
};

}  // namespace eng
