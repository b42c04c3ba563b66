#pragma once

#include <cstdint>

#include "engine/base/Color.h"

namespace eng {

// The one vertex layout of the renderer: position, colour, texture coordinate (24 bytes).
// Attribute locations: position 0, colour 1 (normalised bytes), texture coordinate 2.
struct Vertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    Color4B color;
    float u = 0.0f, v = 0.0f;
};

// Four corners of a textured rectangle, drawn as the triangles (bl, br, tl) and (tl, br, tr).
struct Quad {
    Vertex bl, br, tl, tr;
};

static_assert(sizeof(Vertex) == 24, "the vertex layout is uploaded as is");
static_assert(sizeof(Quad) == 4 * sizeof(Vertex), "quads are uploaded as four vertices");

}  // namespace eng
