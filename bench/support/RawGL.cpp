#include "bench/support/RawGL.h"

#include "engine/render/GLProgram.h"

namespace {

GLuint compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

GLuint linkRawTexturedProgram() {
    static const char* fragment =
        "precision mediump float; varying lowp vec4 v_color; varying mediump vec2 v_texCoord;"
        "uniform sampler2D u_texture; void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }";
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, eng::GLProgram::kVertexShader));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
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
        for (size_t k : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(q * 4 + k));
    }
    return indices;
}

uint64_t screenChecksum(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    uint64_t sum = 0;
    for (size_t i = 0; i < pixels.size(); ++i) sum += pixels[i] * (1 + i % 7);
    return sum;
}
