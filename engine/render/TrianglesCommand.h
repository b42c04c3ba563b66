#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Mat4.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"

namespace eng {

class GLProgram;
class ProgramState;
class Texture2D;

// Indexed triangles, recorded with Renderer::addCommand and batched like QuadCommand (the two
// kinds batch together). Indices refer to this command's own vertices; vertices and indices are
// copied (and transformed) when the command is added.
struct TrianglesCommand {
    float globalZ = 0.0f;
    Texture2D* texture = nullptr;
    GLProgram* program = nullptr;
    ProgramState* programState = nullptr;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    const Vertex* vertices = nullptr;
    size_t vertexCount = 0;                      // at most 65535
    const uint16_t* indices = nullptr;
    size_t indexCount = 0;                       // a multiple of 3
    const Mat4* transform = nullptr;             // null = already in world space
};

}  // namespace eng
