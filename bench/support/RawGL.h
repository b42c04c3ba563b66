#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/Vertex.h"

// Pieces the hand-written GL baselines share.

// The GL objects a baseline draws with: the engine's textured program written out by hand (the
// engine's vertex shader, a plain texture-times-colour fragment shader, attributes at locations
// 0, 1 and 2) and its projection uniform, a vertex buffer refilled each frame and a static index
// buffer.
struct RawGLObjects {
    GLuint program = 0;
    GLint projection = -1;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
};

// Links the program and fills the index buffer with two triangles (0 1 2, 2 1 3) for each of
// `quads` quads of four vertices.
RawGLObjects createRawGLObjects(size_t quads);
void deleteRawGLObjects(const RawGLObjects& objects);

// Starts a frame on the screen: clears it, uses the program with an orthographic projection of
// width x height points and premultiplied-alpha blending, uploads `vertices` into the vertex
// buffer and binds the index buffer, ready for glDrawElements on texture unit 0.
void beginRawFrame(int width, int height, const RawGLObjects& objects, const std::vector<eng::Vertex>& vertices);

// Points the three vertex attributes at the uploaded vertices, starting at vertex `first`.
void bindRawVertexLayout(size_t first);

// The baseline's calls bypass the engine's GL state cache. Call before the engine draws after the
// baseline did, or the engine trusts stale bindings and writes its vertices into the baseline's
// buffers.
void resumeEngineGL();

// A weighted sum of the current framebuffer's pixels, to check that two sides drew one picture.
uint64_t screenChecksum(int width, int height);

// Draws one frame with each side and compares the screens; false, with a line on standard error
// naming `bench`, when the pictures differ. The GL state cache is reset before the engine's side
// and after the baseline's, since the baseline's calls bypass it. Benchmarks call it before and
// after timing, so a side whose GL objects the other overwrote while timed is caught.
bool drawSamePicture(const char* bench, int width, int height, const std::function<void()>& ours,
                     const std::function<void()>& raw);
