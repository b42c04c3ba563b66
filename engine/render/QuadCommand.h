#pragma once

#include <cstddef>

#include "engine/base/Mat4.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"

namespace eng {

class GLProgram;
class ProgramState;
class Texture2D;

// Textured rectangles, recorded with Renderer::addCommand. The renderer copies the quads when the
// command is added, transformed by `transform` into world space, so the quads need not outlive the
// call. Consecutive draws (quads or triangles) with the same texture, program, program state and
// blend function become one draw call.
struct QuadCommand {
    float globalZ = 0.0f;                        // sort key; ties keep the order of recording
    Texture2D* texture = nullptr;                // null for colour-only programs
    GLProgram* program = nullptr;                // null = the default position-texture-colour program
    ProgramState* programState = nullptr;        // when set, its program is used and its uniforms sent
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    const Quad* quads = nullptr;
    size_t quadCount = 0;
    const Mat4* transform = nullptr;             // model-view of the quads; null = already in world space
};

}  // namespace eng
