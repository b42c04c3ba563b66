#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Pieces the hand-written GL baselines share.

// The engine's textured program written out by hand: the engine's vertex shader, a plain
// texture-times-colour fragment shader, attributes at locations 0, 1 and 2.
GLuint linkRawTexturedProgram();

// Two triangles per quad (0 1 2, 2 1 3) for `quads` quads of four vertices each.
std::vector<uint16_t> rawQuadIndices(size_t quads);

// A weighted sum of the current framebuffer's pixels, to check that two sides drew one picture.
uint64_t screenChecksum(int width, int height);
