/*
 * Draws the baseline's side with direct GL calls and compares its screen with the engine's.
 * createRawGLObjects supplies the objects; each frame then goes through beginRawFrame, which
 * uploads the vertices, and bindRawVertexLayout, which points the attributes into that upload,
 * before the caller issues its draw calls. Creation, deletion and the picture check finish by
 * invalidating the engine's state cache, while a frame drawn on its own leaves that to the caller.
 */
#include "bench/support/RawGL.h"

#include <cstddef>
#include <cstdio>

#include "engine/base/Mat4.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"

namespace {

GLuint compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint linkRawTexturedProgram() {
    static const char* fragment =
        "precision mediump float; varying lowp vec4 v_color; varying mediump vec2 v_texCoord;"
        "uniform sampler2D u_texture; void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }";
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, eng::GLProgram::kVertexShader));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
    // Attribute locations take effect at the next link, so they are bound before glLinkProgram.
    // bindRawVertexLayout relies on these same three numbers.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_color");
    glBindAttribLocation(program, 2, "a_texCoord");
    glLinkProgram(program);
    return program;
}

std::vector<uint16_t> rawQuadIndices(size_t quads) {
    std::vector<uint16_t> indices;
    indices.reserve(quads * 6);
    for (size_t q = 0; q < quads; ++q) {
        // Quad 1 gives 4 5 6 6 5 7, its two triangles sharing corners 5 and 6. A 16-bit index
        // reaches 65536 vertices, so `quads` has to stay within 16384.
        for (size_t k : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(q * 4 + k));
    }
    return indices;
}

// Fills the screen with a colour neither side draws, so a side that draws nothing cannot pass
// for one that drew the other's picture.
void fillScreenWithMagenta() {
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

void resumeEngineGL() { eng::GLStateCache::get().invalidate(); }

RawGLObjects createRawGLObjects(size_t quads) {
    RawGLObjects objects;
    objects.program = linkRawTexturedProgram();
    objects.projection = glGetUniformLocation(objects.program, "u_projection");
    glGenBuffers(1, &objects.vertexBuffer);
    glGenBuffers(1, &objects.indexBuffer);
    std::vector<uint16_t> indices = rawQuadIndices(quads);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, objects.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
    resumeEngineGL();   // the buffers bound here bypassed the cache
    return objects;
}

void deleteRawGLObjects(const RawGLObjects& objects) {
    glDeleteBuffers(1, &objects.vertexBuffer);
    glDeleteBuffers(1, &objects.indexBuffer);
    glDeleteProgram(objects.program);
    resumeEngineGL();
}

void beginRawFrame(int width, int height, const RawGLObjects& objects, const std::vector<eng::Vertex>& vertices) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glUseProgram(objects.program);
    // One point maps to one pixel with the origin at the bottom left, and vertices at z = 0 lie
    // midway through the depth range.
    eng::Mat4 ortho = eng::Mat4::orthographic(0, float(width), 0, float(height), -1024, 1024);
    glUniformMatrix4fv(objects.projection, 1, GL_FALSE, ortho.m);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, objects.vertexBuffer);
    // Respecifies the whole store, so the vertex count may differ from frame to frame.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(eng::Vertex)), vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, objects.indexBuffer);
    glActiveTexture(GL_TEXTURE0);
}

void bindRawVertexLayout(size_t first) {
    // While a buffer is bound to GL_ARRAY_BUFFER the pointer argument is a byte offset into it, so
    // beginRawFrame's binding must still be in place. Moving the start to `first` lets a group's
    // indices count from 0, since GLES2 draw calls take no base vertex.
    const char* base = reinterpret_cast<const char*>(first * sizeof(eng::Vertex));
    const GLsizei stride = sizeof(eng::Vertex);
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, base + offsetof(eng::Vertex, x));
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(eng::Vertex, color));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(eng::Vertex, u));
}

uint64_t screenChecksum(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Four bytes a pixel suit the default pack alignment of 4, so rows carry no padding and the
    // vector is filled exactly.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    uint64_t sum = 0;
    // Weights cycle through 1 to 7 while a pixel has four bytes, so the first channel of three
    // neighbouring pixels gets weights 1, 5 and 2. Swapping two unequal bytes of different weight
    // therefore changes the sum, which a plain total would miss.
    for (size_t i = 0; i < pixels.size(); ++i) sum += pixels[i] * (1 + i % 7);
    return sum;
}

bool drawSamePicture(const char* bench, int width, int height, const std::function<void()>& ours,
                     const std::function<void()>& raw) {
    resumeEngineGL();
    fillScreenWithMagenta();
    ours();
    uint64_t oursSum = screenChecksum(width, height);
    fillScreenWithMagenta();
    raw();
    uint64_t rawSum = screenChecksum(width, height);
    resumeEngineGL();
    if (oursSum == rawSum) return true;
    std::fprintf(stderr, "%s: the two sides draw different pictures\n", bench);
    return false;
}
