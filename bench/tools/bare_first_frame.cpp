// The baseline of the cold-start benchmark: a bare program that creates the same off-screen surface
// as the game and draws one textured quad with raw GL calls, then says so on standard error.

#include <GLES2/gl2.h>

#include <cstdio>
#include <vector>

#include "bench/support/RawGL.h"
#include "engine/platform/EglHeadlessContext.h"

int main() {
    constexpr int kWidth = 1363;
    constexpr int kHeight = 768;
    auto context = eng::EglHeadlessContext::create(kWidth, kHeight);
    if (!context) return 1;
    RawGLObjects objects = createRawGLObjects(1);
    const uint32_t white = 0xffffffffu;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    const eng::Color4B colour(255, 214, 222, 255);
    std::vector<eng::Vertex> quad = {{0.0f, 0.0f, 0.0f, colour, 0.0f, 0.0f},
                                     {float(kWidth), 0.0f, 0.0f, colour, 1.0f, 0.0f},
                                     {0.0f, float(kHeight), 0.0f, colour, 0.0f, 1.0f},
                                     {float(kWidth), float(kHeight), 0.0f, colour, 1.0f, 1.0f}};
    beginRawFrame(kWidth, kHeight, objects, quad);
    bindRawVertexLayout(0);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    std::fprintf(stderr, "D/eng: script: first frame\n");
    glDeleteTextures(1, &texture);
    deleteRawGLObjects(objects);
    return 0;
}
