#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

namespace eng {

// A program plus the values of its own uniforms, kept per node and sent each time the renderer
// draws with it. Setting a name the program does not have is ignored (shaders may optimise
// uniforms away). Textures for extra samplers take units 1, 2, ... in the order they are first
// set; unit 0 is the command's own texture. Draws batch only with the same ProgramState object.
class ProgramState : public Ref {
public:
    static ProgramState* create(GLProgram* program);   // autoreleased; null program = the default

    GLProgram* getProgram() const { return m_program.get(); }

    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(const std::string& name, float x, float y, float z);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformVec4(const std::string& name, const Color4F& color) {
        setUniformVec4(name, color.r, color.g, color.b, color.a);
    }
    void setUniformMat4(const std::string& name, const Mat4& value);
    void setUniformTexture(const std::string& name, Texture2D* texture);  // retained; null unbinds

    // What a uniform was last given, for tools and tests: false (and `out` untouched) when it
    // was never set as that kind, or the program lacks the name.
    bool getUniformInt(const std::string& name, int& out) const;
    bool getUniformFloat(const std::string& name, float& out) const;
    bool getUniformVec2(const std::string& name, Vec2& out) const;
    bool getUniformVec3(const std::string& name, float (&out)[3]) const;
    bool getUniformVec4(const std::string& name, Color4F& out) const;
    bool getUniformMat4(const std::string& name, Mat4& out) const;
    Texture2D* getUniformTexture(const std::string& name) const;  // null when none

    // Uses the program and sends every uniform and texture (the renderer calls this).
    void apply() const;

private:
    explicit ProgramState(GLProgram* program) : m_program(program) {}

    enum class Kind { Int, Float, Vec2, Vec3, Vec4, Mat4, Texture };
    struct Uniform {
        GLint location = -1;
        Kind kind = Kind::Float;
        float values[16] = {};
        int intValue = 0;              // the int, or the texture unit
        RefPtr<Texture2D> texture;
    };

    Uniform* slot(const std::string& name, Kind kind);  // null when the program lacks the name
    const Uniform* find(const std::string& name, Kind kind) const;  // null when not set as `kind`

    RefPtr<GLProgram> m_program;
    std::vector<Uniform> m_uniforms;
    int m_nextTextureUnit = 1;
};

}  // namespace eng
