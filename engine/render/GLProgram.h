#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"

namespace eng {

// A linked GLSL ES 1.00 program.
//
// The renderer feeds every program the same way, so shaders written for it use these names:
//   attributes  a_position (location 0), a_color (1, normalised bytes), a_texCoord (2)
//   uniforms    u_projection  mat4, world (design points) to clip space, set by the renderer
//               u_texture     sampler2D on unit 0, the command's texture
// Vertices arrive already in world space (the model-view transform is applied on the CPU when a
// command is recorded), so the vertex shader only multiplies by u_projection; kVertexShader below
// is that shader and passes v_color and v_texCoord on. Extra uniforms go in a ProgramState.
class GLProgram : public Ref {
public:
    static constexpr GLuint kAttribPosition = 0;
    static constexpr GLuint kAttribColor = 1;
    static constexpr GLuint kAttribTexCoord = 2;

    static const char* const kVertexShader;          // position-texture-colour, world-space vertices
    static const char* const kVertexShaderNoTexture; // position-colour, world-space vertices

    // Compiles and links; autoreleased. When either stage does not compile or the program does not
    // link, logs one line with GL's info log and returns the default (position-texture-colour)
    // program of GLProgramCache instead, so a bad shader draws plainly rather than not at all.
    static GLProgram* createWithSources(const std::string& vertexSource, const std::string& fragmentSource);

    // The same without the fallback: null (and the log line) on failure. For the built-in programs.
    static GLProgram* compile(const std::string& vertexSource, const std::string& fragmentSource);

    ~GLProgram() override;

    GLuint getProgram() const { return m_program; }
    GLint getUniformLocation(const std::string& name) const;   // -1 when the program has no such uniform
    GLint getAttribLocation(const std::string& name) const;
    void use() const;                                          // through GLStateCache

    // Sends the projection unless this program already has the one stamped `stamp` (renderer use).
    void applyProjection(const Mat4& projection, uint64_t stamp);

protected:
    GLProgram() = default;

private:
    static GLProgram* build(const std::string& vertexSource, const std::string& fragmentSource, std::string& error);
    bool link(const std::string& vertexSource, const std::string& fragmentSource, std::string& error);
    void readUniforms();

    GLuint m_program = 0;
    std::unordered_map<std::string, GLint> m_uniforms;
    GLint m_projectionLocation = -1;
    GLint m_textureLocation = -1;
    uint64_t m_projectionStamp = 0;
};

}  // namespace eng
