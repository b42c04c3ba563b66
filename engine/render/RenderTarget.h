#pragma once

#include <GLES2/gl2.h>

#include "engine/base/Color.h"
#include "engine/base/Mat4.h"

namespace eng {

// A framebuffer a render-target group draws into (see Renderer::pushRenderTargetGroup).
struct RenderTarget {
    GLuint framebuffer = 0;
    int width = 0;                  // pixels
    int height = 0;
    Mat4 projection;                // the target's own points to clip space
};

// What a clear command erases, and to which values.
struct ClearRequest {
    GLbitfield mask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    Color4F color = Color4F::TRANSPARENT_BLACK;
    float depth = 1.0f;
    int stencil = 0;
};

}  // namespace eng
